/*
 * Registers the seven mini-boss script classes from MiniBosses.h with the engine's script
 * registry, one add call per class, so the engine can create them as behaviours.
 */
#include "scripts/minibosses/MiniBossClasses.h"

#include "scripts/minibosses/MiniBosses.h"

namespace scripts::minibosses {

void registerMiniBossClasses() {
    using tessark::behavior::ScriptRegistry;
    ScriptRegistry::add<ActorEvents_913>();
    ScriptRegistry::add<ActorEvents_915>();
    ScriptRegistry::add<ActorEvents_793>();
    ScriptRegistry::add<ActorEvents_748>();
    ScriptRegistry::add<ActorEvents_797>();
    ScriptRegistry::add<ActorEvents_715>();
    ScriptRegistry::add<ActorEvents_799>();
}

}  // namespace scripts::minibosses
