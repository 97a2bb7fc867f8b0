#pragma once
#include <string>

#include "engine/behavior/ScriptClass.h"

namespace scripts {

// Scene 26, the title screen: loads the player's save and draws the credits and version lines.
class SceneEvents_26 : public tessark::behavior::SceneScript {
    TESSARK_SCRIPT(SceneEvents_26)
    using SceneScript::SceneScript;

    static constexpr const char* SAVE_NAME = "mySave";
    static constexpr int FONT_ID = 977;
    static inline const std::string CREDITS = "Game by Tessark - Music by Lumen Arcade - All rights reserved.";
    static inline const std::string VERSION = "Ver. 1.0";

    void init() override;
};

}  // namespace scripts
