#include "scripts/effects/Decorations.h"

#include <memory>
#include <string>

#include "engine/models/actor/Actor.h"
#include "engine/models/actor/Collision.h"
#include "scripts/GameScript.h"
#include "scripts/effects/EffectScript.h"

namespace scripts::effects {

using tessark::behavior::TimedTask;
using tessark::models::Actor;
using tessark::models::actor::Collision;

namespace {

// The wandering creature: a move every 4 to 8 s (drawn once per life).
constexpr int MOVE_PERIOD_MIN_S = 4;
constexpr int MOVE_PERIOD_MAX_S = 8;
constexpr double FACE_MS = 100;
constexpr double PUSH_MS = 200;
constexpr double STOP_MS = 2000;
// The looks follow the stop by 2.3 s and 3.3 s, that is 4.3 s and 5.3 s after the move.
constexpr double ACTIVE_AFTER_STOP_MS = 2300;
constexpr double IDLE_AFTER_STOP_MS = 3300;
constexpr double PUSH = 5;
const std::string ACTIVE = "active";
const std::string IDLE = "idle";

// The turning decoration.
constexpr double TURN_PERIOD_MS = 6000;
constexpr double TURN_BACK_MS = 2500;
constexpr double TURN_DEGREES = 5;
constexpr double TURN_SECONDS = 2;

// The emitter: a particle every 20 ms from its top, 15 px right of its centre.
constexpr double EMIT_MS = 20;
constexpr double EMIT_DX = 15;
constexpr double EMIT_DIRECTION = 340;
constexpr int EMIT_PUSH_MIN = 2;
constexpr int EMIT_PUSH_MAX = 15;

constexpr double PULSE_FADE_SECONDS = 1;

constexpr std::array<PulseRow, 3> PULSES{{
    {929, 1200, 0.8, 600, false},
    {1034, 2000, 0.6, 1000, true},
    {1038, 2000, 0.6, 1000, true},
}};

}  // namespace

TESSARK_SCRIPT_TABLE(ActorEvents_937, "scripts.ActorEvents_937", table) {
    table.attr("dir", &ActorEvents_937::_dir)
        .attr("cnt", &ActorEvents_937::_cnt)
        .event("move", &ActorEvents_937::_customEvent_move);
}

void ActorEvents_937::init() {
    auto self = std::static_pointer_cast<ActorEvents_937>(shared_from_this());
    double period = randomInt(MOVE_PERIOD_MIN_S, MOVE_PERIOD_MAX_S) * 1000.0;
    runPeriodically(period, [self](TimedTask&) { self->_customEvent_move(); }, actor);
    addCollisionListener(actor, [self](Collision* c, auto&) {
        if (!self->enabled()) return;
        Actor* other = c->otherActor;
        if (!other || !sameAsAny(self->getActorGroup(BOUNCE_GROUP), other->getType(), other->getGroup())) return;
        self->actor->setXVelocity(-self->actor->getXVelocity());
        self->actor->setYVelocity(-self->actor->getYVelocity());
    });
}

// Faces the new heading, is pushed along it, and stops 1.8 s later; 2.3 s after the stop
// it shows its active look for a second before it idles again.
void ActorEvents_937::_customEvent_move() {
    _dir = randomInt(0, 359);
    propertyChanged("_dir", _dir);
    auto self = std::static_pointer_cast<ActorEvents_937>(shared_from_this());
    double dir = _dir;
    runLater(FACE_MS, [self, dir](TimedTask&) { self->actor->setAngle(dir * RADIANS_PER_DEGREE, true); }, actor);
    runLater(PUSH_MS, [self, dir](TimedTask&) { self->actor->applyImpulseInDirection(dir, PUSH); }, actor);
    runLater(STOP_MS, [self](TimedTask&) {
        self->actor->setXVelocity(0);
        self->actor->setYVelocity(0);
        self->runLater(ACTIVE_AFTER_STOP_MS, [self](TimedTask&) { self->actor->setAnimation(ACTIVE); }, self->actor);
        self->runLater(IDLE_AFTER_STOP_MS, [self](TimedTask&) { self->actor->setAnimation(IDLE); }, self->actor);
    }, actor);
}

ONDRIC_PLAIN_SCRIPT_TABLE(941)

// Only the forward turn repeats, so the angle creeps on by 5 degrees every 6 s.
void ActorEvents_941::init() {
    auto self = std::static_pointer_cast<ActorEvents_941>(shared_from_this());
    runPeriodically(TURN_PERIOD_MS, [self](TimedTask&) { self->actor->spinBy(TURN_DEGREES, TURN_SECONDS); }, actor);
    runLater(TURN_BACK_MS, [self](TimedTask&) { self->actor->spinBy(-TURN_DEGREES, TURN_SECONDS); }, actor);
}

ONDRIC_PLAIN_SCRIPT_TABLE(939)

void ActorEvents_939::init() {
    auto self = std::static_pointer_cast<ActorEvents_939>(shared_from_this());
    runPeriodically(EMIT_MS, [self](TimedTask&) {
        Actor* particle = self->createRecycledActor(getActorType(PARTICLE), self->actor->getXCenter() + EMIT_DX,
                                                    self->actor->getY(), MIDDLE);
        if (particle) particle->applyImpulseInDirection(EMIT_DIRECTION, randomInt(EMIT_PUSH_MIN, EMIT_PUSH_MAX));
    }, actor);
}

const PulseRow* pulseRow(int typeID) { return findRow(PULSES, typeID); }

ONDRIC_PLAIN_SCRIPT_TABLE(929)
ONDRIC_PLAIN_SCRIPT_TABLE(1034)
ONDRIC_PLAIN_SCRIPT_TABLE(1038)

Pulse::Pulse(const PulseRow& row, Actor* actor, tessark::Engine* engine) : ActorScript(0, actor, engine), row_(row) {}

void Pulse::init() {
    auto self = std::static_pointer_cast<Pulse>(shared_from_this());
    if (row_.dimAtOnce) dimAndBack();
    runPeriodically(row_.periodMs, [self](TimedTask&) { self->dimAndBack(); }, actor);
}

// A new fade replaces the running one and starts from the current alpha.
void Pulse::dimAndBack() {
    auto self = std::static_pointer_cast<Pulse>(shared_from_this());
    actor->fadeTo(row_.dimAlpha, PULSE_FADE_SECONDS);
    runLater(row_.backMs, [self](TimedTask&) { self->actor->fadeTo(1, PULSE_FADE_SECONDS); }, actor);
}

}  // namespace scripts::effects
