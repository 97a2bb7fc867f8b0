/*
 * Registers the fourteen boss script classes with the script registry so that scenes can create
 * them by name.
 */
#include "scripts/bosses/BossClasses.h"

#include "scripts/bosses/FinalBossLastStage.h"
#include "scripts/bosses/FinalBossStage3.h"
#include "scripts/bosses/FirstTemplateBosses.h"
#include "scripts/bosses/MissionFourBoss.h"
#include "scripts/bosses/SecondTemplateBosses.h"
#include "scripts/bosses/SpiralBosses.h"
#include "scripts/bosses/ThirdTemplateBoss.h"

namespace scripts::bosses {

// A new boss class needs its header included above and an add line here. The scripts package's
// registerClasses calls this function once, along with the other families.
void registerBossClasses() {
    using tessark::behavior::ScriptRegistry;
    ScriptRegistry::add<ActorEvents_869>();
    ScriptRegistry::add<ActorEvents_1006>();
    ScriptRegistry::add<ActorEvents_1044>();
    ScriptRegistry::add<ActorEvents_917>();
    ScriptRegistry::add<ActorEvents_1050>();
    ScriptRegistry::add<ActorEvents_919>();
    ScriptRegistry::add<ActorEvents_1012>();
    ScriptRegistry::add<ActorEvents_717>();
    ScriptRegistry::add<ActorEvents_1008>();
    ScriptRegistry::add<ActorEvents_746>();
    ScriptRegistry::add<ActorEvents_1046>();
    ScriptRegistry::add<ActorEvents_753>();
    ScriptRegistry::add<ActorEvents_1048>();
    ScriptRegistry::add<ActorEvents_1010>();
}

}  // namespace scripts::bosses
