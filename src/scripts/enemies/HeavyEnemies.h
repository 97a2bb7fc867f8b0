#pragma once
#include "engine/behavior/ScriptClass.h"
#include "scripts/enemies/Enemy.h"

namespace scripts {

// The carrier: launches two gunships 504, glides down swaying, fires a timetable of aimed pairs, rises away.
class ActorEvents_527 : public Enemy {
    TESSARK_SCRIPT(ActorEvents_527)
    ActorEvents_527(int, tessark::models::Actor* actor, tessark::Engine* engine);
    void init() override;
};

// The heavy ring enemy: descends, hovers and climbs, firing three rings of 18 shots every 2.5 s.
class ActorEvents_522 : public Enemy {
    TESSARK_SCRIPT(ActorEvents_522)
    ActorEvents_522(int, tessark::models::Actor* actor, tessark::Engine* engine);
    void init() override;

private:
    void ring();
};

// The burst enemy: climbs in at half size with exhaust puffs, then fires three aimed bursts of four pairs.
class ActorEvents_510 : public Enemy {
    TESSARK_SCRIPT(ActorEvents_510)
    ActorEvents_510(int, tessark::models::Actor* actor, tessark::Engine* engine);
    void init() override;
};

}  // namespace scripts
