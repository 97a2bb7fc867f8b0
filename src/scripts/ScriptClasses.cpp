/*
 * Registers every script class of the game in one call: the settings and holder classes, the four
 * scene event scripts, and then each family through its own registration function.
 */
#include "scripts/ScriptClasses.h"

#include "engine/behavior/ScriptClass.h"
#include "scripts/MyAssets.h"
#include "scripts/MyScripts.h"
#include "scripts/bosses/BossClasses.h"
#include "scripts/design/DesignClasses.h"
#include "scripts/effects/EffectClasses.h"
#include "scripts/scenes/SceneClasses.h"
#include "scripts/enemies/EnemyClasses.h"
#include "scripts/minibosses/MiniBossClasses.h"
#include "scripts/scenes/SceneEvents_26.h"
#include "scripts/scenes/SceneEvents_27.h"
#include "scripts/scenes/SceneEvents_28.h"
#include "scripts/scenes/SceneEvents_30.h"
#include "scripts/ship/ShipClasses.h"
#include "scripts/shots/EnemyShots.h"
#include "scripts/ui/MenuClasses.h"
#include "scripts/weapons/WeaponClasses.h"

namespace scripts {

// Call this before any script is created by name. A new script class must be added here, or to its
// family's registration function, before it can be created by name.
void registerClasses() {
    using tessark::behavior::ScriptRegistry;
    MyAssets::registerClasses();
    MyScripts::registerClasses();
    ScriptRegistry::add<SceneEvents_26>();
    ScriptRegistry::add<SceneEvents_27>();
    ScriptRegistry::add<SceneEvents_28>();
    ScriptRegistry::add<SceneEvents_30>();
    registerShipClasses();
    registerShotClasses();
    registerWeaponClasses();
    bosses::registerBossClasses();
    registerSceneClasses();
    design::registerDesignClasses();
    registerEnemyClasses();
    registerMenuClasses();
    effects::registerEffectClasses();
    minibosses::registerMiniBossClasses();
}

}  // namespace scripts
