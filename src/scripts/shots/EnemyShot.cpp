/*
 * Drives every enemy projectile type from one table row. enemyShotRow finds the row for an actor
 * type, and each per-type script passes it to EnemyShot. init reads the row once to start the
 * launch, the grow-in, the spin and the extra timers. It then registers a collision listener, plus
 * a per-step listener only for rows that need one. Collisions walk the ship-hit, absorber, graze
 * and torpedo rules in that order, and the step rules apply the motion turn, the side band and the
 * screen clear.
 */
#include "scripts/shots/EnemyShot.h"

#include <array>
#include <cmath>

#include "engine/models/actor/Actor.h"
#include "engine/models/actor/Collision.h"
#include "scripts/shots/RowScript.h"

namespace scripts {

using tessark::behavior::TimedTask;
using tessark::models::Actor;
using tessark::models::actor::Collision;
using runtime::Value;

namespace {

// Short names keep the table rows readable; F and M fill the spark layer column.
constexpr int F = tessark::behavior::Script::FRONT;
constexpr int M = tessark::behavior::Script::MIDDLE;
using L = ShotLaunch;
using A = ShotAbsorb;
using G = ShotGraze;
using T = ShotTurn;
using X = ShotExtra;

// clang-format off
constexpr std::array<EnemyShotRow, 14> ROWS{{
    // type  launch         speed grow  secs turn          delayed spark absorber              graze       torpedo clear  band      extra
    {404, L::ByCreator,     0,   3,    0.5, T::None,      true,   F,  A::RecycleLater,       G::Full,    true,  true,  270, 730, X::None},
    {414, L::ByCreator,     0,   2.5,  0.5, T::Once,      true,   F,  A::DebrisRecycleLater, G::Full,    true,  true,  270, 730, X::None},
    {408, L::ByCreator,     0,   2.5,  1,   T::Once,      true,   F,  A::DebrisRecycleLater, G::Full,    true,  true,  270, 730, X::None},
    {41,  L::AimAtShip,     15,  0,    0,   T::None,      true,   F,  A::DebrisRecycleLater, G::Full,    true,  true,  315, 685, X::None},
    {346, L::AlongUhel3,    14,  2,    1,   T::None,      false,  F,  A::RecycleNow,         G::NoCombo, true,  true,  315, 685, X::None},
    {398, L::Fall,          0,   0,    0,   T::None,      false,  M,  A::DebrisRecycleNow,   G::None,    false, false, 0,   0,   X::None},
    {902, L::ByCreator,     0,   2,    1,   T::Once,      true,   F,  A::DebrisRecycleLater, G::Full,    true,  true,  270, 730, X::None},
    {795, L::ByCreator,     0,   3,    2,   T::None,      true,   F,  A::RecycleLater,       G::Full,    true,  true,  315, 685, X::None},
    {418, L::ByCreator,     0,   3,    0.5, T::None,      true,   F,  A::RecycleLater,       G::Full,    true,  true,  270, 730, X::None},
    {416, L::ByCreator,     0,   3.3,  0.4, T::EveryStep, true,   F,  A::DebrisRecycleLater, G::Full,    true,  true,  270, 730, X::None},
    {420, L::AimAtShip,     20,  0,    0,   T::None,      false,  F,  A::DebrisRecycleNow,   G::Full,    true,  true,  315, 685, X::None},
    {923, L::ByCreator,     0,   2,    1,   T::Once,      true,   F,  A::DebrisRecycleLater, G::Simple,  true,  true,  270, 730, X::BurstBomb},
    {921, L::ByCreator,     0,   1.5,  1,   T::Once,      true,   F,  A::DebrisRecycleLater, G::Simple,  true,  true,  220, 705, X::DripBomb},
    {719, L::ByCreator,     0,   3.5,  2,   T::None,      false,  F,  A::RecycleNow,         G::Simple,  true,  true,  270, 730, X::Emitter},
}};
// clang-format on

constexpr double HIT_RECYCLE_MS = 50;
// Delays after init for the settle, aim and fall timers; HIT_RECYCLE_MS above is the wait used by
// recycleLater.
constexpr double SETTLE_MS = 10;
constexpr double AIM_MS = 100;
constexpr double FALL_MS = 50;

// The bombs turn ten times over 6 s.
constexpr double SPIN_DEGREES = 3600;
constexpr double SPIN_SECONDS = 6;
// The burst bomb's fan of eight, in order of creation: symmetric about straight down.
constexpr std::array<double, 8> BURST_FAN{55, 125, 65, 115, 75, 105, 85, 95};
// The burst fires at 3 s and the shot is recycled 100 ms later, so only 0.1 s of the 0.6 s shrink
// has run by then.
constexpr double BURST_MS = 3000;
constexpr double BURST_END_MS = 3100;
constexpr double BURST_SHRINK_SECONDS = 0.6;
constexpr double BURST_STRENGTH = 10;
// Run periodically, so a drip bomb drops five shots per second until it is recycled.
constexpr double DRIP_MS = 200;
constexpr double DRIP_STRENGTH = 25;
// The emitter's ring: 19 shots 20 degrees apart, so the first and the last both go right.
constexpr double SPRAY_START_MS = 2000;
// With 19 shots 10 ms apart, the last shot leaves 180 ms after the first.
constexpr double SPRAY_STEP_MS = 10;
constexpr double SPRAY_SHOTS = 19;
constexpr double SPRAY_TURN = 20;
constexpr double SPRAY_STRENGTH = 15;

// Game attribute names exactly as the game data spells them; lookups match the whole string.
const std::string SHIELD = "Shield";
const std::string HULL = "hull";
const std::string MULTIPLIER = "Multipier";
const std::string GRAZE_TIME = "Gcombtime";
const std::string GRAZE_COMBO = "grazecombo";
const std::string SCREEN_CLEAR = "killkill";
const std::string SHIP_X = "x of ship";
const std::string SHIP_Y = "y of ship";
const std::string UHEL3 = "uhel3";

}  // namespace

// Linear scan over the 14 rows. Every type declared through ONDRIC_ENEMY_SHOT needs a row here,
// because its constructor dereferences this result.
const EnemyShotRow* enemyShotRow(int typeID) { return findRow(ROWS, typeID); }

// row_ is a reference into the static ROWS table, which outlives every script.
EnemyShot::EnemyShot(const EnemyShotRow& row, Actor* actor, tessark::Engine* engine)
    : ActorScript(0, actor, engine), row_(row) {}

void EnemyShot::init() {
    // Each timer and listener captures this shared pointer, so the script stays alive while any of
    // them is pending.
    auto self = std::static_pointer_cast<EnemyShot>(shared_from_this());
    switch (row_.launch) {
        case ShotLaunch::ByCreator:
            // The creator sets the motion; this only arranges removal once the shot leaves the
            // screen.
            actor->killSelfAfterLeavingScreen();
            break;
        case ShotLaunch::AimAtShip:
            // aimAtShip reads _speed 100 ms later, so the aim uses the ship's position at that
            // moment, not at creation.
            _speed = row_.speed;
            propertyChanged("_speed", _speed);
            runLater(AIM_MS, [self](TimedTask&) { self->aimAtShip(); }, actor);
            break;
        case ShotLaunch::AlongUhel3:
            // The direction is read from "uhel3" once, at creation; type 346 then flies at speed
            // 14.
            actor->setVelocity(getGameAttributeNumber(UHEL3), row_.speed);
            actor->killSelfAfterLeavingScreen();
            break;
        case ShotLaunch::Fall:
            // No off-screen removal is set until startFall runs.
            runLater(FALL_MS, [self](TimedTask&) { self->startFall(); }, actor);
            break;
    }
    // Only the two bombs spin: 3600 degrees over 6 s is 600 degrees per second.
    if (row_.extra == ShotExtra::BurstBomb || row_.extra == ShotExtra::DripBomb)
        actor->spinBy(SPIN_DEGREES, SPIN_SECONDS, platform::Linear::easeNone);
    // The grow takes 0 s, so type 404 appears at scale 3 at once; settle later shrinks it back to
    // 1.
    if (row_.growScale > 0) actor->growTo(row_.growScale, row_.growScale, 0, platform::Linear::easeNone);
    // settle does both jobs: type 408, with turn Once and grow 2.5, faces its flight and starts
    // shrinking at 10 ms.
    if (row_.turn != ShotTurn::None || row_.growScale > 0)
        runLater(SETTLE_MS, [self](TimedTask&) { self->settle(); }, actor);
    registerExtraTimers(self);

    // One listener per kind stands for the rules of that kind, in their order.
    addCollisionListener(actor, [self](Collision* c, auto&) {
        // Only listener callbacks check enabled(); timers run regardless.
        if (self->enabled()) self->onCollision(c);
    });
    // Of the table rows, only 398 has no EveryStep turn, no band and no screen clear, so it is the
    // only type without a step listener.
    if (row_.turn == ShotTurn::EveryStep || row_.bandHigh > row_.bandLow || row_.screenClear)
        addWhenUpdatedListener(nullptr, [self](double, auto&) {
            if (self->enabled()) self->onStep();
        });
}

void EnemyShot::registerExtraTimers(const Self& self) {
    switch (row_.extra) {
        case ShotExtra::None:
            break;
        case ShotExtra::BurstBomb:
            runLater(BURST_MS, [self](TimedTask&) { self->burst(); }, actor);
            runLater(BURST_END_MS, [self](TimedTask&) { self->recycle(); }, actor);
            break;
        case ShotExtra::DripBomb:
            runPeriodically(DRIP_MS, [self](TimedTask&) { self->drip(); }, actor);
            break;
        case ShotExtra::Emitter:
            _projspeed = SPRAY_STRENGTH;
            propertyChanged("_projspeed", _projspeed);
            _uhel = 0;
            propertyChanged("_uhel", _uhel);
            runLater(SPRAY_START_MS, [self](TimedTask&) { self->startSpray(self); }, actor);
            break;
    }
}

// ---- Contacts ----

bool EnemyShot::inGroup(Actor* other, int groupID) {
    // False when the contact has no other actor.
    return other && sameAsAny(getActorGroup(groupID), other->getType(), other->getGroup());
}

void EnemyShot::onCollision(Collision* c) {
    Actor* other = c->otherActor;
    // A rule that recycles the shot ends the walk: its later rules are gone with its listeners.
    if (inGroup(other, SHIP_GROUP)) onShipHit(other);
    // A delayed ship hit only schedules the recycle, so the shot stays alive and the absorber and
    // graze rules still run on the same contact.
    if (!actor->isAlive()) return;
    if (inGroup(other, ABSORBER_GROUP)) onAbsorber();
    if (!actor->isAlive()) return;
    // Only type 398 has graze None.
    if (row_.graze != ShotGraze::None && inGroup(other, GRAZE_GROUP)) onGraze();
    if (row_.torpedoRemoval && inGroup(other, TORPEDO_GROUP)) recycle();
}

void EnemyShot::onShipHit(Actor* ship) {
    // Random offsets of −3..3 px scatter the spark around the ship's center; they are published
    // like every attribute.
    _xrng = randomInt(-3, 3);
    propertyChanged("_xrng", _xrng);
    _yrng = randomInt(-3, 3);
    propertyChanged("_yrng", _yrng);
    spawn(HIT_SPARK, ship->getXCenter() + _xrng, ship->getYCenter() + _yrng, row_.sparkLayer);
    // A full shield takes the hit; anything else (also none, or above 100) costs the hull.
    bool shieldFull = getGameAttribute(SHIELD) == Value(100);
    // Both branches write hull 0 unless the shield is full. The immediate branch writes it before
    // the recycle.
    if (row_.delayedShipHit) {
        recycleLater();
        if (!shieldFull) setGameAttribute(HULL, Value(0));
    } else {
        if (!shieldFull) setGameAttribute(HULL, Value(0));
        recycle();
    }
}

void EnemyShot::onAbsorber() {
    // Debris appears at the shot's top-left corner, on the front layer.
    if (row_.absorb == ShotAbsorb::DebrisRecycleLater || row_.absorb == ShotAbsorb::DebrisRecycleNow)
        spawn(HIT_DEBRIS, actor->getX(), actor->getY(), FRONT);
    // The Later variants wait HIT_RECYCLE_MS (50 ms); the others recycle at once.
    if (row_.absorb == ShotAbsorb::RecycleLater || row_.absorb == ShotAbsorb::DebrisRecycleLater)
        recycleLater();
    else
        recycle();
}

// Once per life: a revived shot starts with "graz" at 0 again.
void EnemyShot::onGraze() {
    if (_graz != 0) return;
    // Each first graze of a shot adds 0.2, so five grazed shots raise "Multipier" by 1.0.
    addToGameAttribute(MULTIPLIER, 0.2);
    if (row_.graze != ShotGraze::Simple) setGameAttribute(GRAZE_TIME, Value(100));
    if (row_.graze == ShotGraze::Full) addToGameAttribute(GRAZE_COMBO, 1);
    _graz = 1;
    propertyChanged("_graz", _graz);
}

// ---- Every step: motion turn, side band, screen clear ----

void EnemyShot::onStep() {
    // Only type 416 turns every step.
    if (row_.turn == ShotTurn::EveryStep) faceVelocity();
    // Band 0,0 fails this test and disables the check. With 270..730, a left x of 269 or 731
    // recycles the shot; the return stops the screen clear from recycling it a second time.
    if (row_.bandHigh > row_.bandLow) {
        double x = actor->getX();
        if (x < row_.bandLow || x > row_.bandHigh) {
            recycle();
            return;
        }
    }
    // A screen clear is in force while "killkill" equals 1. The shot then leaves an explosion at
    // its top-left corner.
    if (row_.screenClear && getGameAttribute(SCREEN_CLEAR) == Value(1)) {
        spawn(SMALL_EXPLOSION, actor->getX(), actor->getY(), FRONT);
        recycle();
    }
}

// ---- Timers ----

// 10 ms after creation, once the creator's first push is in: face the flight, shrink back.
void EnemyShot::settle() {
    // Runs 10 ms after init, once the creator has given the velocity that is faced here.
    if (row_.turn != ShotTurn::None) faceVelocity();
    if (row_.growScale > 0) actor->growTo(1, 1, row_.growSeconds, platform::Linear::easeNone);
}

// The pictures point down: a shot moving straight down keeps angle 0.
void EnemyShot::faceVelocity() { faceFlight(actor, 90); }

// Toward the point 20 px right of and 30 px below the ship's top-left corner, as it is now.
void EnemyShot::aimAtShip() {
    // Example: ship at 100,200 gives a target of 120,230. A shot centered at 120,130 gets dx 0 and
    // dy 100, so atan2 gives 90 degrees, straight down.
    double dx = (getGameAttributeNumber(SHIP_X) + 20) - actor->getXCenter();
    double dy = (getGameAttributeNumber(SHIP_Y) + 30) - actor->getYCenter();
    actor->setVelocity(std::atan2(dy, dx) * DEGREES_PER_RADIAN, _speed);
    actor->killSelfAfterLeavingScreen();
}

void EnemyShot::startFall() {
    // Falls down at 70, with a random x drift of −2..2.
    actor->setYVelocity(70);
    actor->setXVelocity(randomInt(-2, 2));
    actor->killSelfAfterLeavingScreen();
}

void EnemyShot::burst() {
    // The bomb stops and shrinks away while eight shots leave from its left x and its vertical
    // center.
    actor->growTo(0, 0, BURST_SHRINK_SECONDS, platform::Linear::easeNone);
    actor->setXVelocity(0);
    actor->setYVelocity(0);
    double x = actor->getX();
    double y = actor->getYCenter();
    // A null spawn skips that direction's impulse; the other shots still fire.
    for (double direction : BURST_FAN)
        if (Actor* shot = spawn(BURST_SHOT, x, y, FRONT)) shot->applyImpulseInDirection(direction, BURST_STRENGTH);
}

void EnemyShot::drip() {
    // Straight down (90 degrees) at strength 25, from the bomb's left x and vertical center.
    if (Actor* shot = spawn(RING_SHOT, actor->getX(), actor->getYCenter(), FRONT))
        shot->applyImpulseInDirection(90, DRIP_STRENGTH);
}

void EnemyShot::startSpray(const Self& self) {
    // Only the vertical motion is stopped; any x velocity is left as it is.
    actor->setYVelocity(0);
    runPeriodically(SPRAY_STEP_MS, [self](TimedTask&) { self->sprayStep(); }, actor);
}

void EnemyShot::sprayStep() {
    // Angles run 0, 20, …, 360, and _uhel is published after each shot.
    if (_count < SPRAY_SHOTS) {
        if (Actor* shot = spawn(RING_SHOT, actor->getXCenter(), actor->getYCenter(), FRONT))
            shot->applyImpulseInDirection(_uhel, _projspeed);
        _uhel += SPRAY_TURN;
        propertyChanged("_uhel", _uhel);
        _count += 1;
        propertyChanged("_count", _count);
    }
    // Checked in the same step, so the shot is recycled right after its 19th spray shot.
    if (_count >= SPRAY_SHOTS) recycle();
}

// ---- Helpers ----

void EnemyShot::recycleLater() {
    auto self = std::static_pointer_cast<EnemyShot>(shared_from_this());
    // The shot stays alive for these 50 ms, so later collision rules on the same contact still see
    // it.
    runLater(HIT_RECYCLE_MS, [self](TimedTask&) { self->recycle(); }, actor);
}

void EnemyShot::recycle() { recycleActor(actor); }

Actor* EnemyShot::spawn(int typeID, double x, double y, int layer) {
    // The type is looked up by id; the actor is created at x,y on the given layer.
    return createRecycledActor(getActorType(typeID), x, y, layer);
}

void EnemyShot::addToGameAttribute(const std::string& name, double amount) {
    // Reads the attribute as a number, adds the amount and writes the sum back.
    setGameAttribute(name, Value(getGameAttributeNumber(name) + amount));
}

}  // namespace scripts
