#pragma once
#include "engine/behavior/ScriptClass.h"

namespace scripts {

// Scene 28, the warning screen: moves on to the title after 8 s or a new left-mouse press.
class SceneEvents_28 : public tessark::behavior::SceneScript {
    TESSARK_SCRIPT(SceneEvents_28)
    using SceneScript::SceneScript;

    static constexpr int TITLE_SCENE = 26;
    static constexpr double WAIT_MS = 8000;
    static constexpr double FADE_SECONDS = 1;

    void init() override;

private:
    void goToTitle();
};

}  // namespace scripts
