#pragma once
// Scene behaviours that do all their work when created.
#include <memory>

#include "engine/behavior/ScriptClass.h"

namespace scripts::design {

// Puts the player's chosen full-screen effect over the scene (ScreenFilter.h).
class Design_475_475_filters : public tessark::behavior::SceneScript {
    TESSARK_SCRIPT(Design_475_475_filters)
    using SceneScript::SceneScript;
    void init() override;
};

// Loops a scene's music on a channel, stopping that channel first unless told not to.
class Design_30_30_BackgroundMusic : public tessark::behavior::SceneScript {
    TESSARK_SCRIPT(Design_30_30_BackgroundMusic)
    using SceneScript::SceneScript;

    std::shared_ptr<tessark::models::Sound> _MusictoPlay;
    double _Channel = 0;
    bool _StopChannelFirst = true;

    void init() override;
};

// Reports the score to the web portal's statistics, which do nothing on this platform.
class Design_150_150_scoring : public tessark::behavior::SceneScript {
    TESSARK_SCRIPT(Design_150_150_scoring)
    using SceneScript::SceneScript;
    void init() override;
};

// Only carries its attribute.
class Design_327_327_Bounty : public tessark::behavior::SceneScript {
    TESSARK_SCRIPT(Design_327_327_Bounty)
    using SceneScript::SceneScript;

    double _bonus = 0;
};

}  // namespace scripts::design
