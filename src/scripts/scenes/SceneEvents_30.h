#pragma once
#include "engine/behavior/ScriptClass.h"

namespace scripts {

// Scene 30, the options: everything there is done by its placed actors.
class SceneEvents_30 : public tessark::behavior::SceneScript {
    TESSARK_SCRIPT(SceneEvents_30)
    using SceneScript::SceneScript;
};

}  // namespace scripts
