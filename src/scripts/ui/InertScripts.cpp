/*
 * Gives each do-nothing actor type an empty script table and registers all twelve classes with the
 * script registry. The macro list and the add calls name the same twelve numbers, so a new inert
 * type needs an entry in both as well as in the header.
 */
#include "scripts/ui/InertScripts.h"

namespace scripts {

// Each table names its class "scripts.ActorEvents_N" and binds no attributes or events.
#define ONDRIC_INERT_TABLE(N) \
    TESSARK_SCRIPT_TABLE(ActorEvents_##N, "scripts.ActorEvents_" #N, table) { (void)table; }
ONDRIC_INERT_TABLE(78)
ONDRIC_INERT_TABLE(86)
ONDRIC_INERT_TABLE(896)
ONDRIC_INERT_TABLE(908)
ONDRIC_INERT_TABLE(927)
ONDRIC_INERT_TABLE(931)
ONDRIC_INERT_TABLE(933)
ONDRIC_INERT_TABLE(943)
ONDRIC_INERT_TABLE(1032)
ONDRIC_INERT_TABLE(1040)
ONDRIC_INERT_TABLE(1052)
ONDRIC_INERT_TABLE(1054)
#undef ONDRIC_INERT_TABLE

void registerInertClasses() {
    using tessark::behavior::ScriptRegistry;
    // One add per class, in the same order as the tables above.
    ScriptRegistry::add<ActorEvents_78>();
    ScriptRegistry::add<ActorEvents_86>();
    ScriptRegistry::add<ActorEvents_896>();
    ScriptRegistry::add<ActorEvents_908>();
    ScriptRegistry::add<ActorEvents_927>();
    ScriptRegistry::add<ActorEvents_931>();
    ScriptRegistry::add<ActorEvents_933>();
    ScriptRegistry::add<ActorEvents_943>();
    ScriptRegistry::add<ActorEvents_1032>();
    ScriptRegistry::add<ActorEvents_1040>();
    ScriptRegistry::add<ActorEvents_1052>();
    ScriptRegistry::add<ActorEvents_1054>();
}

}  // namespace scripts
