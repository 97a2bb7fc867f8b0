#include "engine/models/actor/Actor.h"
#include "scripts/minibosses/MiniBossRows.h"
#include "scripts/minibosses/MiniBosses.h"

namespace scripts::minibosses {

TESSARK_SCRIPT_TABLE(ActorEvents_799, "scripts.ActorEvents_799", table) {
    publish(table, {"HP", "explo", "velocity", "fire", "delay dead", "delay", "speed", "inistep", "uhel"});
}

ActorEvents_799::ActorEvents_799(int, tessark::models::Actor* actor, tessark::Engine* engine)
    : MiniBoss(actor, engine, ROW_799) {}

// Straight up the screen for its whole life, trailing two engine puffs every 50 ms.
void ActorEvents_799::init() {
    beginTemplate();
    growFrom(0.8, 0.9, 4, platform::Linear::easeNone);
    actor->setYVelocity(-16);
    turnAround();
    every(50, [this] { puffPair(-60, -50, 20, 30); });
    addDamageAndDeath();
}

}  // namespace scripts::minibosses
