#pragma once
#include <memory>

#include "engine/behavior/ActorScript.h"

namespace scripts {

inline constexpr int BONUS_COIN = 733;
inline constexpr int BOUNTY_COIN = 731;

// The coin a reward drop gives.
enum class Coin {
    Bonus,       // bonus coin 733
    Multiplier,  // by "Multipier": bounty coin 731 and/or bonus coin 733 (dropMultiplierCoin)
};

struct RewardDropRow {
    double threshold;  // hit points lost since the last drop that earn a coin
    double dx = 0;     // x offset of the coin from the owner's centre
    Coin coin = Coin::Bonus;
};

// The multiplier coin at (x, y) on the back layer, chosen by "Multipier" m: a
// bounty coin 731 when 4.9 < m < 10, then a bonus coin 733 when m > 9.9 (both
// between 9.9 and 10; none at 4.9 or below, nor while m is unset).
void dropMultiplierCoin(tessark::behavior::Script& s, double x, double y);

// When hp + threshold <= inistep: one coin at (centre x + dx, centre y) on the back
// layer and inistep := hp.
void checkRewardDrop(tessark::behavior::ActorScript& s, double hp, double& inistep, const RewardDropRow& row);

// Sets inistep := hp, then every 25 ms: when hp + threshold <= inistep, one coin
// at (centre x + dx, centre y) on the back layer and inistep := hp. One check gives
// at most one coin however far hp fell; it runs on while the owner dies.
void startRewardDrop(const std::shared_ptr<tessark::behavior::ActorScript>& owner, double& hp, double& inistep,
                     RewardDropRow row);

}  // namespace scripts
