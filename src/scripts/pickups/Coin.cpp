/*
 * Drives the coin types in the row table. `init` applies the row's combo feed, companions, pop-in
 * and drop, then starts timers for homing, shrinking and, on decaying rows, bonus decay, plus
 * listeners that recycle the coin. Homing aims at the ship-centre game attributes every 50 ms at a
 * growing speed. A collision with the ship group pays `_bonus` into "score" (and "bounty" where
 * the row says so), may play the pickup sound and sets `_kill` to 1, which the next update turns
 * into a recycle.
 */
#include "scripts/pickups/Coin.h"

#include <array>

#include "engine/behavior/TimedTask.h"
#include "engine/models/actor/Actor.h"
#include "engine/models/actor/Collision.h"
#include "platform/Tween.h"
#include "scripts/GameScript.h"
#include "scripts/shots/RowScript.h"

namespace scripts::pickups {

using runtime::Value;
using tessark::behavior::TimedTask;
using tessark::models::Actor;
using tessark::models::actor::Collision;

namespace {

using S = CoinSound;

// clang-format off
constexpr std::array<CoinRow, 4> ROWS{{
    // type bonus pop  shrink drop box  combo  bounty decays companions sound         speed
    {733,   20,   1.5, 0.8,   25,  140, true,  false, false, false,     S::IfSoundOn, 22},
    {731,   10,   1.5, 0.5,   0,   0,   false, true,  true,  true,      S::Always,    0},
    {847,   10,   1,   0.5,   0,   0,   false, true,  true,  false,     S::None,      0},
    {849,   20,   1,   0.5,   0,   0,   false, true,  true,  false,     S::None,      0},
}};
// clang-format on

constexpr double POP_SECONDS = 0.2;
constexpr double SHRINK_MS = 200;
constexpr double SHRINK_SECONDS = 2;
constexpr double HOMING_MS = 50;
constexpr double SPEED_STEP = 4;
constexpr double SPEED_LIMIT = 50;
constexpr double DECAY_START_MS = 200;
constexpr double DECAY_MS = 100;
constexpr double DECAY_FLOOR = 2;
// Compared with the actor's left x, not its centre.
constexpr double BAND_LOW = 315;
constexpr double BAND_HIGH = 685;
constexpr double COMPANION_LEFT = -25;
constexpr double COMPANION_RIGHT = 50;
constexpr double PICKUP_VOLUME = 0.2;

const std::string COMBO = "combo";
const std::string COMBO_TIMER = "CombBSize";
const std::string SCORE = "score";
const std::string BOUNTY = "bounty";
const std::string SHIP_X = "x center";
const std::string SHIP_Y = "y center";

}  // namespace

// Null for any type missing from the table.
const CoinRow* coinRow(int typeID) { return findRow(ROWS, typeID); }

Coin::Coin(const CoinRow& row, Actor* actor, tessark::Engine* engine)
    : ActorScript(0, actor, engine), _speed(row.declaredSpeed), row_(row) {}

void Coin::setKill(double v) {
    _kill = v;
    propertyChanged("_kill", Value(v));
}

void Coin::setBonus(double v) {
    _bonus = v;
    propertyChanged("_bonus", Value(v));
}

void Coin::setSpeed(double v) {
    _speed = v;
    propertyChanged("_speed", Value(v));
}

void Coin::init() {
    // Each creation refills the combo timer to 100.
    if (row_.feedsCombo) {
        addToGameNumber(*this, COMBO, 1);
        setGameAttribute(COMBO_TIMER, Value(100));
    }
    if (row_.companions) createCompanions();
    actor->killSelfAfterLeavingScreen();
    setKill(0);
    setSpeed(1);
    setBonus(row_.bonus);
    // The scale is set to 0 at once and then grown to popScale over 0.2 s, so the coin appears
    // from nothing.
    actor->growTo(0, 0, 0, platform::Linear::easeNone);
    actor->growTo(row_.popScale, row_.popScale, POP_SECONDS, platform::Linear::easeNone);
    if (row_.dropSpeed != 0) actor->setYVelocity(row_.dropSpeed);

    auto self = std::static_pointer_cast<Coin>(shared_from_this());
    // Both branches register the same three kinds of timer apart from decay; only the order of
    // registration differs.
    if (row_.decays) {
        scheduleHoming(self);
        scheduleDecay(self);
        scheduleShrink(self);
    } else {
        scheduleShrink(self);
        scheduleHoming(self);
    }
    addWhenUpdatedListener(nullptr, [self](double, auto&) {
        if (self->enabled()) self->recycleCheck();
    });
    addCollisionListener(actor, [self](Collision* c, auto&) {
        if (self->enabled()) self->collect(c);
    });
    addWhenUpdatedListener(nullptr, [self](double, auto&) {
        if (self->enabled()) self->bandExit();
    });
}

// Beside its left edge and level with its centre, on the back layer.
void Coin::createCompanions() {
    double x = actor->getX();
    double y = actor->getYCenter();
    // A coin whose left edge is at x 400 puts its companions at 375 and 450.
    createRecycledActor(getActorType(COMPANION), x + COMPANION_LEFT, y, BACK);
    createRecycledActor(getActorType(COMPANION), x + COMPANION_RIGHT, y, BACK);
}

void Coin::scheduleHoming(const Self& self) {
    runPeriodically(HOMING_MS, [self](TimedTask&) { self->home(); }, actor);
}

void Coin::scheduleShrink(const Self& self) {
    double scale = row_.shrinkScale;
    runLater(SHRINK_MS, [self, scale](TimedTask&) {
        self->actor->growTo(scale, scale, SHRINK_SECONDS, platform::Linear::easeNone);
    }, actor);
}

void Coin::scheduleDecay(const Self& self) {
    runLater(DECAY_START_MS, [self](TimedTask&) {
        // The repeating decay timer is registered only at 200 ms, so the first decrease comes
        // about 100 ms later. A bonus of 10 reaches 2 after 8 steps, at about 1000 ms.
        self->runPeriodically(DECAY_MS, [self](TimedTask&) { self->decay(); }, self->actor);
    }, actor);
}

// Heads for the ship's centre; a bonus coin only from within the box around it
// (edges excluded) and otherwise keeps its last velocity.
void Coin::home() {
    double sx = gameNumber(*this, SHIP_X);
    double sy = gameNumber(*this, SHIP_Y);
    double cx = actor->getXCenter();
    double cy = actor->getYCenter();
    if (row_.homingBox > 0) {
        double box = row_.homingBox;
        // Strict bounds: with box 140 and the ship centre at x 500, coin centres from 361 to 639
        // qualify, while one at exactly 640 keeps its old velocity (row 733 keeps falling at 25).
        if (!(cx < sx + box && cx > sx - box && cy < sy + box && cy > sy - box)) return;
    }
    actor->setVelocity(aimAngle(cx, cy, sx, sy), _speed);
    // From 1 the speed climbs 5, 9, …, 49, 53, and then stays at 53, since the check comes before
    // the add.
    if (_speed < SPEED_LIMIT) setSpeed(_speed + SPEED_STEP);
}

void Coin::decay() {
    // The strict bound stops the decay at exactly 2: a bonus of 3 becomes 2 and stays there.
    if (_bonus > DECAY_FLOOR) setBonus(_bonus - 1);
}

void Coin::recycleCheck() {
    // Both checks run in the same call, so a collected coin that is off screen can be recycled
    // twice in one update.
    if (_kill == 1) recycleActor(actor);
    if (!actor->isOnScreen()) recycleActor(actor);
}

void Coin::bandExit() {
    double x = actor->getX();
    if (x < BAND_LOW || x > BAND_HIGH) recycleActor(actor);
}

void Coin::collect(Collision* c) {
    Actor* other = c ? c->otherActor : nullptr;
    // Any collision with something outside the ship group is ignored.
    if (!other || !sameAsAny(getActorGroup(SHIP_GROUP), other->getType(), other->getGroup())) return;
    addToGameNumber(*this, SCORE, _bonus);
    if (row_.paysBounty) addToGameNumber(*this, BOUNTY, _bonus);
    if (row_.sound != CoinSound::None) {
        // The channel volume is set even when a sound-gated row then plays nothing.
        setVolumeForChannel(PICKUP_VOLUME, SOUND_CHANNEL);
        if (row_.sound == CoinSound::Always || soundOn(*this)) {
            if (auto clip = getSound(PICKUP_SOUND)) playSoundOnChannel(clip, SOUND_CHANNEL);
        }
    }
    setKill(1);
}

}  // namespace scripts::pickups
