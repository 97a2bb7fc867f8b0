/*
 * Three gunships built on the enemy template: 517 and 508 brake, sway and fire, while 504 brakes,
 * fires and slides off sideways. Each init runs beginTemplate first. It then schedules its
 * velocity tables, its fire timers and, for 517 and 504, the reward drop. The damage table, death
 * watch and facing come last. The rows set hit points, ramming damage 15, the reward threshold and
 * the facing.
 */
#include "scripts/enemies/Gunships.h"

#include "engine/models/actor/Actor.h"
#include "scripts/enemies/DeathRows.h"

namespace scripts {

namespace {
constexpr int AIMING_SHOT = 41;

constexpr EnemyRow ROW_517{
    .startHP = 30,
    .timeout = 15000,
    .contact = Contact::Ramming,
    .contactDamage = 15,
    .drop = {50},
    .facing = Facing::Height,
    .aimHeight = 11000,
    .death = death::combo(death::SOUND_BLAST, 7),
};
constexpr EnemyRow ROW_508{
    .startHP = 5,
    .timeout = 15000,
    .contact = Contact::Ramming,
    .contactDamage = 15,
    .facing = Facing::ShipCentre,
    .death = death::STANDARD,
};
constexpr EnemyRow ROW_504{
    .startHP = 5,
    .timeout = 15000,
    .contact = Contact::Ramming,
    .contactDamage = 15,
    .drop = {50},
    .bandLeft = 280,
    .bandRight = 720,
    .facing = Facing::ShipCentre,
    .death = death::STANDARD,
};

constexpr VelocityStep BRAKE_517[] = {
    {0, KEEP, 18},    {800, KEEP, 12},  {1000, KEEP, 10}, {1100, KEEP, 9},
    {1200, KEEP, 8},  {1300, KEEP, 7},  {1400, KEEP, 6},  {1600, KEEP, 5},
};
constexpr VelocityStep CLIMB_517[] = {
    {6000, KEEP, 4}, {6100, KEEP, 2}, {6200, KEEP, 0}, {6300, KEEP, -2}, {6400, KEEP, -4}, {6500, KEEP, -6},
};
// 508 and 504 brake alike.
constexpr VelocityStep BRAKE_TO_2[] = {
    {0, KEEP, 22},   {800, KEEP, 15},  {1000, KEEP, 10}, {1100, KEEP, 9}, {1200, KEEP, 8},
    {1300, KEEP, 7}, {1400, KEEP, 6},  {1600, KEEP, 4},  {1800, KEEP, 3}, {2000, KEEP, 2},
};
constexpr VelocityStep SINK_508[] = {{4000, KEEP, 4}, {5000, KEEP, 6}, {6000, KEEP, 8}};

}  // namespace

TESSARK_SCRIPT_TABLE(ActorEvents_517, "scripts.ActorEvents_517", table) {
    publish(table, {"HP", "explo", "delay dead", "inistep", "velocity", "fire", "delay"});
}

ActorEvents_517::ActorEvents_517(int, tessark::models::Actor* actor, tessark::Engine* engine)
    : Enemy(actor, engine, ROW_517) {}

void ActorEvents_517::init() {
    beginTemplate();
    // Only the time-0 step (y 18) is applied before the sway timer starts; the later brake steps
    // are scheduled after it.
    applySteps(std::span(BRAKE_517).first(1));
    startSway();
    applySteps(std::span(BRAKE_517).subspan(1));
    // Every 1700 ms, a burst of three pairs 200, 300 and 400 ms into the cycle.
    every(1700, [this] {
        for (int t : {200, 300, 400}) after(t, [this] { firePairAlongHeading(); });
    });
    // From 6000 ms the y velocity falls by 2 per 100 ms, from 4 to -6, so the gunship climbs back
    // out.
    applySteps(CLIMB_517);
    startRewardDrop();
    addDamageTable();
    addDeathWatch();
    addFacing();
}

TESSARK_SCRIPT_TABLE(ActorEvents_508, "scripts.ActorEvents_508", table) {
    publish(table, {"HP", "explo", "delay dead", "inistep", "velocity", "fire", "delay", "rng"});
}

ActorEvents_508::ActorEvents_508(int, tessark::models::Actor* actor, tessark::Engine* engine)
    : Enemy(actor, engine, ROW_508) {}

// The 2000 ms velocity step is scheduled before the 2000 ms shot, so it runs first.
void ActorEvents_508::init() {
    beginTemplate();
    applySteps(std::span(BRAKE_TO_2).first(1));
    startSway();
    applySteps(std::span(BRAKE_TO_2).subspan(1));
    // Three aiming shots at 2, 2.5 and 3 s; 508 starts no reward drop.
    for (int t : {2000, 2500, 3000}) after(t, [this] { createAtCentre(AIMING_SHOT); });
    // Once braked it sinks faster: y 4, 6 and 8 at 4, 5 and 6 s.
    applySteps(SINK_508);
    addDamageTable();
    addDeathWatch();
    addFacing();
}

TESSARK_SCRIPT_TABLE(ActorEvents_504, "scripts.ActorEvents_504", table) {
    publish(table, {"HP", "explo", "delay dead", "inistep", "velocity", "fire", "delay", "rng", "step"});
}

ActorEvents_504::ActorEvents_504(int, tessark::models::Actor* actor, tessark::Engine* engine)
    : Enemy(actor, engine, ROW_504) {}

// After 8 s it slides toward the side of x 512 it is on (512 itself counts as right).
void ActorEvents_504::init() {
    beginTemplate();
    applySteps(BRAKE_TO_2);
    for (int t : {3000, 5000, 7000}) after(t, [this] { createAtCentre(AIMING_SHOT); });
    // For example, a centre at 400 gives -2 here and -4 half a second later; a centre at 600 gives
    // 2, then 4.
    after(8000, [this] { actor->setXVelocity(actor->getXCenter() < 512 ? -2 : 2); });
    // Doubles the speed while keeping the sign set at 8000 ms.
    after(8500, [this] { actor->setXVelocity(actor->getXVelocity() < 0 ? -4 : 4); });
    startRewardDrop();
    addDamageTable();
    addDeathWatch();
    addFacing();
    addBandCheck();
}

}  // namespace scripts
