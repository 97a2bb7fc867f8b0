#pragma once
#include "engine/behavior/ScriptClass.h"
#include "scripts/enemies/Enemy.h"

namespace scripts {

// Enemies that fire aimed bursts: one aim at the ship, three shots 418 along it, 150 ms apart.
class AimedBurstEnemy : public Enemy {
public:
    using Enemy::Enemy;
    double _lp = 0;
    double _targetX = 0;
    double _TargetY = 0;

protected:
    void fireAimedBurst();
};

// Drops in drifting toward x 512, hovers and fires, then climbs away.
class ActorEvents_721 : public AimedBurstEnemy {
    TESSARK_SCRIPT(ActorEvents_721)
    ActorEvents_721(int, tessark::models::Actor* actor, tessark::Engine* engine);
    void init() override;
};

// Grows in while it darts toward x 470, then weaves down.
class ActorEvents_735 : public AimedBurstEnemy {
    TESSARK_SCRIPT(ActorEvents_735)
    ActorEvents_735(int, tessark::models::Actor* actor, tessark::Engine* engine);
    void init() override;
};

}  // namespace scripts
