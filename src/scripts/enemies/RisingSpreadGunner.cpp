/*
 * Sets up enemy 737 with a 30-hit-point row. It appears turned half round at scale 0 and grows to
 * full size over 2.5 s. It rises fast, eases to a near hover by 3800 ms and climbs away from 9000
 * ms, puffing a trail while its animation is "trans". Every 3.5 s it fires four three-shot
 * spreads, 100 ms apart.
 */
#include "scripts/enemies/RisingSpreadGunner.h"

#include "engine/models/actor/Actor.h"
#include "platform/Tween.h"
#include "scripts/enemies/DeathRows.h"

namespace scripts {

namespace {
constexpr EnemyRow ROW{
    .startHP = 30,
    .timeout = 15000,
    .drop = {50},
    .death = death::combo(860, 7),
};
// The y velocity goes from -22 down to -1 by 3800 ms, then to -2 and -4 from 9000 ms; negative
// values move it up.
constexpr VelocityStep LADDER[] = {
    {0, KEEP, -22},   {3000, KEEP, -20}, {3100, KEEP, -16}, {3200, KEEP, -10}, {3300, KEEP, -8}, {3400, KEEP, -6},
    {3500, KEEP, -4}, {3600, KEEP, -3},  {3700, KEEP, -2},  {3800, KEEP, -1},  {9000, KEEP, -2}, {9100, KEEP, -4},
};
}  // namespace

TESSARK_SCRIPT_TABLE(ActorEvents_737, "scripts.ActorEvents_737", table) {
    publish(table, {"HP", "explo", "velocity", "delay dead", "inistep", "fire", "delay", "uhel"});
}

ActorEvents_737::ActorEvents_737(int, tessark::models::Actor* actor, tessark::Engine* engine)
    : Enemy(actor, engine, ROW) {}

// The trail runs while the animation is "trans", which the 3000 ms step ends.
void ActorEvents_737::init() {
    beginTemplate();
    every(50, [this] {
        if (actor->getAnimation() == "trans") exhaustPuff();
    });
    actor->setAnimation("trans");
    actor->setAngle(3.1415926535897);
    // A zero-second tween sets scale 0 first, so the next tween grows from nothing.
    actor->growTo(0, 0, 0, platform::Linear::easeNone);
    actor->growTo(1, 1, 2.5, platform::Linear::easeNone);
    startSway();
    applySteps(LADDER);
    after(3000, [this] { actor->setAnimation("def"); });
    every(3500, [this] {
        spread();
        // Each tick fires spreads at 0, 100, 200 and 300 ms, which makes four per 3500 ms.
        for (int t : {100, 200, 300}) after(t, [this] { spread(); });
    });
    startRewardDrop();
    addDamageTable();
    addDeathWatch();
}

void ActorEvents_737::spread() {
    for (double angle : {90, 80, 100}) launch(404, actor->getXCenter(), actor->getYCenter(), angle, 20);
}

}  // namespace scripts
