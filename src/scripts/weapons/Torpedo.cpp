/*
 * Runs torpedo 25. init sets "torp dmg" to 110, plays the launch sound only if "sound" is 1,
 * pushes toward 270 with force 6 every 50 ms and recycles the torpedo after 5 s. At 50 ms,
 * startTrail drops a launch puff and then a bubble puff every 50 ms. The first contact with the
 * enemy group plays the impact sound, leaves a big explosion and a flash, and recycles the
 * torpedo.
 */
#include "scripts/weapons/Torpedo.h"

#include "engine/models/actor/Actor.h"
#include "engine/models/actor/Collision.h"

namespace scripts {

using tessark::behavior::TimedTask;
using tessark::models::Actor;
using runtime::Value;

namespace {

constexpr double DAMAGE = 110;
constexpr int LAUNCH_SOUND = 557;
constexpr int LAUNCH_CHANNEL = 19;
constexpr int IMPACT_SOUND = 863;
constexpr int IMPACT_CHANNEL = 9;
constexpr double THRUST_MS = 50;
constexpr double THRUST = 6;
constexpr double LIFETIME_MS = 5000;
constexpr int LAUNCH_PUFF = 446;
constexpr int BUBBLE_PUFF = 74;
constexpr int BIG_EXPLOSION = 854;
constexpr int IMPACT_FLASH = 892;
constexpr int ENEMY_GROUP = 7;

}  // namespace

TESSARK_SCRIPT_TABLE(ActorEvents_25, "scripts.ActorEvents_25", table) {}

void ActorEvents_25::init() {
    auto self = std::static_pointer_cast<ActorEvents_25>(shared_from_this());
    setGameAttribute("torp dmg", Value(DAMAGE));
    actor->killSelfAfterLeavingScreen();
    if (getGameAttribute("sound") == Value(1))
        if (auto sound = getSound(LAUNCH_SOUND)) playSoundOnChannel(sound, LAUNCH_CHANNEL);
    runPeriodically(THRUST_MS, [self](TimedTask&) { self->actor->applyImpulseInDirection(270, THRUST); }, actor);
    runLater(THRUST_MS, [self](TimedTask&) { self->startTrail(); }, actor);
    runLater(LIFETIME_MS, [self](TimedTask&) { self->recycleActor(self->actor); }, actor);
    addCollisionListener(actor, [self](tessark::models::actor::Collision* c, auto&) {
        // Every contact reaches onImpact, which filters the other actor itself.
        if (self->enabled()) self->onImpact(c->otherActor);
    });
}

void ActorEvents_25::startTrail() {
    createRecycledActor(getActorType(LAUNCH_PUFF), actor->getX() - 14, actor->getYCenter(), BACK);
    auto self = std::static_pointer_cast<ActorEvents_25>(shared_from_this());
    runPeriodically(THRUST_MS, [self](TimedTask&) {
        Actor* a = self->actor;
        self->createRecycledActor(getActorType(BUBBLE_PUFF), a->getX(), a->getYCenter(), MIDDLE);
    }, actor);
}

// The impact sound plays whatever the "sound" option says.
void ActorEvents_25::onImpact(Actor* other) {
    // A contact with a null or non-enemy actor leaves the torpedo flying.
    if (!other || !sameAsAny(getActorGroup(ENEMY_GROUP), other->getType(), other->getGroup())) return;
    if (auto sound = getSound(IMPACT_SOUND)) playSoundOnChannel(sound, IMPACT_CHANNEL);
    // The explosion is offset from the left top corner and the flash from the centre, both by
    // (-80, -130).
    createRecycledActor(getActorType(BIG_EXPLOSION), actor->getX() - 80, actor->getY() - 130, FRONT);
    createRecycledActor(getActorType(IMPACT_FLASH), actor->getXCenter() - 80, actor->getYCenter() - 130, BACK);
    recycleActor(actor);
}

}  // namespace scripts
