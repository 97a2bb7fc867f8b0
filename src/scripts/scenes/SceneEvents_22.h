#pragma once
#include "engine/behavior/ScriptClass.h"
#include "scripts/missions/MissionScene.h"

namespace scripts {

// Scene 22 "infinity", mission 3: the frame, the level and scenery timelines, the flow
// ramp from 70.5 s and boss 753 at 158 s.
class SceneEvents_22 : public missions::MissionScene {
    TESSARK_SCRIPT(SceneEvents_22)
    using MissionScene::MissionScene;

    runtime::Value _wave;  // declared with the scene; nothing reads it

    void init() override;
};

}  // namespace scripts
