/*
 * Drives the three wingman types from one table: each type ID selects a WingmanRow whose numbers
 * and switches shape the shared Wingman script. init sets the row's creation attribute, starts
 * following, then registers timers and per-update rules, and each rule runs only while the script
 * is enabled. The timers rearm the gun every 200 ms, break formation at 10 s (a dive starts 100 ms
 * later) and recycle the actor at 14 s. _follow is shared state: formation and keepInBand act only
 * while it is 1, and breakOff sets it to 0.
 */
#include "scripts/weapons/Wingman.h"

#include <array>

#include "engine/models/actor/Actor.h"
#include "scripts/shots/RowScript.h"
#include "scripts/weapons/Escort.h"

namespace scripts {

using tessark::behavior::Script;
using tessark::behavior::TimedTask;
using runtime::Value;

namespace {

// Field order follows WingmanRow. For 534 the band is -71..-69 from "x of ship", the rest points
// are -70, -71 and -69, the edge is 320 on the left side, and there is no volley and no shield.
// 448 differs only in an edge of 285 and its own torpedo volley. 450 is on the right, is kept at x
// ≤ 690, and has the shield.
constexpr std::array<WingmanRow, 3> ROWS{{
    {534, "wtcd", -71, -69, {-70, -71, -69}, Script::BACK, 320, false, false, false},
    {448, "wtcd", -71, -69, {-70, -71, -69}, Script::BACK, 285, false, true, false},
    {450, "sccd", 58, 57, {57, 58, 56}, Script::MIDDLE, 690, true, false, true},
}};

// Periods and delays are in milliseconds; the speeds are passed to setXVelocity and setYVelocity.
constexpr double REARM_MS = 200;
constexpr double VOLLEY_MS = 1500;
constexpr double BREAK_OFF_MS = 10000;
constexpr double DIVE_DELAY_MS = 100;
constexpr double END_MS = 14000;
constexpr double REGENERATION_MS = 100;
constexpr double GLOW_MS = 1000;
constexpr double FORMATION_SPEED = 15;
constexpr double CLIMB_SPEED = 14;
constexpr double DIVE_SPEED = 8;

// Binds the six named attributes to their fields for both left wingmen; 450 registers only the
// first four.
template <class S>
void leftWingman(tessark::behavior::ScriptBuilder<S>& table) {
    table.attr("follow", &Wingman::_follow)
        .attr("gun cd", &Wingman::_guncd)
        .attr("speed", &Wingman::_speed)
        .attr("laser cd", &Wingman::_lasercd)
        .attr("Levy nebo pravy", &Wingman::_Levynebopravy)
        .attr("Torpedo reload", &Wingman::_Torpedoreload);
}

}  // namespace

const WingmanRow* wingmanRow(int typeID) { return findRow(ROWS, typeID); }

TESSARK_SCRIPT_TABLE(ActorEvents_534, "scripts.ActorEvents_534", table) { leftWingman(table); }
TESSARK_SCRIPT_TABLE(ActorEvents_448, "scripts.ActorEvents_448", table) { leftWingman(table); }
TESSARK_SCRIPT_TABLE(ActorEvents_450, "scripts.ActorEvents_450", table) {
    table.attr("follow", &Wingman::_follow)
        .attr("gun cd", &Wingman::_guncd)
        .attr("speed", &Wingman::_speed)
        .attr("laser cd", &Wingman::_lasercd);
}

Wingman::Wingman(const WingmanRow& row, tessark::models::Actor* actor, tessark::Engine* engine)
    : ActorScript(0, actor, engine), row_(row) {}

void Wingman::init() {
    // Each listener and timer closure holds its own copy of this shared pointer, so the script is
    // owned by those callbacks.
    auto self = std::static_pointer_cast<Wingman>(shared_from_this());
    setGameAttribute(row_.creationAttribute, Value(30));
    _follow = 1;
    propertyChanged("_follow", _follow);
    actor->makeAlwaysSimulate();
    _speed = 15;
    propertyChanged("_speed", _speed);
    registerTimers(self);

    // Wraps a member rule in an update listener that skips it while the script is disabled; self
    // is taken by reference only for the length of init, and each listener copies it.
    auto listen = [this, &self](void (Wingman::*rule)()) {
        addWhenUpdatedListener(nullptr, [self, rule](double, auto&) {
            if (self->enabled()) (self.get()->*rule)();
        });
    };
    listen(&Wingman::formation);
    // The shield wingman registers gun before keepInBand; the others register it after.
    if (row_.shield) {
        listen(&Wingman::gun);
        listen(&Wingman::keepInBand);
    } else {
        listen(&Wingman::keepInBand);
        listen(&Wingman::gun);
    }
    listen(&Wingman::torpedo);
    listen(&Wingman::animate);
    listen(&Wingman::edgeLimit);
}

void Wingman::registerTimers(const Self& self) {
    // Every timer is bound to the actor.
    runPeriodically(REARM_MS, [self](TimedTask&) {
        self->_guncd = 1;
        self->propertyChanged("_guncd", self->_guncd);
    }, actor);
    // Only 448 has a volley: a torpedo every 1.5 s on the BACK layer, at the centre x shifted by
    // -12..12.
    if (row_.torpedoVolley)
        runPeriodically(VOLLEY_MS, [self](TimedTask&) {
            auto* a = self->actor;
            self->createRecycledActor(getActorType(TORPEDO), a->getXCenter() + randomInt(-12, 12), a->getYCenter(),
                                      BACK);
        }, actor);
    runLater(BREAK_OFF_MS, [self](TimedTask&) { self->breakOff(self); }, actor);
    runLater(END_MS, [self](TimedTask&) { self->recycleActor(self->actor); }, actor);
    // Shield regeneration and the glow are registered only for 450.
    if (!row_.shield) return;
    runPeriodically(REGENERATION_MS, [self](TimedTask&) { self->regenerateShield(); }, actor);
    runPeriodically(GLOW_MS, [self](TimedTask&) {
        if (self->getGameAttribute("Shield") < Value(100))
            self->createRecycledActor(getActorType(SHIELD_GLOW), self->actor->getX(), self->actor->getY(), FRONT);
    }, actor);
}

// Swings about its place beside the ship: a speed is zeroed only exactly on a rest point.
void Wingman::formation() {
    // Example for row 534 with the ship at x = 100: x = 28 (below 29) moves right at 15, x = 32
    // (above 31) moves left, and x = 29, 30 or 31 stops. Vertically the wingman is held 37..39
    // below the ship at speed 14.
    if (_follow != 1) return;
    double x = actor->getX(), y = actor->getY();
    double shipX = gameNumber(*this, "x of ship"), shipY = gameNumber(*this, "y of ship");
    if (x < shipX + row_.pushRightBelow) actor->setXVelocity(FORMATION_SPEED);
    if (x > shipX + row_.pushLeftAbove) actor->setXVelocity(-FORMATION_SPEED);
    for (double rest : row_.rest)
        if (x == shipX + rest) actor->setXVelocity(0);
    if (y > shipY + 39) actor->setYVelocity(-CLIMB_SPEED);
    if (y < shipY + 37) actor->setYVelocity(CLIMB_SPEED);
    for (double rest : {39, 38, 37})
        if (y == shipY + rest) actor->setYVelocity(0);
}

void Wingman::keepInBand() {
    if (_follow != 1) return;
    // The shield wingman also publishes its centre as "wingman X" and "wingman Y".
    keepEscortInBand(*this, actor);
    if (row_.shield) {
        setGameAttribute("wingman X", Value(actor->getXCenter()));
        setGameAttribute("wingman Y", Value(actor->getYCenter()));
    }
}

// Only "action2" ("autofire" 1) fires the gun.
void Wingman::gun() {
    // Clearing _guncd means the next shot waits for the 200 ms rearm timer.
    if (!(getGameAttribute("autofire") == Value(1)) || _guncd != 1) return;
    createRecycledActor(getActorType(SHOT), actor->getXCenter() + randomInt(-21, 7), actor->getY(), MIDDLE);
    _guncd = 0;
    propertyChanged("_guncd", _guncd);
}

void Wingman::torpedo() {
    // Launches one torpedo on each update while "action1" is held and either bay flag is 1;
    // nothing in this method lowers those flags.
    if (!isKeyPressed("action1")) return;
    if (getGameAttribute("L torp CD") == Value(1) || getGameAttribute("R torp CD") == Value(1))
        createRecycledActor(getActorType(TORPEDO), actor->getXCenter(), actor->getYCenter(), row_.torpedoLayer);
}

void Wingman::animate() {
    double v = actor->getXVelocity();
    // The three sign tests are exclusive, so exactly one animation is set per update.
    if (v == 0) actor->setAnimation("idle");
    if (v < 0) actor->setAnimation("leva");
    if (v > 0) actor->setAnimation("prava");
}

void Wingman::edgeLimit() {
    double x = actor->getX();
    // On the left (534, edge 320) an x below the edge is raised to it; on the right (450, edge
    // 690) an x above it is lowered to it.
    if (row_.rightSide ? x > row_.edge : x < row_.edge) actor->setX(row_.edge);
}

void Wingman::breakOff(const Self& self) {
    // Stops formation and band keeping; the x velocity keeps its last value while the dive sets y
    // to 8 after 100 ms.
    _follow = 0;
    propertyChanged("_follow", _follow);
    runLater(DIVE_DELAY_MS, [self](TimedTask&) { self->actor->setYVelocity(DIVE_SPEED); }, actor);
}

// Adds 1 whenever the shield is below 100, so 99.5 becomes 100.5.
void Wingman::regenerateShield() {
    Value shield = getGameAttribute("Shield");
    if (shield < Value(100)) setGameAttribute("Shield", Value(asNumber(shield) + 1));
}

}  // namespace scripts
