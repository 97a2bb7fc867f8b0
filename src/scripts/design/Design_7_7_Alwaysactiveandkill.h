#pragma once
#include "engine/behavior/ScriptClass.h"

namespace scripts::design {

// Keeps its actor updated off screen, lets it drift down slowly and recycles it once
// its top edge is past the kill line.
class Design_7_7_Alwaysactiveandkill : public tessark::behavior::ActorScript {
    TESSARK_SCRIPT(Design_7_7_Alwaysactiveandkill)
    using ActorScript::ActorScript;

    static constexpr double FALL_SPEED = 3;
    static constexpr double KILL_LINE = 9700;

    tessark::models::Actor* _Actor = nullptr;

    void init() override;
};

}  // namespace scripts::design
