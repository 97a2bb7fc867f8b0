#pragma once
#include "engine/behavior/ScriptClass.h"
#include "scripts/missions/MissionScene.h"

namespace scripts {

// Scene 21 "end", mission 4: the frame with an additive tile layer, the flow ramp in the
// first seconds, boss 917 at 93 s and the mission-4 boss 919 at 192 s.
class SceneEvents_21 : public missions::MissionScene {
    TESSARK_SCRIPT(SceneEvents_21)
    using MissionScene::MissionScene;

    // Declared with the scene; nothing reads them.
    double _difference = 0;
    double _time = 0;
    runtime::Value _bs;

    void init() override;
};

}  // namespace scripts
