/*
 * Gives boss 919 the shared ring-boss row, with a death chain that ends in its mission-4 results
 * actor at 4 s and the boss's recycling at 4.2 s.
 */
#include "scripts/bosses/MissionFourBoss.h"

#include "scripts/bosses/BossParts.h"

namespace scripts::bosses {

namespace {

constexpr int RESULTS_M4 = 1003;

constexpr auto DEATH_919 = parts::joined(
    ringboss::RING_EXPLOSIONS,
    std::to_array<ChainStep>({createAtBoss(4000, RESULTS_M4, tessark::behavior::Script::FRONT), recycleBoss(4200)}));

}  // namespace

const BossRow& row919() {
    // Built once on first call; DEATH_919 has static storage, so the steps the row spans outlive
    // it.
    static const BossRow r = ringboss::ringBossRow(DEATH_919);
    return r;
}

TESSARK_SCRIPT_TABLE(ActorEvents_919, "scripts.ActorEvents_919", t) { describe(t); }

}  // namespace scripts::bosses
