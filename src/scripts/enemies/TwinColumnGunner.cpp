/*
 * Enemy 779, with 15 hit points, falls at 20, brakes in steps of 2, and at 1500 and 3000 ms fires
 * the "blue" columns. The "aim" event is published in the table and init never calls it. It stores
 * one angle toward the game's "x center" and "y center" and fires three shots along that angle.
 */
#include "scripts/enemies/TwinColumnGunner.h"

#include <cmath>

#include "engine/models/actor/Actor.h"
#include "scripts/enemies/DeathRows.h"

namespace scripts {

namespace {
constexpr EnemyRow ROW{
    .startHP = 15,
    .timeout = 15000,
    .bandLeft = 265,
    .bandRight = 695,
    .death = death::combo(death::SOUND_BLAST, 8),
};
}  // namespace

TESSARK_SCRIPT_TABLE(ActorEvents_779, "scripts.ActorEvents_779", table) {
    publish(table, {"HP", "explo", "delay dead", "uhel", "velocity", "fire", "delay"});
    table.event("blue", &ActorEvents_779::_customEvent_blue)
        .event("aim", &ActorEvents_779::_customEvent_aim);
}

ActorEvents_779::ActorEvents_779(int, tessark::models::Actor* actor, tessark::Engine* engine)
    : Enemy(actor, engine, ROW) {}

// The brake starts at 500 ms and steps from 18 at 1000 ms to 10 at 1400 ms.
void ActorEvents_779::init() {
    beginTemplate();
    actor->setYVelocity(20);
    after(500, [this] {
        double v = 18;
        for (int t : {500, 600, 700, 800, 900}) {
            // v is captured by value so each timer keeps its own speed: 18, 16, 14, 12, 10.
            after(t, [this, v] { actor->setYVelocity(v); });
            v -= 2;
        }
    });
    for (int t : {1500, 3000}) after(t, [this] { _customEvent_blue(); });
    addDamageTable();
    addDeathWatch();
    addBandCheck();
}

void ActorEvents_779::columnPair(double left, double right) {
    // x is offset from the left edge, not the centre; both shots go at 90 degrees, speed 35.
    for (double dx : {left, right}) launch(902, actor->getX() + dx, actor->getYCenter(), 90, 35);
}

void ActorEvents_779::_customEvent_blue() {
    columnPair(-10, 43);
    for (int t : {100, 200, 300}) after(t, [this] { columnPair(-10, 43); });
    after(500, [this] {
        columnPair(-25, 68);
        for (int t : {100, 200, 300}) after(t, [this] { columnPair(-25, 68); });
    });
}

void ActorEvents_779::_customEvent_aim() {
    double dx = gameNumber(*this, "x center") - actor->getXCenter();
    double dy = gameNumber(*this, "y center") - actor->getYCenter();
    set(_uhel, "_uhel", std::atan2(dy, dx) * 57.29577951308402);
    after(100, [this] { aimedShot(2); });
}

// Each shot starts the next one 100 ms later while `left` more remain.
void ActorEvents_779::aimedShot(int left) {
    launch(416, actor->getX() + 15, actor->getYCenter(), _uhel, 35);
    // aimedShot(2) fires, then 1, then 0, which stops the chain: three shots at 100, 200 and 300
    // ms after the aim.
    if (left > 0) after(100, [this, left] { aimedShot(left - 1); });
}

}  // namespace scripts
