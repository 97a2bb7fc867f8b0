#pragma once
#include "engine/behavior/ScriptClass.h"

namespace scripts::ui {

// The pause overlay: pauses the game while it stands. Releasing "action2" resumes,
// releasing "action1" resumes and leaves to the menu without booking the score.
// It goes whenever the game resumes, also through Escape, so a later release
// during play cannot quit the mission.
class ActorEvents_1029 : public tessark::behavior::ActorScript {
    TESSARK_SCRIPT(ActorEvents_1029)
    using ActorScript::ActorScript;

    void init() override;

private:
    void step();
};

}  // namespace scripts::ui
