/*
 * Sets up two aimed-burst enemies, 721 and 735. Each init resets the template state first, then
 * schedules velocity tables through applySteps and bursts through after, and finally attaches
 * damage handling, the death watch, facing and, for 721 only, the band check. fireAimedBurst
 * stores its aim in _uhel, and the delayed follow-up shots read that field when they fire.
 */
#include "scripts/enemies/AimedBurstEnemies.h"

#include "engine/models/actor/Actor.h"
#include "platform/Tween.h"
#include "scripts/enemies/DeathRows.h"

namespace scripts {

namespace {
constexpr int BURST_SHOT = 418;

// 721 is recycled once its left x leaves 250 to 750, and it turns toward the ship's centre x at
// the fixed height 10000 rather than toward the ship's centre.
constexpr EnemyRow ROW_721{
    .startHP = 10,
    .timeout = 15000,
    .bandLeft = 250,
    .bandRight = 750,
    .facing = Facing::Height,
    .aimHeight = 10000,
    .death = death::combo(death::SOUND_BLAST, 8),
};
// No band limits are set and init adds no band check, so 735 leaves through the 15 s timeout, by
// ramming the ship for 15 or through its death steps.
constexpr EnemyRow ROW_735{
    .startHP = 10,
    .timeout = 15000,
    .contact = Contact::Ramming,
    .contactDamage = 15,
    .facing = Facing::Height,
    .aimHeight = 10000,
    .death = death::combo(death::SOUND_BLAST, 8),
};

// 721: brakes to a hover at 1.9 s (drift halved), climbs from 6 s (drift reversed).
constexpr VelocityStep DESCENT_721[] = {
    {500, KEEP, 28},  {600, KEEP, 26},  {700, KEEP, 24},       {800, KEEP, 22},   {900, KEEP, 20},
    {1000, KEEP, 18}, {1100, KEEP, 16}, {1200, KEEP, 14},      {1300, KEEP, 12},  {1400, KEEP, 10},
    {1500, KEEP, 8},  {1600, KEEP, 6},  {1700, KEEP, 4},       {1800, KEEP, 2},   {1900, KEEP, 0, 0.5},
    {6000, KEEP, -2, -1}, {6100, KEEP, -4}, {6200, KEEP, -6},  {6300, KEEP, -8},  {6400, KEEP, -10},
    {6500, KEEP, -12}, {6600, KEEP, -14}, {6700, KEEP, -16},   {6800, KEEP, -18},
};

// 735's weave from the right; the left start negates every x.
constexpr VelocityStep WEAVE_735[] = {
    {0, -15, -2},  {1000, -12, 0}, {1300, -9, 3}, {1600, -6, 6}, {1900, -3, 9}, {2200, 0, 12},
    {2500, 3, 9},  {2800, 6, 6},   {3100, 9, 3},  {3400, 12, 0}, {3700, 9, 3},  {4000, 6, 6},
    {4300, 3, 9},  {4600, 0, 12},  {4900, -3, 9}, {5200, -6, 6}, {5500, -9, 3}, {5800, -12, 0},
    {6100, -9, 3}, {6400, -6, 6},  {6700, -3, 9}, {7000, 0, 12}, {7300, KEEP, 15},
};
}  // namespace

// The aim is taken once; the two follow-ups leave from the enemy's later centre along it.
void AimedBurstEnemy::fireAimedBurst() {
    set(_uhel, "_uhel", angleToShip());
    launch(BURST_SHOT, actor->getXCenter(), actor->getYCenter(), _uhel, 25);
    // Both enemies start their bursts 2 s apart, so the 300 ms follow-ups read the _uhel set by
    // their own burst.
    for (int t : {150, 300})
        after(t, [this] { launch(BURST_SHOT, actor->getXCenter(), actor->getYCenter(), _uhel, 25); });
}

TESSARK_SCRIPT_TABLE(ActorEvents_721, "scripts.ActorEvents_721", table) { publish(table, {"HP", "explo", "delay dead", "uhel", "velocity", "fire", "delay"}); }

ActorEvents_721::ActorEvents_721(int, tessark::models::Actor* actor, tessark::Engine* engine)
    : AimedBurstEnemy(actor, engine, ROW_721) {}

void ActorEvents_721::init() {
    beginTemplate();
    actor->setYVelocity(32);
    applySteps(DESCENT_721);
    double cx = actor->getXCenter();
    // Drifts toward x 512: at centre x 300 the drift is 2, halved to 1 at 1.9 s and turned to -1
    // at 6 s; a centre of exactly 512 gets no x velocity.
    if (cx > 512) actor->setXVelocity(-2);
    if (cx < 512) actor->setXVelocity(2);
    for (int t : {1000, 3000, 5000}) after(t, [this] { fireAimedBurst(); });
    addDamageTable();
    addDeathWatch();
    addFacing();
    addBandCheck();
}

TESSARK_SCRIPT_TABLE(ActorEvents_735, "scripts.ActorEvents_735", table) {
    publish(table, {"HP", "explo", "delay dead", "uhel", "velocity", "fire", "delay"});
    table.attr("lp", &AimedBurstEnemy::_lp)
        .attr("target X", &AimedBurstEnemy::_targetX)
        .attr("Target Y", &AimedBurstEnemy::_TargetY);
}

ActorEvents_735::ActorEvents_735(int, tessark::models::Actor* actor, tessark::Engine* engine)
    : AimedBurstEnemy(actor, engine, ROW_735) {}

// Left edge exactly at 470: no velocity and no weave.
void ActorEvents_735::init() {
    beginTemplate();
    actor->growTo(0.1, 0.1, 0, platform::Linear::easeNone);
    actor->growTo(1, 1, 1, platform::Linear::easeNone);
    for (int t : {1000, 3000}) after(t, [this] { fireAimedBurst(); });
    double x = actor->getX();
    // The step at time 0 applies at once. From the right it gives x velocity -15 and y -2; from
    // the left, side -1 turns the x into 15, so both entries start toward 470.
    if (x > 470) applySteps(WEAVE_735, 1);
    if (x < 470) applySteps(WEAVE_735, -1);
    addDamageTable();
    addDeathWatch();
    addFacing();
}

}  // namespace scripts
