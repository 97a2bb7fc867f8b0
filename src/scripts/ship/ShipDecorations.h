#pragma once
#include <string>

#include "engine/behavior/ScriptClass.h"

namespace scripts {

// Decorations glued to the ship. They read only the state the ship publishes; they
// enter the scene after the ship, so the engine updates them after it and they see
// the position it published in the same step.

// The shield bubble around the ship: its size shows "Shield" (100 = its own size).
class ActorEvents_150 : public tessark::behavior::ActorScript {
    TESSARK_SCRIPT(ActorEvents_150)
    using ActorScript::ActorScript;

    double _lasercd = 0;  // declared for the game data; unused

    void init() override;
};

// A torpedo-bay indicator beside the ship: "ready" while its bay's flag is exactly 1,
// "loading" otherwise. One component, a row per side.
class BayIndicator : public tessark::behavior::ActorScript {
public:
    struct Side {
        const std::string& flag;  // the bay's game attribute
        double dx;                // x offset from the ship's left edge
    };

    BayIndicator(int n, tessark::models::Actor* actor, tessark::Engine* engine, const Side& side)
        : ActorScript(n, actor, engine), side_(side) {}

    void init() override;

private:
    const Side& side_;
    void showBayState();
    void followShip();
};

class ActorEvents_116 : public BayIndicator {
    TESSARK_SCRIPT(ActorEvents_116)
    static const Side LEFT;
    ActorEvents_116(int n, tessark::models::Actor* actor, tessark::Engine* engine)
        : BayIndicator(n, actor, engine, LEFT) {}
};

class ActorEvents_114 : public BayIndicator {
    TESSARK_SCRIPT(ActorEvents_114)
    static const Side RIGHT;
    ActorEvents_114(int n, tessark::models::Actor* actor, tessark::Engine* engine)
        : BayIndicator(n, actor, engine, RIGHT) {}
};

}  // namespace scripts
