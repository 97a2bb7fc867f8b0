/*
 * Mini-boss 793 sways, falls at 20, brakes to a stop and climbs from 8000 ms. Twice it fires three
 * seven-shot heavy fans 300 ms apart. At 4000 and 8000 ms it aims at the ship and fires five twin
 * shots 100 ms apart.
 */
#include "engine/models/actor/Actor.h"
#include "scripts/bosses/ShotLaunch.h"
#include "scripts/minibosses/MiniBossRows.h"
#include "scripts/minibosses/MiniBosses.h"

namespace scripts::minibosses {

namespace {
constexpr int HEAVY_SHOT = 795;
constexpr int SHOT = 416;
// Registered by the braking timer at 500 ms, so counted from then.
constexpr VelocityStep BRAKING[] = {
    {500, KEEP, 18}, {600, KEEP, 16}, {700, KEEP, 14},  {800, KEEP, 12},  {900, KEEP, 10}, {1000, KEEP, 8},
    {1100, KEEP, 6}, {1200, KEEP, 4}, {1300, KEEP, 2},  {1400, KEEP, 1},  {1500, KEEP, 0},
};
constexpr VelocityStep CLIMB[] = {{8000, KEEP, -1}, {8100, KEEP, -2}, {8200, KEEP, -4}, {8300, KEEP, -6}};
constexpr double HEAVY_FAN[] = {90, 110, 70, 130, 50, 150, 30};
constexpr int FAN_DELAYS[] = {2000, 2300, 2600};
constexpr int PAIR_DELAYS[] = {100, 200, 300, 400, 500};
}  // namespace

TESSARK_SCRIPT_TABLE(ActorEvents_793, "scripts.ActorEvents_793", table) {
    publish(table, {"HP", "explo", "velocity", "fire", "delay dead", "delay", "speed", "uhel", "uhel2", "phase",
                    "inistep"});
}

ActorEvents_793::ActorEvents_793(int, tessark::models::Actor* actor, tessark::Engine* engine)
    : MiniBoss(actor, engine, ROW_793) {}

// Each pattern timer registers its own steps when it falls due, so they count from it.
void ActorEvents_793::init() {
    beginTemplate();
    startSway(0.5);
    actor->setYVelocity(20);
    // Counted from 500 ms, the braking lands at 1000 ms (18) through 2000 ms (0).
    after(500, [this] { applySteps(BRAKING); });
    // CLIMB is registered at init, so it starts 8000 ms after spawn.
    applySteps(CLIMB);
    auto heavyFans = [this] {
        for (int t : FAN_DELAYS) {
            after(t, [this] {
                bosses::launchFan(*this, HEAVY_SHOT, actor->getXCenter(), actor->getYCenter(), HEAVY_FAN, 20);
            });
        }
    };
    // Fans go off at 2010, 2310 and 2610 ms, then at 6000, 6300 and 6600 ms.
    after(10, heavyFans);
    after(4000, heavyFans);
    auto aimedPairs = [this] {
        aimAtShip();
        for (int t : PAIR_DELAYS) {
            after(t, [this] {
                // Each pair fires from centre x - 15 and from centre x, along the _uhel it finds
                // at that moment.
                launch(SHOT, actor->getXCenter() - 15, actor->getYCenter(), _uhel, 35);
                launch(SHOT, actor->getXCenter(), actor->getYCenter(), _uhel, 35);
            });
        }
    };
    after(4000, aimedPairs);
    after(8000, aimedPairs);
    startRewardDrop();
    addDamageAndDeath();
}

}  // namespace scripts::minibosses
