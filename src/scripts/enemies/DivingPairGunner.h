#pragma once
#include "engine/behavior/ScriptClass.h"
#include "scripts/enemies/Enemy.h"

namespace scripts {

// Heads once toward the ship's column, dives along it and fires pairs every 1.5 s;
// its reward drop gives multiplier coins.
class ActorEvents_542 : public Enemy {
    TESSARK_SCRIPT(ActorEvents_542)
    ActorEvents_542(int, tessark::models::Actor* actor, tessark::Engine* engine);
    void init() override;
};

// Slows down while swaying, faces the ship and fires three self-aiming shots.
class ActorEvents_540 : public Enemy {
    TESSARK_SCRIPT(ActorEvents_540)
    ActorEvents_540(int, tessark::models::Actor* actor, tessark::Engine* engine);
    void init() override;
};

}  // namespace scripts
