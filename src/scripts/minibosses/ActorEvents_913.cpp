/*
 * Mini-boss 913 sways, falls at 20 and brakes to a slow 4 by 1200 ms, never stopping. At each
 * AIMED_BURSTS time it fires two aimed bursts together: small shots through aim and large ones
 * through aim2, each with its own speed attribute. At 4000, 8000 and 12000 ms, "flower" sprays
 * twin three-way fans of large shots.
 */
#include "engine/models/actor/Actor.h"
#include "scripts/bosses/ShotLaunch.h"
#include "scripts/minibosses/MiniBossRows.h"
#include "scripts/minibosses/MiniBosses.h"

namespace scripts::minibosses {

namespace {
constexpr int SHOT = 416;
constexpr int LARGE_SHOT = 902;

constexpr VelocityStep ENTRY[] = {
    {0, KEEP, 20},   {500, KEEP, 18}, {600, KEEP, 16},  {700, KEEP, 14},  {800, KEEP, 12},
    {900, KEEP, 10}, {1000, KEEP, 8}, {1100, KEEP, 6},  {1200, KEEP, 4},
};
constexpr int AIMED_BURSTS[] = {2000, 3000, 6000, 7000, 10000, 11000};
constexpr int SPRAYS[] = {4000, 8000, 12000};
constexpr int SALVO_DELAYS[] = {100, 200, 300, 400, 500};
// The right angles mirror the left about the vertical: 180 - 225 = -45, which is 315.
constexpr double SPRAY_LEFT[] = {225, 190, 100};
constexpr double SPRAY_RIGHT[] = {315, 350, 80};
constexpr int SPRAY_SALVOS = 20;
}  // namespace

TESSARK_SCRIPT_TABLE(ActorEvents_913, "scripts.ActorEvents_913", table) {
    publish(table, {"HP", "explo", "velocity", "fire", "delay dead", "delay", "speed", "uhel", "uhel2", "phase",
                    "inistep", "force", "force2", "count"});
    table.event("flower", &ActorEvents_913::_customEvent_flower)
        .event("aim2", &ActorEvents_913::_customEvent_aim2)
        .event("aim", &ActorEvents_913::_customEvent_aim);
}

ActorEvents_913::ActorEvents_913(int, tessark::models::Actor* actor, tessark::Engine* engine)
    : MiniBoss(actor, engine, ROW_913) {}

void ActorEvents_913::init() {
    beginTemplate();
    startSway(0.5);
    applySteps(ENTRY);
    for (int t : AIMED_BURSTS) {
        after(t, [this] {
            _customEvent_aim();
            _customEvent_aim2();
        });
    }
    for (int t : SPRAYS) after(t, [this] { _customEvent_flower(); });
    startRewardDrop();
    addDamageAndDeath();
}

void ActorEvents_913::aimedBurst(int type, double& force, const char* forceName, double dxLeft, double dxRight) {
    set(force, forceName, 20);
    // The lambda holds force by reference so each salvo raises the member, not a copy; every salvo
    // re-aims first.
    auto salvo = [this, type, &force, forceName, dxLeft, dxRight] {
        aimAtShip();
        launch(type, actor->getXCenter() + dxLeft, actor->getYCenter(), _uhel, force);
        launch(type, actor->getXCenter() + dxRight, actor->getYCenter(), _uhel, force);
        set(force, forceName, force + 2);
    };
    salvo();
    // Six salvos, at 0 ms and at 100 to 500 ms, at speeds 20, 22, 24, 26, 28 and 30.
    for (int t : SALVO_DELAYS) after(t, salvo);
}

void ActorEvents_913::_customEvent_aim() { aimedBurst(SHOT, _force, "_force", -15, 0); }

void ActorEvents_913::_customEvent_aim2() { aimedBurst(LARGE_SHOT, _force2, "_force2", -35, 20); }

void ActorEvents_913::_customEvent_flower() {
    set(_count, "_count", 0);
    runPeriodically(
        100,
        [keep = self(), this](tessark::behavior::TimedTask& task) {
            bosses::launchFan(*this, LARGE_SHOT, actor->getXCenter() - 35, actor->getYCenter(), SPRAY_LEFT, 30);
            bosses::launchFan(*this, LARGE_SHOT, actor->getXCenter() + 20, actor->getYCenter(), SPRAY_RIGHT, 30);
            set(_count, "_count", _count + 1);
            // _count was reset to 0 above, so the 20th run ends the task after it fires.
            if (_count == SPRAY_SALVOS) task.repeats = false;
        },
        actor);
}

}  // namespace scripts::minibosses
