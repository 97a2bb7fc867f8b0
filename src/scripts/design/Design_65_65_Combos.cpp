/*
 * Pays combo rewards from game attributes. init zeroes "Combo Count" and the five paid flags, then
 * registers an update listener that runs step while enabled. step reads "Ctime": while it is
 * positive, each reward whose count equals "Combo Count" and is not yet flagged spawns its effect,
 * adds its score and sets its flag. Once "Ctime" is no longer positive, the count and all flags go
 * back to zero.
 */
#include "scripts/design/Design_65_65_Combos.h"

namespace scripts::design {

using runtime::Value;
using C = Design_65_65_Combos;

TESSARK_SCRIPT_TABLE(Design_65_65_Combos, "scripts.Design_65_65_Combos", table) {
    table.attr("neopakovat", &C::_neopakovat)
        .attr("neopakovat 5x", &C::_neopakovat5x)
        .attr("neopakovat 8x", &C::_neopakovat8x)
        .attr("Neopakovat 10x", &C::_Neopakovat10x)
        .attr("neopakovat sl", &C::_neopakovatsl);
}

// Each row gives the paying count, its flag and announced name, the effect actor type and the
// score. For example, a count of 8 spawns type 138 and adds 125.
const std::array<C::Reward, 5> C::REWARDS = {{
    {3, &C::_neopakovat, "_neopakovat", 134, 50},
    {5, &C::_neopakovat5x, "_neopakovat5x", 136, 75},
    {8, &C::_neopakovat8x, "_neopakovat8x", 138, 125},
    {10, &C::_Neopakovat10x, "_Neopakovat10x", 140, 185},
    {15, &C::_neopakovatsl, "_neopakovatsl", 142, 275},
}};

namespace {

const std::string COMBO_COUNT = "Combo Count";
const std::string CTIME = "Ctime";

}  // namespace

// Writes through the member pointer, so one helper serves all five flags taken from the table.
void C::setFlag(double C::*flag, const char* name, double value) {
    this->*flag = value;
    propertyChanged(name, Value(value));
}

void C::init() {
    setGameAttribute(COMBO_COUNT, Value(0));
    for (const Reward& r : REWARDS) setFlag(r.flag, r.flagName, 0);
    auto self = std::static_pointer_cast<C>(shared_from_this());
    addWhenUpdatedListener(nullptr, [self](double, auto&) {
        if (self->enabled()) self->step();
    });
}

// A missing "Ctime" does nothing at all; only an exact count pays.
void C::step() {
    if (getGameAttribute(CTIME) > Value(0)) {
        for (const Reward& r : REWARDS) {
            // Only an exact match pays. With "Combo Count" at 5, only the 5x row pays; on the next
            // update its flag is 1, so that row is skipped.
            if (getGameAttribute(COMBO_COUNT) != Value(r.count) || this->*r.flag != 0) continue;
            // The effect appears 20 px left of and 150 px above the ship's stored position.
            double x = getGameAttributeNumber("x of ship") + EFFECT_DX;
            double y = getGameAttributeNumber("y of ship") + EFFECT_DY;
            createRecycledActor(getActorType(r.effect), x, y, FRONT);
            setGameAttribute("score", Value(getGameAttributeNumber("score") + r.score));
            setFlag(r.flag, r.flagName, 1);
        }
    }
    // "Ctime" is read again here, separately from the first check.
    if (getGameAttribute(CTIME) <= Value(0)) {
        setGameAttribute(COMBO_COUNT, Value(0));
        // The window closed: every threshold pays again.
        for (int k : {3, 1, 2, 4, 0}) setFlag(REWARDS[k].flag, REWARDS[k].flagName, 0);
    }
}

}  // namespace scripts::design
