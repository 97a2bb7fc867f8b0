#pragma once
#include "engine/behavior/ScriptClass.h"

namespace scripts::ui {

// The prop that opens a mission: it blocks the ship's controls for 15 s while it
// sinks through the view, and goes at 20 s.
class ActorEvents_532 : public tessark::behavior::ActorScript {
    TESSARK_SCRIPT(ActorEvents_532)
    using ActorScript::ActorScript;

    void init() override;
};

}  // namespace scripts::ui
