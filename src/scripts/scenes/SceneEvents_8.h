#pragma once
#include "engine/behavior/ScriptClass.h"
#include "scripts/missions/MissionScene.h"

namespace scripts {

// Scene 8 "descent", mission 2: the frame, the level timeline, boss 746 at 91 s and
// the mission-2 boss 717 at 185 s.
class SceneEvents_8 : public missions::MissionScene {
    TESSARK_SCRIPT(SceneEvents_8)
    using MissionScene::MissionScene;

    runtime::Value _wave;  // declared with the scene; nothing reads it

    void init() override;
};

}  // namespace scripts
