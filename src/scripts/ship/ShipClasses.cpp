/*
 * Registers the ship script and its three decorations, the shield bubble and both torpedo-bay
 * indicators, with the script registry.
 */
#include "scripts/ship/ShipClasses.h"

#include "scripts/ship/ActorEvents_2.h"
#include "scripts/ship/ShipDecorations.h"

namespace scripts {

void registerShipClasses() {
    using tessark::behavior::ScriptRegistry;
    ScriptRegistry::add<ActorEvents_2>();
    ScriptRegistry::add<ActorEvents_150>();
    ScriptRegistry::add<ActorEvents_116>();
    ScriptRegistry::add<ActorEvents_114>();
}

}  // namespace scripts
