#pragma once
#include "engine/behavior/ScriptClass.h"

namespace scripts {

// Scene 27, the tutorial: records that the player has seen it.
class SceneEvents_27 : public tessark::behavior::SceneScript {
    TESSARK_SCRIPT(SceneEvents_27)
    using SceneScript::SceneScript;

    void init() override;
};

}  // namespace scripts
