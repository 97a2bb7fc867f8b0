/*
 * Registers twenty-six script classes with the engine's script registry, one add call per class.
 * They are the six formation generators, the four formation enemies that four of those generators
 * emit, and the remaining enemy types, including the gunships and the heavy enemies.
 */
#include "scripts/enemies/EnemyClasses.h"

#include "engine/behavior/ScriptClass.h"
#include "scripts/enemies/AimedBurstEnemies.h"
#include "scripts/enemies/AimedVolleyEnemies.h"
#include "scripts/enemies/DivingPairGunner.h"
#include "scripts/enemies/FormationEnemies.h"
#include "scripts/enemies/FormationGenerators.h"
#include "scripts/enemies/Gunships.h"
#include "scripts/enemies/HeavyEnemies.h"
#include "scripts/enemies/RisingSpreadGunner.h"
#include "scripts/enemies/TrailingEnemies.h"
#include "scripts/enemies/TwinColumnGunner.h"

namespace scripts {

void registerEnemyClasses() {
    using tessark::behavior::ScriptRegistry;
    ScriptRegistry::add<ActorEvents_885>();
    ScriptRegistry::add<ActorEvents_883>();
    ScriptRegistry::add<ActorEvents_843>();
    ScriptRegistry::add<ActorEvents_839>();
    ScriptRegistry::add<ActorEvents_835>();
    ScriptRegistry::add<ActorEvents_831>();
    ScriptRegistry::add<ActorEvents_841>();
    ScriptRegistry::add<ActorEvents_837>();
    ScriptRegistry::add<ActorEvents_833>();
    ScriptRegistry::add<ActorEvents_829>();
    // 721 and 735 are the types that generators 883 and 885 emit.
    ScriptRegistry::add<ActorEvents_721>();
    ScriptRegistry::add<ActorEvents_735>();
    // The three gunships; carrier 527 also creates 504 as its escorts.
    ScriptRegistry::add<ActorEvents_517>();
    ScriptRegistry::add<ActorEvents_508>();
    ScriptRegistry::add<ActorEvents_504>();
    ScriptRegistry::add<ActorEvents_440>();
    ScriptRegistry::add<ActorEvents_925>();
    ScriptRegistry::add<ActorEvents_737>();
    ScriptRegistry::add<ActorEvents_542>();
    ScriptRegistry::add<ActorEvents_540>();
    // 527 here, with 522 and 510 below, are the heavy enemies.
    ScriptRegistry::add<ActorEvents_527>();
    ScriptRegistry::add<ActorEvents_787>();
    ScriptRegistry::add<ActorEvents_785>();
    ScriptRegistry::add<ActorEvents_779>();
    ScriptRegistry::add<ActorEvents_522>();
    ScriptRegistry::add<ActorEvents_510>();
}

}  // namespace scripts
