/*
 * Three heavy enemies on the enemy template: carrier 527, ring enemy 522 and burst enemy 510.
 * Their rows set large hit points, contact damage and custom deaths. Each death has a heavy blast
 * sound, a burst, and a late step 200 ms later that spawns a jittered shaking explosion and
 * recycles the enemy. Each init schedules velocity tables and fire timers; the fire steps of 527
 * and 510 check "_delaydead".
 */
#include "scripts/enemies/HeavyEnemies.h"

#include <cmath>

#include "engine/models/actor/Actor.h"
#include "platform/Tween.h"
#include "scripts/enemies/DeathRows.h"

namespace scripts {

namespace {
using death::SHAKING_EXPLOSION;
using tessark::behavior::Script;

constexpr int ESCORT = 504;
constexpr int RING_SHOT = 414;
constexpr int SOUND_HEAVY_BLAST = 861;

// The heavy death's shaking explosion, jittered by randomInt(lo, hi), then the recycle.
constexpr Spawn CARRIER_LATE_200[] = {{SHAKING_EXPLOSION, From::Centre, 0, From::Centre, -20, Script::FRONT, -20, 20}};
constexpr LateStep CARRIER_LATE[] = {{200, CARRIER_LATE_200, true}};
// x -= randomInt(-20, 30), so the explosion lands between 30 px left and 20 px right of the
// centre.
constexpr Spawn BURST_ENEMY_LATE_200[] = {{SHAKING_EXPLOSION, From::Centre, 0, From::Centre, -20, Script::FRONT, -20, 30}};
constexpr LateStep BURST_ENEMY_LATE[] = {{200, BURST_ENEMY_LATE_200, true}};

constexpr EnemyRow ROW_527{
    .startHP = 400,
    .timeout = 20000,
    .contact = Contact::Ramming,
    .contactDamage = 15,
    .drop = {50},
    .death = {{}, SOUND_HEAVY_BLAST, 7, death::HEAVY_BURST, CARRIER_LATE},
};
// Spins by a fresh randomInt(-10, 10) degrees on each dying step; the death sound plays on channel
// 8.
constexpr EnemyRow ROW_522{
    .startHP = 220,
    .timeout = 35000,
    .contact = Contact::Ramming,
    .contactDamage = 15,
    .drop = {50},
    .death = {{true, -10, 10}, SOUND_HEAVY_BLAST, 8, death::RING_BURST, death::RING_LATE},
};
// Sound 860 on channel 6, and the wider jitter of BURST_ENEMY_LATE.
constexpr EnemyRow ROW_510{
    .startHP = 400,
    .timeout = 15000,
    .contact = Contact::ShieldOnly,
    .contactDamage = 15,
    .drop = {50},
    .death = {{}, 860, 6, death::HEAVY_BURST, BURST_ENEMY_LATE},
};

constexpr VelocityStep GLIDE_527[] = {
    {800, KEEP, 15}, {1000, KEEP, 10}, {1100, KEEP, 9}, {1200, KEEP, 8}, {1300, KEEP, 7},
    {1400, KEEP, 6}, {1600, KEEP, 4},  {1800, KEEP, 3}, {2000, KEEP, 2},
};
// The carrier's volleys: an aim step, or a pair along the last aim; then a y velocity.
struct VolleyStep {
    int time;
    bool aim;
    double y = KEEP;
};
// Four volleys of four pairs, re-aiming at 3000, 5000, 7000 and 9000 ms. The y velocity becomes 1
// at 3600, 0 at 5600, -2 at 7000, -1 at 7600 and -4 at 9400, so the carrier stops and then rises
// away.
constexpr VolleyStep VOLLEYS_527[] = {
    {3000, true}, {3200, false}, {3400, false}, {3600, false, 1},  {5000, true},       {5200, false},
    {5400, false}, {5600, false, 0}, {7000, true, -2}, {7200, false}, {7400, false}, {7600, false, -1},
    {9000, true}, {9200, false}, {9300, false}, {9400, false, -4},
};

// Descends at 18, slowing to 1 by 1400 ms, hovers slowly until 9000 ms, then climbs from -1 to -6
// by 13 s.
constexpr VelocityStep LADDER_522[] = {
    {0, KEEP, 18},   {800, KEEP, 12},  {1000, KEEP, 10}, {1100, KEEP, 8},   {1200, KEEP, 6},  {1300, KEEP, 3},
    {1400, KEEP, 1}, {9000, KEEP, -1}, {10000, KEEP, -2}, {12000, KEEP, -4}, {13000, KEEP, -6},
};

// Negative y: it enters moving up at -22 and slows to -1 by 2800 ms.
constexpr VelocityStep INTRO_510[] = {
    {0, KEEP, -22},   {2000, KEEP, -20}, {2100, KEEP, -16}, {2200, KEEP, -10}, {2300, KEEP, -8},
    {2400, KEEP, -6}, {2500, KEEP, -4},  {2600, KEEP, -3},  {2700, KEEP, -2},  {2800, KEEP, -1},
};
constexpr VelocityStep EXIT_510[] = {{9000, KEEP, -2}, {9100, KEEP, -4}};
}  // namespace

TESSARK_SCRIPT_TABLE(ActorEvents_527, "scripts.ActorEvents_527", table) {
    publish(table, {"HP", "inistep", "explo", "delay dead", "velocity", "uhel", "fire", "speed", "delay"});
}

ActorEvents_527::ActorEvents_527(int, tessark::models::Actor* actor, tessark::Engine* engine)
    : Enemy(actor, engine, ROW_527) {}

// Two sway timers run in the same steps, so the sway advances twice per 50 ms.
// The volley steps stop once the death burst has played.
void ActorEvents_527::init() {
    beginTemplate();
    startSway();
    // Two 504 escorts at centre x - 100 and centre x + 40, level with the centre.
    create(ESCORT, actor->getXCenter() - 100, actor->getYCenter());
    create(ESCORT, actor->getXCenter() + 40, actor->getYCenter());
    actor->setYVelocity(22);
    startSway();
    applySteps(GLIDE_527);
    for (const VolleyStep& step : VOLLEYS_527) {
        // step refers into VOLLEYS_527, a namespace-scope array with static storage, so the
        // reference is still valid when the timer fires.
        after(step.time, [this, &step] {
            // beginTemplate sets "_delaydead" to 1; any other value skips the whole step, its y
            // change included.
            if (_delaydead != 1) return;
            if (step.aim) aimAtShip();
            fireOpeningPair();
            // KEEP is NaN, so only isnan detects it; any comparison with KEEP is false.
            if (!std::isnan(step.y)) actor->setYVelocity(step.y);
        });
    }
    startRewardDrop();
    addDamageTable();
    addDeathWatch();
}

TESSARK_SCRIPT_TABLE(ActorEvents_522, "scripts.ActorEvents_522", table) {
    publish(table, {"HP", "explo", "delay dead", "inistep", "velocity", "fire", "delay", "speed"});
}

ActorEvents_522::ActorEvents_522(int, tessark::models::Actor* actor, tessark::Engine* engine)
    : Enemy(actor, engine, ROW_522) {}

// The leave timer is scheduled before the volleys: at 35 s it goes before a fourteenth volley.
void ActorEvents_522::init() {
    beginTemplate();
    // Every 2.5 s, three rings 300 ms apart, each scheduled by the one before.
    every(2500, [this] {
        ring();
        after(300, [this] {
            ring();
            after(300, [this] { ring(); });
        });
    });
    startSway(0.5);
    applySteps(LADDER_522);
    startRewardDrop();
    addDamageTable();
    addDeathWatch();
}

// Eighteen shots at 0, 20, ..., 340 degrees from the centre, each with strength 10.
void ActorEvents_522::ring() {
    for (int angle = 0; angle < 360; angle += 20) launch(RING_SHOT, actor->getXCenter(), actor->getYCenter(), angle, 10);
}

TESSARK_SCRIPT_TABLE(ActorEvents_510, "scripts.ActorEvents_510", table) {
    publish(table, {"HP", "explo", "delay dead", "inistep", "velocity", "fire", "delay", "speed", "uhel"});
}

ActorEvents_510::ActorEvents_510(int, tessark::models::Actor* actor, tessark::Engine* engine)
    : Enemy(actor, engine, ROW_510) {}

// The ladder is scheduled before the puff timer, so at 2200 ms the puffs already see -10 and stop.
void ActorEvents_510::init() {
    beginTemplate();
    startSway();
    applySteps(INTRO_510);
    for (int t : {3000, 5000, 7000}) {
        after(t, [this] {
            if (_delaydead != 1) return;
            aimAtShip();
            fireOpeningPair();
        });
    }
    // Three more pairs 200 ms after each aim, along the same "_uhel".
    for (int t : {3200, 3400, 3600, 5200, 5400, 5600, 7200, 7400, 7600}) {
        after(t, [this] {
            if (_delaydead == 1) fireOpeningPair();
        });
    }
    applySteps(EXIT_510);
    actor->setAnimation("intro");
    // Appears at half size, then grows to full size over 2 s from 100 ms on.
    actor->growTo(0.5, 0.5, 0, platform::Linear::easeNone);
    after(100, [this] { actor->growTo(1, 1, 2, platform::Linear::easeNone); });
    after(2100, [this] { actor->setAnimation("idle"); });
    every(100, [this] {
        if (actor->getYVelocity() < -12) exhaustPuff();
    });
    startRewardDrop();
    addDamageTable();
    addDeathWatch();
}

}  // namespace scripts
