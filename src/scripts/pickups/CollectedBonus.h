#pragma once
#include "engine/behavior/ScriptClass.h"

namespace scripts::pickups {

// One size of collected-bonus effect and what it pays at once.
struct CollectedBonusRow {
    int typeID;
    double multiplier;  // added to "Multipier"
    double points;      // added to "bounty" and to "score"
    double shield;      // added to "Shield", with no cap
};

// The row of a collected-bonus effect type; null for any other type.
const CollectedBonusRow* collectedBonusRow(int typeID);

// Pays its bonus the moment it appears, swells and turns for half a second, then
// shrinks, turns back and fades, and is recycled after one second.
class CollectedBonus : public tessark::behavior::ActorScript {
public:
    CollectedBonus(const CollectedBonusRow& row, tessark::models::Actor* actor, tessark::Engine* engine)
        : ActorScript(0, actor, engine), row_(row) {}

    void init() override;

private:
    const CollectedBonusRow& row_;
};

}  // namespace scripts::pickups
