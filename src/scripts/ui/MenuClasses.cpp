/*
 * Registers every menu and hangar script class with the script registry in one call. Mission
 * buttons come first, then the option buttons, the scene buttons, notice and links, then the
 * hangar classes, and last the do-nothing classes. Classes built from ONDRIC_ROW_SCRIPT and
 * hand-written ones are added the same way.
 */
#include "scripts/ui/MenuClasses.h"

#include "scripts/ui/HangarButtons.h"
#include "scripts/ui/HangarPictures.h"
#include "scripts/ui/InertScripts.h"
#include "scripts/ui/MenuLinks.h"
#include "scripts/ui/MissionButtons.h"
#include "scripts/ui/OptionButtons.h"

namespace scripts {

void registerMenuClasses() {
    using tessark::behavior::ScriptRegistry;
    // The six mission-select buttons, one per row of MissionButtons.cpp.
    ScriptRegistry::add<ActorEvents_965>();
    ScriptRegistry::add<ActorEvents_967>();
    ScriptRegistry::add<ActorEvents_969>();
    ScriptRegistry::add<ActorEvents_971>();
    ScriptRegistry::add<ActorEvents_973>();
    ScriptRegistry::add<ActorEvents_975>();

    // Music and sound switches, full screen, quit and the screen filter.
    ScriptRegistry::add<ActorEvents_577>();
    ScriptRegistry::add<ActorEvents_575>();
    ScriptRegistry::add<ActorEvents_573>();
    ScriptRegistry::add<ActorEvents_571>();
    ScriptRegistry::add<ActorEvents_1056>();

    // The two scene buttons, the notice, and the five web links.
    ScriptRegistry::add<ActorEvents_1058>();
    ScriptRegistry::add<ActorEvents_1022>();
    ScriptRegistry::add<ActorEvents_1062>();
    ScriptRegistry::add<ActorEvents_638>();
    ScriptRegistry::add<ActorEvents_640>();
    ScriptRegistry::add<ActorEvents_642>();
    ScriptRegistry::add<ActorEvents_644>();
    ScriptRegistry::add<ActorEvents_1025>();

    // Hangar classes, ending with the four slot pictures and the whole-ship picture.
    ScriptRegistry::add<ActorEvents_947>();
    ScriptRegistry::add<ActorEvents_949>();
    ScriptRegistry::add<ActorEvents_951>();
    ScriptRegistry::add<ActorEvents_953>();
    ScriptRegistry::add<ActorEvents_955>();
    ScriptRegistry::add<ActorEvents_957>();
    ScriptRegistry::add<ActorEvents_959>();
    ScriptRegistry::add<ActorEvents_961>();
    ScriptRegistry::add<ActorEvents_963>();
    ScriptRegistry::add<ActorEvents_980>();
    ScriptRegistry::add<ActorEvents_982>();
    ScriptRegistry::add<ActorEvents_984>();
    ScriptRegistry::add<ActorEvents_978>();
    ScriptRegistry::add<ActorEvents_945>();

    // The inert classes register through their own function.
    registerInertClasses();
}

}  // namespace scripts
