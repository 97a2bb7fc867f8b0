/*
 * Adds every weapon script class to ScriptRegistry in one call: the torpedo, the 25 player shot
 * types, two orbit drones, four follow drones, two wing pods, and the classes 448, 450 and 534.
 */
#include "scripts/weapons/WeaponClasses.h"

#include "scripts/weapons/FollowDrone.h"
#include "scripts/weapons/OrbitDrone.h"
#include "scripts/weapons/PlayerShots.h"
#include "scripts/weapons/Torpedo.h"
#include "scripts/weapons/WingPod.h"
#include "scripts/weapons/Wingman.h"

namespace scripts {

void registerWeaponClasses() {
    using tessark::behavior::ScriptRegistry;
    ScriptRegistry::add<ActorEvents_25>();
    // Each player shot type appears in three places: its row in PlayerShot.cpp, its table in
    // PlayerShots.cpp and its add call here. All 25 are listed in all three.
    ScriptRegistry::add<ActorEvents_33>();
    ScriptRegistry::add<ActorEvents_124>();
    ScriptRegistry::add<ActorEvents_452>();
    ScriptRegistry::add<ActorEvents_462>();
    ScriptRegistry::add<ActorEvents_489>();
    ScriptRegistry::add<ActorEvents_650>();
    ScriptRegistry::add<ActorEvents_660>();
    ScriptRegistry::add<ActorEvents_670>();
    ScriptRegistry::add<ActorEvents_674>();
    ScriptRegistry::add<ActorEvents_676>();
    ScriptRegistry::add<ActorEvents_680>();
    ScriptRegistry::add<ActorEvents_694>();
    ScriptRegistry::add<ActorEvents_803>();
    ScriptRegistry::add<ActorEvents_805>();
    ScriptRegistry::add<ActorEvents_807>();
    ScriptRegistry::add<ActorEvents_811>();
    ScriptRegistry::add<ActorEvents_813>();
    ScriptRegistry::add<ActorEvents_815>();
    ScriptRegistry::add<ActorEvents_821>();
    ScriptRegistry::add<ActorEvents_823>();
    ScriptRegistry::add<ActorEvents_881>();
    ScriptRegistry::add<ActorEvents_1014>();
    ScriptRegistry::add<ActorEvents_1016>();
    ScriptRegistry::add<ActorEvents_1018>();
    ScriptRegistry::add<ActorEvents_1020>();
    // The drone and pod classes take their tables from OrbitDrone.cpp, FollowDrone.cpp and
    // WingPod.cpp.
    ScriptRegistry::add<ActorEvents_120>();
    ScriptRegistry::add<ActorEvents_122>();
    ScriptRegistry::add<ActorEvents_499>();
    ScriptRegistry::add<ActorEvents_501>();
    ScriptRegistry::add<ActorEvents_817>();
    ScriptRegistry::add<ActorEvents_819>();
    ScriptRegistry::add<ActorEvents_888>();
    ScriptRegistry::add<ActorEvents_890>();
    ScriptRegistry::add<ActorEvents_448>();
    ScriptRegistry::add<ActorEvents_450>();
    ScriptRegistry::add<ActorEvents_534>();
}

}  // namespace scripts
