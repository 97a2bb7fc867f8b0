#include "engine/models/actor/Actor.h"
#include "scripts/minibosses/MiniBossRows.h"
#include "scripts/minibosses/MiniBosses.h"

namespace scripts::minibosses {

namespace {
constexpr int LARGE_SHOT = 902;
constexpr const char* RISING = "trans";
constexpr LadderStep ENTRY[] = {
    {3000, -20, "def"}, {3100, -16}, {3200, -10}, {3300, -8}, {3400, -6},
    {3500, -4},         {3600, -3},  {3700, -2},  {3800, 0},
};
constexpr LadderStep EXIT[] = {{5000, -2}, {5100, -4}, {5200, -8}};
constexpr int VOLLEY_PERIOD = 3000;
constexpr int VOLLEY_SHOTS = 10;
constexpr int SHOT_SPACING = 100;
}  // namespace

TESSARK_SCRIPT_TABLE(ActorEvents_797, "scripts.ActorEvents_797", table) {
    publish(table, {"HP", "explo", "velocity", "fire", "delay dead", "delay", "speed", "force", "uhel2", "uhel"});
}

ActorEvents_797::ActorEvents_797(int, tessark::models::Actor* actor, tessark::Engine* engine)
    : MiniBoss(actor, engine, ROW_797) {}

// The puffs test the animation, not the time: they stop once the entry shows "def".
void ActorEvents_797::init() {
    beginTemplate();
    set(_force, "_force", 40);
    every(50, [this] {
        if (actor->getAnimation() == RISING) exhaustPuff();
    });
    actor->setAnimation(RISING);
    growFrom(0, 1, 2.5, platform::Linear::easeNone);
    startSway();
    actor->setYVelocity(-22);
    applyLadder(ENTRY);
    applyLadder(EXIT);
    // Ten large shots along the angle aimed at the volley's start, each from where the mini-boss is then.
    every(VOLLEY_PERIOD, [this] {
        aimAtShip();
        for (int k = 1; k <= VOLLEY_SHOTS; ++k) {
            after(k * SHOT_SPACING, [this] {
                launch(LARGE_SHOT, actor->getXCenter(), actor->getYCenter(), _uhel, _force, MIDDLE);
            });
        }
    });
    addDamageAndDeath();
}

}  // namespace scripts::minibosses
