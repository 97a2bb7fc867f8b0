#pragma once
#include "engine/behavior/ScriptClass.h"
#include "scripts/missions/MissionScene.h"

namespace scripts {

// Scene 25 "boss alley", mission 5: layers faded out and back, then the final boss's
// first stage (1006) at 6 s carries the mission.
class SceneEvents_25 : public missions::MissionScene {
    TESSARK_SCRIPT(SceneEvents_25)
    using MissionScene::MissionScene;

    void init() override;
};

}  // namespace scripts
