/*
 * Sets up two enemies, 542 and 540, from rows with their own death bursts and velocity steps. Each
 * init resets the template state, schedules movement and fire through after and every, then
 * attaches damage handling and the death watch.
 */
#include "scripts/enemies/DivingPairGunner.h"

#include "engine/models/actor/Actor.h"
#include "scripts/enemies/DeathRows.h"

namespace scripts {

namespace {
using death::SMALL_EXPLOSION_20;
using death::SMALL_EXPLOSION_50;
using tessark::behavior::Script;

constexpr Spawn BURST_542[] = {
    death::COIN_AT_CENTRE,
    {death::COMBO_POPUP, From::Centre, 0, From::Centre, 0, Script::FRONT},
    death::HIT_DEBRIS_LEFT,
    {death::DEBRIS_PIECE, From::Corner, 0, From::Corner, 0, Script::BACK},
};
// The same two small explosions as the shared combo death, in the other order.
constexpr Spawn LATE_100_542[] = {SMALL_EXPLOSION_50, SMALL_EXPLOSION_20};
constexpr LateStep LATE_542[] = {{100, LATE_100_542}, {200, death::STANDARD_LATE_200, true}};

constexpr EnemyRow ROW_542{
    .startHP = 30,
    .timeout = 15000,
    .contact = Contact::Ramming,
    .contactDamage = 15,
    .drop = {50, 0, Coin::Multiplier},
    .death = {death::RANDOM_SPIN, death::SOUND_BLAST, 8, BURST_542, LATE_542},
};
constexpr EnemyRow ROW_540{
    .startHP = 5,
    .timeout = 15000,
    .contact = Contact::Ramming,
    .contactDamage = 15,
    .facing = Facing::ShipCentre,
    .death = death::STANDARD,
};
constexpr VelocityStep BRAKE_540[] = {
    {0, KEEP, 22}, {800, KEEP, 15}, {1000, KEEP, 10}, {1100, KEEP, 9}, {1200, KEEP, 8}, {1300, KEEP, 7}, {1400, KEEP, 6},
};
}  // namespace

TESSARK_SCRIPT_TABLE(ActorEvents_542, "scripts.ActorEvents_542", table) {
    publish(table, {"HP", "explo", "delay dead", "inistep", "velocity", "fire", "delay"});
}

ActorEvents_542::ActorEvents_542(int, tessark::models::Actor* actor, tessark::Engine* engine)
    : Enemy(actor, engine, ROW_542) {}

// The heading is taken once, toward (ship's centre x, 11000); the push and the pairs follow it.
void ActorEvents_542::init() {
    beginTemplate();
    // 542 adds no facing updater, so this angle stays fixed, and the impulse and all the pairs
    // follow it.
    faceToward(gameNumber(*this, "x center"), 11000);
    actor->setYVelocity(10);
    after(800, [this] { actor->applyImpulseInDirection(headingDegrees(), 8); });
    every(1500, [this] {
        // Each 1.5 s period fires three pairs, at 100, 300 and 500 ms into the period.
        for (int t : {100, 300, 500}) after(t, [this] { firePairAlongHeading(); });
    });
    startRewardDrop();
    addDamageTable();
    addDeathWatch();
}

TESSARK_SCRIPT_TABLE(ActorEvents_540, "scripts.ActorEvents_540", table) {
    publish(table, {"HP", "explo", "velocity", "delay dead", "fire", "delay"});
}

ActorEvents_540::ActorEvents_540(int, tessark::models::Actor* actor, tessark::Engine* engine)
    : Enemy(actor, engine, ROW_540) {}

void ActorEvents_540::init() {
    beginTemplate();
    // Only the first step, y 22, is applied before the sway starts; the remaining steps are timers
    // from 800 ms on.
    applySteps(std::span(BRAKE_540).first(1));
    startSway();
    applySteps(std::span(BRAKE_540).subspan(1));
    // The shots come only at 2, 3 and 4 s, when the y speed has settled at 6.
    for (int t : {2000, 3000, 4000}) after(t, [this] { createAtCentre(41); });
    addDamageTable();
    addDeathWatch();
    addFacing();
}

}  // namespace scripts
