/*
 * Sets up two enemies that fire three-shot aimed volleys: 787 with shot type 902 and 785 with 404.
 * Each init resets the template first, drives motion with velocity tables through applySteps and
 * schedules volleys with volleyAt. It then attaches damage handling, the death watch, the band
 * check and facing. volleyAt nests its timers, so each shot's time counts from the moment the
 * timer around it fired.
 */
#include "scripts/enemies/AimedVolleyEnemies.h"

#include "engine/models/actor/Actor.h"
#include "scripts/enemies/DeathRows.h"

namespace scripts {

namespace {
using tessark::behavior::Script;

// Like the shared combo burst, except the first entry is a multiplier coin, which spawn hands to
// dropMultiplierCoin instead of creating an actor.
constexpr Spawn MULTIPLIER_BURST[] = {
    {MULTIPLIER_COIN, From::Centre, 0, From::Centre, 0, Script::BACK},
    {death::COMBO_POPUP, From::Centre, 0, From::Centre, 0, Script::FRONT},
    death::HIT_DEBRIS_LEFT,
    {death::DEBRIS_PIECE, From::Corner, 0, From::Corner, 15, Script::BACK},
};

// The death plays sound 70 on channel 3 instead of the shared blast sound.
constexpr EnemyRow ROW_787{
    .startHP = 30,
    .timeout = 15000,
    .contact = Contact::Ramming,
    .contactDamage = 15,
    .bandLeft = 265,
    .bandRight = 695,
    .facing = Facing::ShipCentre,
    .death = {death::RANDOM_SPIN, 70, 3, MULTIPLIER_BURST, death::COMBO_LATE},
};
constexpr EnemyRow ROW_785{
    .startHP = 20,
    .timeout = 15000,
    .contact = Contact::Ramming,
    .contactDamage = 15,
    .bandLeft = 265,
    .bandRight = 730,
    .facing = Facing::ShipCentre,
    .death = death::combo(death::SOUND_BLAST, 8),
};

// From the left; the right entry negates x.
constexpr VelocityStep SWEEP[] = {
    {0, 20},    {100, 18},  {200, 16},  {300, 15},  {400, 14},  {500, 13},  {600, 12},
    {700, 11},  {800, 10},  {900, 9},   {1000, 8},  {1100, 7},  {1200, 6},  {1300, 5},
    {1400, 4},  {1500, 3},  {1600, 2},  {7500, KEEP, 2}, {7600, KEEP, 4}, {7700, KEEP, 6}, {7800, KEEP, 8},
};
// The step at time 0 sets y 32 at once. The dive brakes by 2 every 100 ms from 500 ms down to a
// hover at 1.9 s, then sinks again from 3.5 s.
constexpr VelocityStep DIVE_785[] = {
    {0, KEEP, 32},    {500, KEEP, 28},  {600, KEEP, 26},  {700, KEEP, 24},  {800, KEEP, 22},  {900, KEEP, 20},
    {1000, KEEP, 18}, {1100, KEEP, 16}, {1200, KEEP, 14}, {1300, KEEP, 12}, {1400, KEEP, 10}, {1500, KEEP, 8},
    {1600, KEEP, 6},  {1700, KEEP, 4},  {1800, KEEP, 2},  {1900, KEEP, 0},  {3500, KEEP, 2},  {3600, KEEP, 4},
    {3700, KEEP, 6},  {3800, KEEP, 8},  {3900, KEEP, 10}, {4000, KEEP, 12},
};
}  // namespace

// The aim at `time`; the first shot 100 ms later starts the other two.
void AimedVolleyEnemy::volleyAt(int time) {
    after(time, [this] {
        aimAtShip();
        after(100, [this] {
            fireVolleyShot();
            // These times count from the first shot. A volley at 500 therefore aims at 500 and
            // fires at 600, 700 and 800 ms.
            for (int t : {100, 200}) after(t, [this] { fireVolleyShot(); });
        });
    });
}

void AimedVolleyEnemy::fireVolleyShot() { launch(shot_, actor->getXCenter(), actor->getYCenter(), _uhel, 30); }

TESSARK_SCRIPT_TABLE(ActorEvents_787, "scripts.ActorEvents_787", table) {
    publish(table, {"HP", "explo", "delay dead", "uhel", "velocity", "fire", "speed", "delay"});
}

ActorEvents_787::ActorEvents_787(int, tessark::models::Actor* actor, tessark::Engine* engine)
    : AimedVolleyEnemy(actor, engine, ROW_787, 902) {}

// Placed with x from 300 to 655 it never moves.
void ActorEvents_787::init() {
    beginTemplate();
    double x = actor->getX();
    // SWEEP's first step applies at once: x velocity 20 from the left and -20 from the right,
    // braking to a drift of 2 by 1.6 s.
    if (x < 300) applySteps(SWEEP, 1);
    if (x > 655) applySteps(SWEEP, -1);
    for (int t : {500, 2300, 6000, 7500}) volleyAt(t);
    addDamageTable();
    addDeathWatch();
    addBandCheck();
    addFacing();
}

TESSARK_SCRIPT_TABLE(ActorEvents_785, "scripts.ActorEvents_785", table) {
    publish(table, {"HP", "explo", "delay dead", "uhel", "velocity", "fire", "speed", "delay"});
}

ActorEvents_785::ActorEvents_785(int, tessark::models::Actor* actor, tessark::Engine* engine)
    : AimedVolleyEnemy(actor, engine, ROW_785, 404) {}

void ActorEvents_785::init() {
    beginTemplate();
    applySteps(DIVE_785);
    for (int t : {500, 2300, 3800}) volleyAt(t);
    double cx = actor->getXCenter();
    if (cx > 512) actor->setXVelocity(-2);
    if (cx < 512) actor->setXVelocity(2);
    addDamageTable();
    addDeathWatch();
    addBandCheck();
    addFacing();
}

}  // namespace scripts
