#pragma once
#include "engine/behavior/ScriptClass.h"

namespace scripts {

// Actor types whose script does nothing: their actors only show their sprite and
// move as the scene makes them. The classes exist so that these actors are built
// like all others.
#define ONDRIC_INERT_SCRIPT(N)                                \
    class ActorEvents_##N : public tessark::behavior::ActorScript { \
        TESSARK_SCRIPT(ActorEvents_##N)                        \
        using ActorScript::ActorScript;                       \
    };
ONDRIC_INERT_SCRIPT(78)
ONDRIC_INERT_SCRIPT(86)
ONDRIC_INERT_SCRIPT(896)
ONDRIC_INERT_SCRIPT(908)
ONDRIC_INERT_SCRIPT(927)
ONDRIC_INERT_SCRIPT(931)
ONDRIC_INERT_SCRIPT(933)
ONDRIC_INERT_SCRIPT(943)
ONDRIC_INERT_SCRIPT(1032)
ONDRIC_INERT_SCRIPT(1040)
ONDRIC_INERT_SCRIPT(1052)
ONDRIC_INERT_SCRIPT(1054)
#undef ONDRIC_INERT_SCRIPT

void registerInertClasses();

}  // namespace scripts
