/*
 * Gives each enemy projectile type its script table and registers its class. The macro defines,
 * per type, a table named "scripts.ActorEvents_N" that publishes one attribute family under
 * game-data names, each mapped onto an EnemyShot field. registerShotClasses then adds all fourteen
 * classes to the ScriptRegistry; the classes themselves come from EnemyShots.h.
 */
#include "scripts/shots/EnemyShots.h"

namespace scripts {

namespace {

using tessark::behavior::ScriptBuilder;

// The attribute lists, in each family's declaration order.
template <class S>
void plainShot(ScriptBuilder<S>& table) {
    // The published attributes are graz plus the spark offsets written by onShipHit.
    table.attr("graz", &EnemyShot::_graz).attr("y rng", &EnemyShot::_yrng).attr("x rng", &EnemyShot::_xrng);
}
template <class S>
void aimingShot(ScriptBuilder<S>& table) {
    // Used by 41 and 420, the AimAtShip rows; "speed" exposes the _speed value that init writes.
    table.attr("graz", &EnemyShot::_graz)
        .attr("chrono", &EnemyShot::_chrono)
        .attr("speed", &EnemyShot::_speed)
        .attr("y rng", &EnemyShot::_yrng)
        .attr("x rng", &EnemyShot::_xrng);
}
template <class S>
void fallingShot(ScriptBuilder<S>& table) {
    // For 398, whose row has graze None, so there is no "graz".
    table.attr("y rng", &EnemyShot::_yrng).attr("x rng", &EnemyShot::_xrng);
}
template <class S>
void emitter(ScriptBuilder<S>& table) {
    // For 719, the emitter; projspeed, uhel and count are the values that sprayStep reads and
    // advances.
    table.attr("x rng", &EnemyShot::_xrng)
        .attr("y rng", &EnemyShot::_yrng)
        .attr("graz", &EnemyShot::_graz)
        .attr("projspeed", &EnemyShot::_projspeed)
        .attr("uhel", &EnemyShot::_uhel)
        .attr("count", &EnemyShot::_count);
}

}  // namespace

// N pastes into both the class name and the quoted script name, so the two always match.
#define ONDRIC_ENEMY_SHOT_TABLE(N, attributes) \
    TESSARK_SCRIPT_TABLE(ActorEvents_##N, "scripts.ActorEvents_" #N, table) { attributes(table); }

ONDRIC_ENEMY_SHOT_TABLE(41, aimingShot)
ONDRIC_ENEMY_SHOT_TABLE(346, plainShot)
ONDRIC_ENEMY_SHOT_TABLE(398, fallingShot)
ONDRIC_ENEMY_SHOT_TABLE(404, plainShot)
ONDRIC_ENEMY_SHOT_TABLE(408, plainShot)
ONDRIC_ENEMY_SHOT_TABLE(414, plainShot)
ONDRIC_ENEMY_SHOT_TABLE(416, plainShot)
ONDRIC_ENEMY_SHOT_TABLE(418, plainShot)
ONDRIC_ENEMY_SHOT_TABLE(420, aimingShot)
ONDRIC_ENEMY_SHOT_TABLE(719, emitter)
ONDRIC_ENEMY_SHOT_TABLE(795, plainShot)
ONDRIC_ENEMY_SHOT_TABLE(902, plainShot)
ONDRIC_ENEMY_SHOT_TABLE(921, plainShot)
ONDRIC_ENEMY_SHOT_TABLE(923, plainShot)

#undef ONDRIC_ENEMY_SHOT_TABLE

void registerShotClasses() {
    using tessark::behavior::ScriptRegistry;
    // A new type needs an entry here, a table above, a declaration in EnemyShots.h and a row in
    // EnemyShot.cpp.
    ScriptRegistry::add<ActorEvents_41>();
    ScriptRegistry::add<ActorEvents_346>();
    ScriptRegistry::add<ActorEvents_398>();
    ScriptRegistry::add<ActorEvents_404>();
    ScriptRegistry::add<ActorEvents_408>();
    ScriptRegistry::add<ActorEvents_414>();
    ScriptRegistry::add<ActorEvents_416>();
    ScriptRegistry::add<ActorEvents_418>();
    ScriptRegistry::add<ActorEvents_420>();
    ScriptRegistry::add<ActorEvents_719>();
    ScriptRegistry::add<ActorEvents_795>();
    ScriptRegistry::add<ActorEvents_902>();
    ScriptRegistry::add<ActorEvents_921>();
    ScriptRegistry::add<ActorEvents_923>();
}

}  // namespace scripts
