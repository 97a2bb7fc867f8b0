#pragma once
#include "engine/behavior/ScriptClass.h"
#include "scripts/enemies/Enemy.h"

namespace scripts {

// Descending gunship (30 hit points): sways, fires pairs along its facing, climbs out.
class ActorEvents_517 : public Enemy {
    TESSARK_SCRIPT(ActorEvents_517)
    ActorEvents_517(int, tessark::models::Actor* actor, tessark::Engine* engine);
    void init() override;
};

// Descending gunship (5 hit points): brakes, fires three self-aiming shots, sinks faster.
class ActorEvents_508 : public Enemy {
    TESSARK_SCRIPT(ActorEvents_508)
    ActorEvents_508(int, tessark::models::Actor* actor, tessark::Engine* engine);
    void init() override;
};

// Side-stepping gunship: brakes, fires three self-aiming shots, slides off sideways.
class ActorEvents_504 : public Enemy {
    TESSARK_SCRIPT(ActorEvents_504)
    ActorEvents_504(int, tessark::models::Actor* actor, tessark::Engine* engine);
    void init() override;
};

}  // namespace scripts
