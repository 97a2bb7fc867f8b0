/*
 * Sets up each short-lived effect from its table row. init runs the row's parts in the order
 * EffectRow declares them, so an instant start alpha is in place before the fade tweens away from
 * it. Timers for the trail, the later fade and the recycle are bound to the actor, while an
 * optional per-step listener keeps the actor following the ship or the wingman, facing its flight
 * or inside the playfield band. Each Effect keeps a reference into ROWS, which lives for the whole
 * program.
 */
#include "scripts/effects/Effect.h"

#include <array>
#include <memory>
#include <string>

#include "engine/models/actor/Actor.h"
#include "scripts/GameScript.h"
#include "scripts/effects/EffectScript.h"
#include "scripts/shots/RowScript.h"

namespace scripts::effects {

using tessark::behavior::Script;
using tessark::behavior::TimedTask;
using tessark::models::Actor;

namespace {

using T = TurnKind;
using M = MotionKind;
using S = StepKind;
// Easing functions the rows below use; a row without one keeps the linear default from Fade and
// Grow.
constexpr auto QUAD_OUT = platform::Quad::easeOut;
constexpr auto BACK_IN = platform::Back::easeIn;
constexpr int FRONT = Script::FRONT;
constexpr int MIDDLE = Script::MIDDLE;

// These are rows of the same table, so they are Effects too: 854 creates three 856s in the middle
// layer and one 858 in front, and each 856 then leaves a 207 behind every 100 ms until its 600 ms
// life ends or it leaves the playfield band.
constexpr int SMALL_EXPLOSION = 207;
constexpr int SHAKING_EXPLOSION = 205;
constexpr int FIRE_DEBRIS = 856;
constexpr int BLAST_DEBRIS = 858;

// clang-format off
const auto ROWS = std::to_array<EffectRow>({
    // Explosions.
    {.typeID = 203, .shake = {0.03, 0.3}, .lifeMs = 400},
    {.typeID = 205, .shake = {0.01, 0.2}, .lifeMs = 400},
    {.typeID = 207, .turn = {T::Rotate, -180, 180}, .lifeMs = 400},
    {.typeID = 209, .turn = {T::Rotate, -180, 180}, .lifeMs = 400},
    {.typeID = 512, .fade = {0, 0.65}, .grow = {1.5, 1.5, 0.2}, .turn = {T::SetAngle, 1, 359}, .lifeMs = 650},
    {.typeID = 442, .fade = {0, 0.5}, .turn = {T::SetAngle, 1, 359}, .lifeMs = 450},
    {.typeID = 446, .fade = {0, 0.7}, .grow = {3, 3, 0.2}, .turn = {T::SetAngle, 1, 359}, .lifeMs = 650},
    {.typeID = 854, .turn = {T::Rotate, 1, 359}, .shake = {0.01, 0.2},
     .children = {{{FIRE_DEBRIS, 3, MIDDLE}, {BLAST_DEBRIS, 1, FRONT}}}, .lifeMs = 600},
    // Debris and puffs.
    {.typeID = 856, .motion = {M::Impulse, 5, 50, 0, 360}, .trail = {SMALL_EXPLOSION, 100}, .lifeMs = 600,
     .perStep = {S::StayInPlayfield}},
    {.typeID = 858, .motion = {M::Impulse, 5, 30, 0, 360}, .trail = {SHAKING_EXPLOSION, 200}, .lifeMs = 600,
     .perStep = {S::StayInPlayfield}},
    {.typeID = 622, .fade = {0, 1}, .motion = {M::Impulse, 2, 2, 190, 10}, .lifeMs = 1000},
    {.typeID = 76, .startAlpha = 0.6, .fade = {0, 0.4, QUAD_OUT}, .grow = {2, 2, 0.4}, .motion = {M::XVelocity, -2, 2},
     .lifeMs = 400},
    {.typeID = 74, .grow = {2.4, 2.4, 0.7}, .laterFade = {500, {0, 0.2, QUAD_OUT}}, .lifeMs = 700},
    // Effects glued to the ship: launch flashes, muzzle flashes, the hit flash and the overlay.
    {.typeID = 662, .startAlpha = 0.5, .fade = {0, 0.11}, .grow = {0.6, 0.6, 0.11, BACK_IN}, .lifeMs = 110,
     .perStep = {S::FollowShip, -1, -15}},
    {.typeID = 664, .startAlpha = 0.6, .fade = {0, 0.11}, .grow = {0.6, 0.6, 0.11, BACK_IN}, .lifeMs = 110,
     .perStep = {S::FollowShip, 0, -15}},
    {.typeID = 666, .fade = {0, 0.11}, .grow = {0.6, 0.6, 0.11, BACK_IN}, .lifeMs = 110,
     .perStep = {S::FollowShip, 2, -15}},
    {.typeID = 686, .startAlpha = 0.8, .fade = {0, 0.05}, .lifeMs = 30, .perStep = {S::FollowShip, -5, -20}},
    {.typeID = 688, .startAlpha = 0.7, .fade = {0, 0.11}, .grow = {0.6, 0.6, 0.05, BACK_IN}, .lifeMs = 30,
     .perStep = {S::FollowShip, -5, -20}},
    {.typeID = 690, .startAlpha = 0.6, .fade = {0, 0.11}, .lifeMs = 30, .perStep = {S::FollowShip, -5, -20}},
    {.typeID = 692, .startAlpha = 0.5, .fade = {0, 0.11}, .grow = {0.8, 0.8, 0.05, BACK_IN}, .lifeMs = 30,
     .perStep = {S::FollowShip, -5, -20}},
    {.typeID = 303, .fade = {0, 2}, .shake = {0.015, 1.5}, .sound = {560, 20, 0.5}, .lifeMs = 2000,
     .perStep = {S::FollowShip, -40, -25}},
    {.typeID = 318, .perStep = {S::FollowShip, 16, 40}},
    {.typeID = 454, .startAlpha = 0, .fade = {1, 0.5}, .laterFade = {500, {0, 0.5}}, .lifeMs = 1000,
     .perStep = {S::FollowWingman, -30, -35}},
    // Flashes, sparks and smoke puffs.
    {.typeID = 58, .lifeMs = 100},
    {.typeID = 892, .lifeMs = 100},
    {.typeID = 88, .lifeMs = 700},
    {.typeID = 130, .fade = {0, 1, QUAD_OUT}, .lifeMs = 1000},
    {.typeID = 80, .fade = {0, 0.6, QUAD_OUT}, .lifeMs = 700},
    {.typeID = 82, .fade = {0, 0.6, QUAD_OUT}, .lifeMs = 700},
    {.typeID = 84, .fade = {0, 0.6, QUAD_OUT}, .lifeMs = 700},
    {.typeID = 809, .fade = {0, 0.25}, .lifeMs = 250},
    {.typeID = 801, .fade = {0, 0.1}, .grow = {0.4, 1, 0}, .lifeMs = 500, .perStep = {S::FaceFlight}},
    {.typeID = 29, .fade = {0, 0.8, QUAD_OUT}, .motion = {M::YVelocity, 8}, .killOffScreen = true, .lifeMs = 1000},
    {.typeID = 27, .fade = {0, 0.7, QUAD_OUT}, .motion = {M::YVelocity, 3}, .lifeMs = 1000},
    {.typeID = 755, .fade = {0, 0.15}, .motion = {M::YVelocity, 30}, .lifeMs = 160},
    // The emitter's particle and the fade-in backdrop.
    {.typeID = 935, .fade = {0.2, 0.5}, .lifeMs = 500},
    {.typeID = 706, .startAlpha = 0, .fade = {1, 2}},
});
// clang-format on

// The ship's and the shield wingman's published positions.
const std::string SHIP_X = "x of ship";
const std::string SHIP_Y = "y of ship";
const std::string WINGMAN_X = "wingman X";
const std::string WINGMAN_Y = "wingman Y";

// The glow's picture faces this point beside the ship's corner.
constexpr double GLOW_AIM_DX = 20;
constexpr double GLOW_AIM_DY = 30;
// The top of a picture faces up, a quarter turn before the engine's 0 degrees.
constexpr double PICTURE_UP = -90;

// Does nothing while seconds < 0, the Fade default, so rows without a fade skip it. The same
// helper serves the fade at creation and the later fade.
void fade(Actor* actor, const Fade& f) {
    if (f.seconds >= 0) actor->fadeTo(f.alpha, f.seconds, f.easing);
}

}  // namespace

// Looks the type up in ROWS; a null result means the type has no row.
const EffectRow* effectRow(int typeID) { return findRow(ROWS, typeID); }

Effect::Effect(const EffectRow& row, Actor* actor, tessark::Engine* engine)
    : ActorScript(0, actor, engine), row_(row) {}

// All timers and the listener capture `self`, a shared pointer, so the script object stays alive
// as long as any of them holds its lambda.
void Effect::init() {
    auto self = std::static_pointer_cast<Effect>(shared_from_this());
    // A zero-second fadeTo sets the alpha at once. Example: 76 starts at 0.6 and then fades to 0
    // over 0.4 s with quad easing.
    if (row_.startAlpha >= 0) actor->fadeTo(row_.startAlpha, 0);
    fade(actor, row_.fade);
    // The check is >= 0, so a zero-second grow such as 801's (0.4, 1) still runs.
    if (row_.grow.seconds >= 0) actor->growTo(row_.grow.scaleX, row_.grow.scaleY, row_.grow.seconds, row_.grow.easing);
    turn();
    move();
    // Only rows with a positive intensity shake the screen, for example 854 at 0.01 for 0.2 s.
    if (row_.shake.intensity > 0) startShakingScreen(row_.shake.intensity, row_.shake.seconds);
    playSound();
    createChildren();
    if (row_.killOffScreen) actor->killSelfAfterLeavingScreen();
    // The position is read again at each tick, so the trail follows the moving debris; type 0
    // means no trail.
    if (row_.trail.type != 0)
        runPeriodically(row_.trail.periodMs, [self](TimedTask&) {
            self->createRecycledActor(getActorType(self->row_.trail.type), self->actor->getX(), self->actor->getY(),
                                      BACK);
        }, actor);
    // Example, 454: alpha 0 at once, a fade to 1 over 0.5 s, then at 500 ms a fade back to 0 over
    // 0.5 s, and it is recycled at 1000 ms.
    if (row_.laterFade.delayMs > 0)
        runLater(row_.laterFade.delayMs, [self](TimedTask&) { fade(self->actor, self->row_.laterFade.fade); }, actor);
    // Rows with lifeMs 0, such as 318 and 706, get no recycle timer here.
    if (row_.lifeMs > 0) recycleAfter(*this, row_.lifeMs);
    // The listener is added only when the row has a per-step kind. It checks enabled() on every
    // call, so a disabled behaviour skips its step.
    if (row_.perStep.kind != StepKind::None)
        addWhenUpdatedListener(nullptr, [self](double, auto&) {
            if (self->enabled()) self->onStep();
        });
}

void Effect::turn() {
    const Turn& t = row_.turn;
    if (t.kind == TurnKind::None) return;
    // Degrees come from randomInt and are turned into radians. Rotate adds to the current angle
    // (207 turns by -180 to 180), while SetAngle replaces it (512 takes 1 to 359).
    double radians = randomInt(t.lo, t.hi) * RADIANS_PER_DEGREE;
    if (t.kind == TurnKind::Rotate)
        actor->rotate(radians, true);
    else
        actor->setAngle(radians, true);
}

void Effect::move() {
    const Motion& m = row_.motion;
    switch (m.kind) {
        case MotionKind::None:
            break;
        case MotionKind::YVelocity:
            actor->setYVelocity(m.a);
            break;
        case MotionKind::XVelocity:
            // Example: 76 gets a random x velocity from -2 to 2.
            actor->setXVelocity(randomInt(m.a, m.b));
            break;
        case MotionKind::Impulse: {
            // When a equals b there is no draw, as in 622's fixed push of 2. Otherwise the
            // strength is drawn before the direction: 856 draws 5 to 50, then 0 to 360 degrees.
            int strength = m.a == m.b ? m.a : randomInt(m.a, m.b);
            actor->applyImpulseInDirection(randomInt(m.dirLo, m.dirHi), strength);
            break;
        }
    }
}

// Restarts the sound on its channel, whatever the channel was playing.
void Effect::playSound() {
    const ChannelSound& s = row_.sound;
    if (s.sound == 0) return;
    // The volume is set before the sound starts: 303 sets channel 20 to 0.5 and plays sound 560 on
    // it.
    setVolumeForChannel(s.volume, s.channel);
    playSoundOnChannel(getSound(s.sound), s.channel);
}

// Each child at the centre as it stands when that child is made.
void Effect::createChildren() {
    // Default entries have count 0, so the inner loop skips them even though type 0 is never
    // checked.
    for (const Children& c : row_.children)
        for (int i = 0; i < c.count; ++i)
            createRecycledActor(getActorType(c.type), actor->getXCenter(), actor->getYCenter(), c.layer);
}

void Effect::onStep() {
    switch (row_.perStep.kind) {
        case StepKind::None:
            break;
        case StepKind::FollowShip:
            followShip();
            break;
        case StepKind::FollowWingman:
            followWingman();
            break;
        case StepKind::FaceFlight:
            // PICTURE_UP tells faceFlight that the picture's top points a quarter turn before 0
            // degrees.
            faceFlight(actor, PICTURE_UP);
            break;
        case StepKind::StayInPlayfield: {
            double x = actor->getX();
            // The left x must stay within [315, 685]; a debris corner at x 700 is recycled at
            // once. Its recycle timer is bound to the actor, so that timer ends too.
            if (x < BAND_LEFT || x > BAND_RIGHT) recycleActor(actor);
            break;
        }
    }
}

void Effect::followShip() {
    // The position is read from the published game numbers on every step, so the effect keeps up
    // with the ship. Example: 662 sits at (ship x - 1, ship y - 15).
    actor->setX(gameNumber(*this, SHIP_X) + row_.perStep.dx);
    actor->setY(gameNumber(*this, SHIP_Y) + row_.perStep.dy);
}

// Sits on the wingman and turns the top of its picture towards a point beside the ship.
void Effect::followWingman() {
    actor->setX(gameNumber(*this, WINGMAN_X) + row_.perStep.dx);
    actor->setY(gameNumber(*this, WINGMAN_Y) + row_.perStep.dy);
    // The aim point is 20 px right of and 30 px below the ship's published corner.
    double toX = gameNumber(*this, SHIP_X) + GLOW_AIM_DX;
    double toY = gameNumber(*this, SHIP_Y) + GLOW_AIM_DY;
    // Subtracting -90 adds a quarter turn, so the picture's top, which points at -90, ends along
    // the aim. An aim of 0 degrees gives an angle of 90.
    double degrees = aimAngle(actor->getXCenter(), actor->getYCenter(), toX, toY) - PICTURE_UP;
    actor->setAngle(degrees * RADIANS_PER_DEGREE, true);
}

}  // namespace scripts::effects
