/*
 * Mini-boss 748 grows from half size over 4 s, turned round, and sways every 100 ms. It starts
 * climbing at 32 and brakes through ENTRY to a stop by 2800 ms, then EXIT climbs again from 10000
 * ms. At 2000, 4000, 6000 and 7000 ms it starts both widening fans together. Each fan is counted
 * in its own attribute, _count2 for the left and _count3 for the right, and _force 30 is passed to
 * both.
 */
#include "engine/models/actor/Actor.h"
#include "scripts/minibosses/MiniBossRows.h"
#include "scripts/minibosses/MiniBosses.h"
#include "scripts/minibosses/WideningFan.h"

namespace scripts::minibosses {

namespace {
constexpr int SHOT = 416;
constexpr int WIDE_SHOT = 408;
constexpr LadderStep ENTRY[] = {
    {500, -30},  {600, -28},  {700, -26},  {800, -24},  {900, -22},  {1000, -20}, {1100, -18}, {1200, -16},
    {1300, -15}, {1400, -14}, {1500, -13}, {1600, -12}, {1700, -11}, {1800, -10}, {1900, -9},  {2000, -8},
    {2100, -7},  {2200, -6},  {2300, -5},  {2400, -4},  {2500, -3},  {2600, -2},  {2700, -1},  {2800, 0},
    // Due with the -8 step and after it: the mini-boss stands still until 2100 ms.
    {2000, 0, "Animation 0"},
};
constexpr LadderStep EXIT[] = {{10000, -2}, {10100, -4}, {10200, -6}, {10300, -8}};
constexpr int FAN_TRIGGERS[] = {2000, 4000, 6000, 7000};
// The left fan sweeps from up-left down to straight down; the right one mirrors it.
constexpr WideningFan LEFT_FAN{
    -45, {SHOT, 230}, {{{SHOT, 205}, {SHOT, 190}, {SHOT, 170}, {SHOT, 135}, {WIDE_SHOT, 90}}}, 10, 100};
constexpr WideningFan RIGHT_FAN{
    15, {SHOT, 310}, {{{SHOT, 335}, {SHOT, 350}, {SHOT, 10}, {SHOT, 45}, {WIDE_SHOT, 85}}}, 10, 100};
constexpr double EXHAUST_SPEED = -10;  // puffs while climbing faster than this
}  // namespace

TESSARK_SCRIPT_TABLE(ActorEvents_748, "scripts.ActorEvents_748", table) {
    publish(table, {"HP", "explo", "velocity", "fire", "delay dead", "delay", "speed", "uhel", "uhel2", "phase",
                    "inistep", "force", "count2", "count3"});
    table.event("Phase6b", &ActorEvents_748::_customEvent_Phase6b)
        .event("Phase6", &ActorEvents_748::_customEvent_Phase6)
        .event("vjejir", &ActorEvents_748::_customEvent_vjejir);
}

ActorEvents_748::ActorEvents_748(int, tessark::models::Actor* actor, tessark::Engine* engine)
    : MiniBoss(actor, engine, ROW_748) {}

void ActorEvents_748::init() {
    beginTemplate();
    set(_force, "_force", 30);
    growFrom(0.5, 1, 4, platform::Quad::easeInOut);
    actor->setAnimation("unit");
    turnAround();
    every(100, [this] { swayStep(); });
    actor->setYVelocity(-32);
    // Both ladders are registered at init, so all their times count from spawn.
    applyLadder(ENTRY);
    applyLadder(EXIT);
    startRewardDrop();
    every(50, [this] {
        // Puffs run from the -32 start until the -10 step at 1800 ms, since -10 is not below -10;
        // EXIT reaches only -8, so they do not resume.
        if (actor->getYVelocity() < EXHAUST_SPEED) puffPair(-60, -30, 0, 30);
    });
    for (int t : FAN_TRIGGERS) {
        // Phase6 and Phase6b run in the same tick, so the two fans start together.
        after(t, [this] {
            _customEvent_Phase6();
            _customEvent_Phase6b();
        });
    }
    addDamageAndDeath();
}

void ActorEvents_748::_customEvent_Phase6() { startWideningFan(self(), _count2, "_count2", _force, LEFT_FAN); }

void ActorEvents_748::_customEvent_Phase6b() { startWideningFan(self(), _count3, "_count3", _force, RIGHT_FAN); }

}  // namespace scripts::minibosses
