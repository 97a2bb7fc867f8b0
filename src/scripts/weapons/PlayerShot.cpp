/*
 * Runs every player shot type from one PlayerShotRow found by type ID in ROWS. init reads the row
 * once and arms only the rules it asks for: blend, shake, launch flash, start velocity, lifetime,
 * a one-time turn, trails, thrust, launch sound, the enemy collision listener and the per-step
 * column or band check. Contact with the enemy group leads to onEnemyContact, which either
 * explodes at once or schedules hitStep. hitStep, the lifetime timer and onStep all end the shot
 * through recycleActor. The row reference is the only per-type state; the underscore fields hold
 * random rolls and published attributes.
 */
#include "scripts/weapons/PlayerShot.h"

#include <array>

#include "engine/models/actor/Actor.h"
#include "engine/models/actor/Collision.h"
#include "scripts/shots/RowScript.h"

namespace scripts {

using tessark::behavior::TimedTask;
using tessark::models::Actor;
using tessark::models::actor::Collision;
using runtime::Value;

namespace {

using H = PlayerHit;
using C = PlayerColumn;
using X = PlayerExtra;

// clang-format off
constexpr std::array<PlayerShotRow, 25> ROWS{{
    // type  vy   shake  flash  add    life  hit         delay turn band      column         off  sound ch option extra              dir  force trail puff
    // Main gun.
    {805,  -100, false, true,  false, 800,  H::Debris,  50,   0,   0,   0,   C::Ship,  24,  862, 2, false, X::None,           0,   0,  0,  false},
    {660,  -100, false, true,  false, 900,  H::Debris,  50,   0,   0,   0,   C::None,  0,   0,   0, false, X::None,           0,   0,  0,  false},
    {670,  -95,  false, true,  false, 800,  H::Debris,  50,   0,   0,   0,   C::None,  0,   0,   0, false, X::None,           0,   0,  0,  false},
    {694,  -95,  true,  true,  false, 800,  H::Debris,  50,   0,   0,   0,   C::None,  0,   0,   0, false, X::None,           0,   0,  0,  false},
    // Beam shots and laser-beam segments.
    {650,  -130, true,  false, false, 500,  H::Debris,  50,   0,   0,   0,   C::Beam,  19,  0,   0, false, X::None,           0,   0,  0,  false},
    {823,  -130, true,  false, false, 500,  H::Debris,  10,   0,   0,   0,   C::Beam,  19,  0,   0, false, X::None,           0,   0,  0,  false},
    {803,  -80,  true,  false, false, 500,  H::Debris,  10,   0,   0,   0,   C::Beam,  21,  0,   0, false, X::None,           0,   0,  0,  false},
    {1014, -130, true,  false, false, 500,  H::Debris,  50,   0,   0,   0,   C::Beam,  20,  0,   0, false, X::None,           0,   0,  0,  false},
    {1018, -130, true,  false, false, 500,  H::Debris,  50,   0,   0,   0,   C::Beam,  -10, 0,   0, false, X::None,           0,   0,  0,  false},
    {1020, -130, true,  false, false, 500,  H::Debris,  50,   0,   0,   0,   C::Beam,  50,  0,   0, false, X::None,           0,   0,  0,  false},
    // Bullets.
    {33,   -100, true,  false, false, 1000, H::Debris,  50,   0,   0,   0,   C::None,  0,   0,   0, false, X::None,           0,   0,  0,  false},
    {1016, 0,    false, false, false, 1000, H::Debris,  50,   10,  280, 720, C::None,  0,   0,   0, false, X::None,           0,   0,  0,  false},
    {680,  0,    false, false, false, 1000, H::Debris,  50,   10,  0,   0,   C::None,  0,   0,   0, false, X::None,           0,   0,  0,  false},
    {489,  0,    false, false, false, 1000, H::Debris,  50,   10,  0,   0,   C::None,  0,   0,   0, false, X::None,           0,   0,  0,  false},
    {462,  0,    false, false, false, 1000, H::Debris,  50,   10,  0,   0,   C::None,  0,   0,   0, false, X::None,           0,   0,  0,  false},
    {676,  0,    false, false, false, 1000, H::Debris,  50,   10,  280, 720, C::None,  0,   0,   0, false, X::None,           0,   0,  0,  false},
    {821,  0,    false, false, false, 1000, H::Debris,  10,   50,  280, 720, C::None,  0,   0,   0, false, X::None,           0,   0,  0,  false},
    {881,  0,    false, false, true,  1500, H::Debris,  50,   10,  270, 730, C::None,  0,   0,   0, false, X::None,           0,   0,  0,  false},
    {674,  0,    false, false, false, 1500, H::Debris,  50,   0,   280, 720, C::None,  0,   0,   0, false, X::StreakBooster,  270, 30, 0,  false},
    {452,  -75,  false, false, false, 1000, H::Debris,  50,   0,   0,   0,   C::None,  0,   0,   0, false, X::None,           0,   0,  0,  false},
    {807,  -100, true,  false, false, 1000, H::Debris,  50,   0,   0,   0,   C::None,  0,   0,   0, false, X::FadingTrail,    0,   0,  0,  false},
    {124,  -70,  false, false, false, 1000, H::Spark,   50,   0,   0,   0,   C::None,  0,   60,  1, true,  X::None,           0,   0,  0,  false},
    // Trail torpedoes.
    {815,  0,    false, false, false, 3000, H::Explode, 0,    0,   280, 720, C::None,  0,   0,   0, false, X::TrailTorpedo,   270, 8,  10, true},
    {813,  0,    false, false, false, 3000, H::Explode, 0,    0,   280, 720, C::None,  0,   0,   0, false, X::TrailTorpedo,   260, 5,  15, false},
    {811,  0,    false, false, false, 3000, H::Explode, 0,    0,   280, 720, C::None,  0,   0,   0, false, X::TrailTorpedo,   280, 5,  15, false},
}};
// clang-format on

constexpr double SHAKE_INTENSITY = 0.0015;
// Length of the screen shake for rows with shake, at SHAKE_INTENSITY.
constexpr double SHAKE_SECONDS = 0.05;
// Period of the thrust impulses for every row whose thrustForce is not 0, which are 674 and the
// three trail torpedoes.
constexpr double THRUST_MS = 100;
// Period of both the fading trail and the streaks.
constexpr double TRAIL_MS = 10;
// Streaks start this long after creation and then repeat every TRAIL_MS.
constexpr double STREAK_START_MS = 100;
constexpr double LAUNCH_PUFF_MS = 50;
constexpr int LAUNCH_FLASH = 662;
constexpr int LAUNCH_FLASH_2 = 664;
constexpr int LAUNCH_FLASH_3 = 666;
constexpr int FADING_TRAIL = 809;
constexpr int TRAIL_STREAK = 801;
constexpr int TRAIL_PUFF = 442;
constexpr int LAUNCH_PUFF = 446;

// Names of the game attributes and the key read below.
const std::string SHIP_X = "x of ship";
const std::string SHIP_Y = "y of ship";
const std::string SHIP_CENTRE_X = "x center";
const std::string SOUND_OPTION = "sound";
const std::string BEAM_KEY = "Key 1";

}  // namespace

const PlayerShotRow* playerShotRow(int typeID) { return findRow(ROWS, typeID); }

PlayerShot::PlayerShot(const PlayerShotRow& row, Actor* actor, tessark::Engine* engine)
    : ActorScript(0, actor, engine), row_(row) {}

void PlayerShot::init() {
    auto self = std::static_pointer_cast<PlayerShot>(shared_from_this());
    if (row_.additive) actor->setBlendMode("ADD");
    if (row_.shake) startShakingScreen(SHAKE_INTENSITY, SHAKE_SECONDS);
    if (row_.launchFlash) rollLaunchFlash();
    if (row_.yVelocity != 0) actor->setYVelocity(row_.yVelocity);
    actor->killSelfAfterLeavingScreen();
    // Only rows with a turn delay (10 or 50 ms) face their flight, and they do it once.
    if (row_.turnDelayMs > 0) runLater(row_.turnDelayMs, [self](TimedTask&) { self->faceVelocity(); }, actor);
    registerTrail(self);
    // Rows 674, 815, 813 and 811 push themselves every 100 ms: 674 with force 30 toward 270, the
    // torpedoes with 8 toward 270 or 5 toward 260 and 280.
    if (row_.thrustForce != 0)
        runPeriodically(
            THRUST_MS, [self](TimedTask&) {
                self->actor->applyImpulseInDirection(self->row_.thrustDirection, self->row_.thrustForce);
            },
            actor);
    // Every shot is recycled at lifetimeMs at the latest, for example 800 ms for 805 and 3000 ms
    // for the trail torpedoes.
    runLater(row_.lifetimeMs, [self](TimedTask&) { self->recycleActor(self->actor); }, actor);
    if (row_.extra == PlayerExtra::FadingTrail)
        runPeriodically(
            TRAIL_MS, [self](TimedTask&) {
                // Each fading trail piece sits 8 px right of and 10 px below the shot's left top
                // corner.
                self->createRecycledActor(getActorType(FADING_TRAIL), self->actor->getX() + 8,
                                          self->actor->getY() + 10, MIDDLE);
            },
            actor);
    playLaunchSound();
    addCollisionListener(actor, [self](Collision* c, auto&) {
        if (!self->enabled()) return;
        Actor* other = c->otherActor;
        // Contacts with no other actor, or with one outside the enemy group, are ignored.
        if (other && sameAsAny(self->getActorGroup(ENEMY_GROUP), other->getType(), other->getGroup()))
            self->onEnemyContact(self);
    });
    // Rows with no column and a 0..0 band get no per-step listener, so onStep never runs for them.
    if (row_.column != PlayerColumn::None || row_.bandHigh > row_.bandLow)
        addWhenUpdatedListener(nullptr, [self](double, auto&) {
            if (self->enabled()) self->onStep();
        });
}

// A roll of 1 shows two flashes (662 and 666), 2 shows 664, 3 shows 666.
void PlayerShot::rollLaunchFlash() {
    _rng = randomInt(1, 3);
    propertyChanged("_rng", _rng);
    // The flashes are placed 1 px right of "x of ship" and 15 px above "y of ship".
    double x = getGameAttributeNumber(SHIP_X) + 1;
    double y = getGameAttributeNumber(SHIP_Y) - 15;
    if (_rng == 1) createRecycledActor(getActorType(LAUNCH_FLASH), x, y, FRONT);
    // The else branch covers rolls 1 and 3 alike, so this line always draws one flash, and a 1
    // adds 662 on top.
    createRecycledActor(getActorType(_rng == 2 ? LAUNCH_FLASH_2 : LAUNCH_FLASH_3), x, y, FRONT);
}

void PlayerShot::registerTrail(const Self& self) {
    if (row_.extra == PlayerExtra::StreakBooster) {
        // The streak timer is started from inside the one-time task, so 674 lays its first streak
        // about 100 ms in and then one every 10 ms.
        runLater(STREAK_START_MS, [self](TimedTask&) {
            self->runPeriodically(TRAIL_MS, [self](TimedTask&) { self->streak(); }, self->actor);
        }, actor);
    } else if (row_.extra == PlayerExtra::TrailTorpedo) {
        // Only 815 has launchPuff. Its puff appears 50 ms in, 14 px left of the shot at its
        // vertical centre, and only then does its 10 ms trail start. 813 and 811 start their 15 ms
        // trail at once.
        if (row_.launchPuff) {
            runLater(LAUNCH_PUFF_MS, [self](TimedTask&) {
                self->createRecycledActor(getActorType(LAUNCH_PUFF), self->actor->getX() - 14,
                                          self->actor->getYCenter(), BACK);
                self->runPeriodically(self->row_.trailPeriodMs, [self](TimedTask&) { self->trailPuff(); },
                                      self->actor);
            }, actor);
        } else {
            runPeriodically(row_.trailPeriodMs, [self](TimedTask&) { self->trailPuff(); }, actor);
        }
    }
}

void PlayerShot::playLaunchSound() {
    if (row_.sound == 0) return;
    // With soundOption (only 124 here), the sound plays only while "sound" is 1, and its channel's
    // volume is set to 0.1 first.
    if (row_.soundOption) {
        if (!(getGameAttribute(SOUND_OPTION) == Value(1))) return;
        setVolumeForChannel(0.1, row_.soundChannel);
    }
    // The main gun's shot sound plays whatever the "sound" option says.
    if (auto sound = getSound(row_.sound)) playSoundOnChannel(sound, row_.soundChannel);
}

// Every step: keep to the ship's column (and the beam key), or to the side band.
void PlayerShot::onStep() {
    // Example: 805 with "x center" 200 keeps its left x at 176; 1018, with offset -10, keeps it at
    // 210.
    if (row_.column != PlayerColumn::None) {
        actor->setX(getGameAttributeNumber(SHIP_CENTRE_X) - row_.columnOffset);
        // A beam piece is moved to the column first and then recycled on the first step its key is
        // up.
        if (row_.column == PlayerColumn::Beam && !isKeyDown(BEAM_KEY)) recycleActor(actor);
        return;
    }
    double x = actor->getX();
    // Example: 1016 with band 280..720 is recycled on the step its left x is 279 or 721; the edges
    // themselves are kept.
    if (x < row_.bandLow || x > row_.bandHigh) recycleActor(actor);
}

// Every contact schedules a hit of its own; the first to run recycles the shot and drops the rest.
void PlayerShot::onEnemyContact(const Self& self) {
    if (row_.hit == PlayerHit::Explode) {
        // The explosion goes 20 px left of and 20 px above the shot's centre; exploding rows skip
        // the hit delay and leave no hit mark.
        createRecycledActor(getActorType(SMALL_EXPLOSION), actor->getXCenter() - 20, actor->getYCenter() - 20, FRONT);
        recycleActor(actor);
        return;
    }
    // hitDelayMs is 0 only for the torpedoes, which explode above. The rest wait 50 ms, or 10 ms
    // for 823, 803 and 821.
    runLater(row_.hitDelayMs, [self](TimedTask&) { self->hitStep(); }, actor);
}

// The mark goes on the engine's last collided actor as it is now, which may be
// another than the one this shot touched; with none left there is no mark.
void PlayerShot::hitStep() {
    bool spark = row_.hit == PlayerHit::Spark;
    // Debris rolls a wider offset that leans left and up, x from randomInt(-10, 3) and y from
    // randomInt(-6, 3); sparks use (-3, 3) for both.
    _xrng = spark ? randomInt(-3, 3) : randomInt(-10, 3);
    propertyChanged("_xrng", _xrng);
    _yrng = spark ? randomInt(-3, 3) : randomInt(-6, 3);
    propertyChanged("_yrng", _yrng);
    // Example: a debris roll of x -10 and y 2 puts the mark 10 px left of and 2 px below the
    // struck actor's centre.
    if (Actor* struck = actor->getLastCollidedActor())
        createRecycledActor(getActorType(spark ? HIT_SPARK : HIT_DEBRIS), struck->getXCenter() + _xrng,
                            struck->getYCenter() + _yrng, spark ? MIDDLE : FRONT);
    recycleActor(actor);
}

// The pictures point up: a shot flying straight up gets -360 degrees, drawn upright.
void PlayerShot::faceVelocity() { faceFlight(actor, 270); }

void PlayerShot::trailPuff() {
    // The puff goes randomInt(12, 16) px left of and randomInt(4, 6) px above the shot's left top
    // corner, on the back layer.
    int up = randomInt(4, 6);
    int left = randomInt(12, 16);
    createRecycledActor(getActorType(TRAIL_PUFF), actor->getX() - left, actor->getY() - up, BACK);
}

// A streak drifts off along the bullet's flight.
void PlayerShot::streak() {
    // If no streak is created, no impulse is applied; a created streak gets force 1.
    if (Actor* s = createRecycledActor(getActorType(TRAIL_STREAK), actor->getX(), actor->getY(), MIDDLE))
        s->applyImpulseInDirection(flightDegrees(actor), 1);
}

}  // namespace scripts
