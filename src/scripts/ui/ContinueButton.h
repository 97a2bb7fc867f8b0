#pragma once
#include "engine/behavior/ScriptClass.h"

namespace scripts::ui {

// Switches to the menu with one-second fades through black (ignored while a
// transition runs).
void switchToMenu(tessark::behavior::Script& s);

// The continue button: "action1" or a click on it returns to the menu; hovering
// brings it to full opacity for good.
class ActorEvents_1027 : public tessark::behavior::ActorScript {
    TESSARK_SCRIPT(ActorEvents_1027)
    using ActorScript::ActorScript;

    void init() override;

private:
    void step();
};

}  // namespace scripts::ui
