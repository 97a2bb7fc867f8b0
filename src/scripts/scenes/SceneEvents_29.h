#pragma once
#include "engine/behavior/ScriptClass.h"
#include "scripts/missions/SurvivalScene.h"

namespace scripts {

// Scene 29 "Onsl", the endless survival mission.
class SceneEvents_29 : public missions::SurvivalScene {
    TESSARK_SCRIPT(SceneEvents_29)
    using SurvivalScene::SurvivalScene;
};

}  // namespace scripts
