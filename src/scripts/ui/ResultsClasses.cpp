/*
 * Gives the four results classes empty script tables and registers them. It also registers the
 * level intro, continue button and pause overlay classes, which come from the included headers.
 */
#include "scripts/ui/ResultsClasses.h"

#include "scripts/ui/ContinueButton.h"
#include "scripts/ui/LevelIntro.h"
#include "scripts/ui/PauseOverlay.h"

namespace scripts::ui {

// These tables bind nothing; each class gets its row through missionResultsRow.
TESSARK_SCRIPT_TABLE(ActorEvents_997, "scripts.ActorEvents_997", table) { (void)table; }
TESSARK_SCRIPT_TABLE(ActorEvents_999, "scripts.ActorEvents_999", table) { (void)table; }
TESSARK_SCRIPT_TABLE(ActorEvents_1001, "scripts.ActorEvents_1001", table) { (void)table; }
TESSARK_SCRIPT_TABLE(ActorEvents_1003, "scripts.ActorEvents_1003", table) { (void)table; }

void registerResultsClasses() {
    using tessark::behavior::ScriptRegistry;
    ScriptRegistry::add<ActorEvents_997>();
    ScriptRegistry::add<ActorEvents_999>();
    ScriptRegistry::add<ActorEvents_1001>();
    ScriptRegistry::add<ActorEvents_1003>();
    // Level intro, continue button and pause overlay, declared in the included headers.
    ScriptRegistry::add<ActorEvents_532>();
    ScriptRegistry::add<ActorEvents_1027>();
    ScriptRegistry::add<ActorEvents_1029>();
}

}  // namespace scripts::ui
