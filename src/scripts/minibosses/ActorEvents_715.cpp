#include "engine/models/actor/Actor.h"
#include "scripts/bosses/ShotLaunch.h"
#include "scripts/minibosses/MiniBossRows.h"
#include "scripts/minibosses/MiniBosses.h"

namespace scripts::minibosses {

namespace {
constexpr int GUN_SHOT = 418;
constexpr int FAN_SHOT = 408;
constexpr VelocityStep MOVES[] = {
    {3000, KEEP, 1},   {4000, KEEP, 2},   {5000, KEEP, 0},   {7000, KEEP, -0.5}, {10000, 0, -1},
    {10100, KEEP, -2}, {10200, KEEP, -4}, {10300, KEEP, -6}, {10400, KEEP, -8},  {10500, KEEP, -10},
};
constexpr double FAN[] = {135, 120, 105, 90, 75, 60, 45};
constexpr int VOLLEYS = 5;
constexpr int VOLLEY_SPACING = 100;
}  // namespace

TESSARK_SCRIPT_TABLE(ActorEvents_715, "scripts.ActorEvents_715", table) {
    publish(table, {"HP", "explo", "velocity", "fire", "delay dead", "delay", "speed", "uhel", "inistep", "force",
                    "uhel2"});
    table.event("Ph2", &ActorEvents_715::_customEvent_Ph2).event("Ph1", &ActorEvents_715::_customEvent_Ph1);
}

ActorEvents_715::ActorEvents_715(int, tessark::models::Actor* actor, tessark::Engine* engine)
    : MiniBoss(actor, engine, ROW_715) {}

void ActorEvents_715::init() {
    beginTemplate();
    growInFromTheSide(KEEP);
    applySteps(MOVES);
    startRewardDrop();
    for (int t : {2000, 4500}) after(t, [this] { _customEvent_Ph2(); });
    for (int t : {7000, 8000}) after(t, [this] { _customEvent_Ph1(); });
    addDamageAndDeath();
}

// The left gun is aimed from centre x - 30 but fires from centre x - 45; the right one
// is aimed from and fires from centre x + 15. The angles hold for the whole call.
void ActorEvents_715::_customEvent_Ph2() {
    set(_uhel, "_uhel", aimFrom(-30));
    set(_uhel2, "_uhel2", aimFrom(15));
    after(VOLLEY_SPACING, [this] { gunVolley(VOLLEYS); });
}

// Each volley schedules the next while `left` volleys remain after it.
void ActorEvents_715::gunVolley(int left) {
    launch(GUN_SHOT, actor->getXCenter() - 45, actor->getYCenter(), _uhel, _force);
    launch(GUN_SHOT, actor->getXCenter() + 15, actor->getYCenter(), _uhel2, _force);
    if (left > 1) after(VOLLEY_SPACING, [this, left] { gunVolley(left - 1); });
}

void ActorEvents_715::_customEvent_Ph1() { fanVolley(VOLLEYS); }

void ActorEvents_715::fanVolley(int left) {
    bosses::launchFan(*this, FAN_SHOT, actor->getXCenter() - 20, actor->getYCenter(), FAN, 25);
    if (left > 1) after(VOLLEY_SPACING, [this, left] { fanVolley(left - 1); });
}

}  // namespace scripts::minibosses
