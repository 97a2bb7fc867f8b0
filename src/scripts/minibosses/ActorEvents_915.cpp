#include "engine/models/actor/Actor.h"
#include "scripts/bosses/ShotLaunch.h"
#include "scripts/minibosses/MiniBossRows.h"
#include "scripts/minibosses/MiniBosses.h"

namespace scripts::minibosses {

namespace {
constexpr int EMITTER = 719;
constexpr int RING_SHOT = 404;
constexpr VelocityStep SINKING[] = {{3000, 0, 1}, {4000, KEEP, 2}, {5000, KEEP, 4}, {6000, KEEP, 6}};
}  // namespace

TESSARK_SCRIPT_TABLE(ActorEvents_915, "scripts.ActorEvents_915", table) {
    publish(table, {"HP", "explo", "velocity", "fire", "delay dead", "delay", "speed", "uhel", "inistep", "force",
                    "uhel2"});
    table.event("Ph1", &ActorEvents_915::_customEvent_Ph1).event("Ph2", &ActorEvents_915::_customEvent_Ph2);
}

ActorEvents_915::ActorEvents_915(int, tessark::models::Actor* actor, tessark::Engine* engine)
    : MiniBoss(actor, engine, ROW_915) {}

// The first 3000 ms step turns the drift by the side it is on; the second, due in the
// same logic step, stops it again before the actor moves.
void ActorEvents_915::init() {
    beginTemplate();
    growInFromTheSide(-1);
    applySteps(SINKING);
    startRewardDrop();
    for (int t : {3000, 8000}) after(t, [this] { _customEvent_Ph1(); });
    addDamageAndDeath();
}

// Two bullet emitters sinking at 20 pixels per second; they run on by themselves.
void ActorEvents_915::_customEvent_Ph1() {
    launchShot(*this, EMITTER, actor->getXCenter() - 65, actor->getYCenter(), 90, 2, BACK);
    launchShot(*this, EMITTER, actor->getXCenter() + 20, actor->getYCenter(), 90, 2, BACK);
}

// A ring every 20 degrees from 0, and 200 ms later a faster one offset by 10 degrees.
void ActorEvents_915::_customEvent_Ph2() {
    set(_force, "_force", 15);
    bosses::launchSpread(*this, RING_SHOT, actor->getXCenter(), actor->getYCenter(), 0, 20, 18, _force);
    after(200, [this] {
        set(_force, "_force", 20);
        bosses::launchSpread(*this, RING_SHOT, actor->getXCenter(), actor->getYCenter(), 10, 20, 18, _force);
    });
}

}  // namespace scripts::minibosses
