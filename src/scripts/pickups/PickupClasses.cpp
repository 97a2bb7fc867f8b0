/*
 * Builds a named attribute table for each pickup script class and registers every class. A macro
 * makes the table "scripts.ActorEvents_<ID>" for each type ID and fills it with one of four
 * attribute-list helpers. Plain coins list kill, bonus and speed, and bounty coins add velocity
 * after them. The other types get a table with no attributes. registerPickupClasses then adds the
 * same eighteen classes to the script registry.
 */
#include "scripts/pickups/PickupClasses.h"

namespace scripts::pickups {

namespace {

using tessark::behavior::ScriptBuilder;

// The attribute lists, in each family's declaration order.
template <class S>
void plainCoin(ScriptBuilder<S>& table) {
    table.attr("kill", &Coin::_kill).attr("bonus", &Coin::_bonus).attr("speed", &Coin::_speed);
}
template <class S>
void bountyCoin(ScriptBuilder<S>& table) {
    // Bounty coins reuse the plain list first, so their order is kill, bonus, speed, velocity.
    plainCoin(table);
    table.attr("velocity", &Coin::_velocity);
}
template <class S>
void bonusText(ScriptBuilder<S>& table) {
    table.attr("opacity", &BonusText::_opacity).attr("bvalue", &BonusText::_bvalue);
}
template <class S>
void none(ScriptBuilder<S>&) {}

}  // namespace

// The # operator turns N into text, so ONDRIC_PICKUP_TABLE(731, bountyCoin) defines the table
// "scripts.ActorEvents_731" with kill, bonus, speed and velocity.
#define ONDRIC_PICKUP_TABLE(N, attributes) \
    TESSARK_SCRIPT_TABLE(ActorEvents_##N, "scripts.ActorEvents_" #N, table) { attributes(table); }

ONDRIC_PICKUP_TABLE(731, bountyCoin)
ONDRIC_PICKUP_TABLE(733, plainCoin)
ONDRIC_PICKUP_TABLE(847, bountyCoin)
ONDRIC_PICKUP_TABLE(849, plainCoin)
ONDRIC_PICKUP_TABLE(144, none)
ONDRIC_PICKUP_TABLE(146, none)
ONDRIC_PICKUP_TABLE(148, none)
ONDRIC_PICKUP_TABLE(263, none)
ONDRIC_PICKUP_TABLE(265, none)
ONDRIC_PICKUP_TABLE(988, bonusText)
ONDRIC_PICKUP_TABLE(995, bonusText)
ONDRIC_PICKUP_TABLE(986, none)
ONDRIC_PICKUP_TABLE(992, none)
ONDRIC_PICKUP_TABLE(134, none)
ONDRIC_PICKUP_TABLE(136, none)
ONDRIC_PICKUP_TABLE(138, none)
ONDRIC_PICKUP_TABLE(140, none)
ONDRIC_PICKUP_TABLE(142, none)

#undef ONDRIC_PICKUP_TABLE

void registerPickupClasses() {
    using tessark::behavior::ScriptRegistry;
    // These eighteen IDs match the tables above one for one; a new pickup type needs both a table
    // and a line here.
    ScriptRegistry::add<ActorEvents_731>();
    ScriptRegistry::add<ActorEvents_733>();
    ScriptRegistry::add<ActorEvents_847>();
    ScriptRegistry::add<ActorEvents_849>();
    ScriptRegistry::add<ActorEvents_144>();
    ScriptRegistry::add<ActorEvents_146>();
    ScriptRegistry::add<ActorEvents_148>();
    ScriptRegistry::add<ActorEvents_263>();
    ScriptRegistry::add<ActorEvents_265>();
    ScriptRegistry::add<ActorEvents_988>();
    ScriptRegistry::add<ActorEvents_995>();
    ScriptRegistry::add<ActorEvents_986>();
    ScriptRegistry::add<ActorEvents_992>();
    ScriptRegistry::add<ActorEvents_134>();
    ScriptRegistry::add<ActorEvents_136>();
    ScriptRegistry::add<ActorEvents_138>();
    ScriptRegistry::add<ActorEvents_140>();
    ScriptRegistry::add<ActorEvents_142>();
}

}  // namespace scripts::pickups
