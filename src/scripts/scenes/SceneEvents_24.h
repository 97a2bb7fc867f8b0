#pragma once
#include "engine/behavior/ScriptClass.h"
#include "scripts/missions/MissionScene.h"

namespace scripts {

// Scene 24 "ondricing", mission 1: the frame, the level timeline and boss 869 at 186 s.
class SceneEvents_24 : public missions::MissionScene {
    TESSARK_SCRIPT(SceneEvents_24)
    using MissionScene::MissionScene;

    // Declared with the scene; nothing reads them.
    double _difference = 0;
    double _time = 0;
    runtime::Value _bs;

    void init() override;
};

}  // namespace scripts
