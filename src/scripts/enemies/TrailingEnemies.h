#pragma once
#include "engine/behavior/ScriptClass.h"
#include "scripts/enemies/Enemy.h"

namespace scripts {

// Light enemies that shoot off along "_facingvector" at speed 45 with a trail of
// puffs: weapon hits that do not absorb the shot, a shield drain on contact and
// a death of explosions that ends 300 ms later.
class TrailingEnemy : public Enemy {
public:
    using Enemy::Enemy;
    double _point = 0;
    double _facingvector = 0;
    double _deaddelay = 0;
    bool _levaprava = false;

    template <class T>
    static void describe(tessark::behavior::ScriptBuilder<T>& table);

protected:
    // The recycle timer, always simulated, "_point" := 1, "_HP", "_delaydead" := 1.
    void beginTrailing();
    // "_point" := 0, the flight along "_facingvector" and the trail.
    void launchAlongFacing();
};

template <class T>
void TrailingEnemy::describe(tessark::behavior::ScriptBuilder<T>& table) {
    publish(table, {"HP", "explo", "delay dead"});
    table.attr("point", &TrailingEnemy::_point).attr("facingvector", &TrailingEnemy::_facingvector);
    publish(table, {"delay", "fire?", "velocity", "speed"});
    table.attr("dead delay", &TrailingEnemy::_deaddelay)
        .attr("leva_prava", &TrailingEnemy::_levaprava);
}

// The boss minion: aims at the ship for 2 s, then shoots off; vanishes in a screen clear.
class ActorEvents_440 : public TrailingEnemy {
    TESSARK_SCRIPT(ActorEvents_440)
    ActorEvents_440(int, tessark::models::Actor* actor, tessark::Engine* engine);
    void init() override;
};

// The small trailing enemy: waits 100 ms, then flies its straight course; never fires.
class ActorEvents_925 : public TrailingEnemy {
    TESSARK_SCRIPT(ActorEvents_925)
    ActorEvents_925(int, tessark::models::Actor* actor, tessark::Engine* engine);
    void init() override;
};

}  // namespace scripts
