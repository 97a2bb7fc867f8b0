// Screen anchoring, death and destruction; listeners, behaviours and actor values.
#include "engine/models/actor/Actor.h"

#include <utility>

#include "engine/behavior/Behavior.h"
#include "engine/behavior/BehaviorManager.h"
#include "engine/core/Engine.h"
#include "engine/models/actor/Animation.h"
#include "engine/models/collision/BroadPhase.h"
#include "engine/utils/Utils.h"
#include "physics/dynamics/PhysBody.h"
#include "physics/dynamics/PhysBodyDef.h"

namespace tessark::models {

using physics::dynamics::PhysBody;
using utils::Utils;

// ---------------------------------------------------------------------------
// Screen state, life

void Actor::killSelfAfterLeavingScreen() { killLeaveScreen = true; }
// Alive means none of the dead, dying or recycled flags is set.
bool Actor::isAlive() { return !(dead || dying || recycled); }
bool Actor::isDying() { return dying; }
bool Actor::alwaysSimulates() { return alwaysSimulate; }
bool Actor::isAnchoredToScreen() { return isHUD; }

// The flag and the engine's HUD actor list go together, and update() then skips this actor,
// because innerUpdate returns early for actors that always simulate when called with hudCheck.
void Actor::makeAlwaysSimulate(bool alterBody) {
    if (alterBody && hasBody()) body->setAlwaysActive(true);
    alwaysSimulate = true;
    if (engine) engine->addHUDActor(this);
}

// Undoes makeAlwaysSimulate, but the body is touched only when alterBody is true, so passing false
// leaves it always active.
void Actor::makeSometimesSimulate(bool alterBody) {
    if (alterBody && hasBody()) body->setAlwaysActive(false);
    alwaysSimulate = false;
    if (engine) engine->removeHUDActor(this);
}

// Moves the actor from its layer into the HUD layer and keeps layerID for the way back. Setting
// isHUD makes getScreenX and getScreenY skip the camera offset, and internalUpdate skip gravity.
// updateMatrix forces the transform to be rebuilt.
void Actor::anchorToScreen() {
    if (hasBody()) body->setAlwaysActive(true);
    isHUD = true;
    if (engine) {
        engine->removeActorFromLayer(this, layerID);
        engine->addHUDActor(this);
        engine->addToHUDLayer(this);
    }
    updateMatrix = true;
}

void Actor::unanchorFromScreen() {
    // The body stays always active only if the actor also always simulates, since anchoring and
    // alwaysSimulate each keep it active.
    if (hasBody()) body->setAlwaysActive(alwaysSimulate);
    isHUD = false;
    if (engine) {
        engine->removeHUDActor(this);
        engine->removeFromHUDLayer(this);
        // Returns the actor to the layer recorded in layerID before anchoring.
        engine->moveActorToLayer(this, layerID);
    }
    updateMatrix = true;
}

void Actor::initScripts() {
    // In physicsMode 2 the actor neither handles collisions nor runs behaviour scripts or created
    // listeners.
    if (physicsMode == 2) {
        handlesCollisions = false;
        return;
    }
    handlesCollisions = true;
    if (behaviors) behaviors->initScripts();
    // A behaviour's init script can destroy the actor; destroy has then cleared the created
    // listeners, and this return skips invoking them.
    if (destroyed) return;
    whenCreatedListeners.invoke();
}

// The actor's own killed listeners run first, then the engine's listeners for its type, then those
// for its group; without an engine only the actor's own run.
void Actor::callDeathListeners() {
    if (!engine) {
        whenKilledListeners.invoke();
        return;
    }
    // Both lists are looked up before any listener runs, and either may be null when nothing
    // listens.
    auto typeList = engine->findDiesListeners(getType());
    auto groupList = engine->findDiesListeners(getGroup());
    whenKilledListeners.invoke();
    if (typeList) typeList->invoke(this);
    if (groupList) groupList->invoke(this);
}

// Marks the actor dying before the death listeners run, which makes isAlive false and stops
// innerUpdate; the actor itself is not destroyed here.
void Actor::die() {
    if (destroyed) return;
    dying = true;
    callDeathListeners();
    removeAllListeners();
}

void Actor::destroy() {
    // destroyed is set first, so any call reached during teardown that destroys the actor again
    // returns at once.
    if (destroyed) return;
    destroyed = true;
    for (auto& [n, anim] : animationMap)
        if (anim) anim->visible = false;
    Utils::removeAllChildren(this);
    cancelTweens();
    lastCollided = nullptr;
    // Leaves the broad phase before the body goes, so later collision queries no longer return
    // this actor.
    leaveBroadPhase();

    releaseCollisions();
    if (body) {
        // body is nulled before the engine frees it, so nothing reached from destroyBody sees the
        // old pointer through this actor.
        PhysBody* b = body;
        body = nullptr;
        if (engine) engine->destroyBody(b);
    }
    contacts = {};
    regionContacts = {};
    shapeMap.clear();
    bodyShapeMap.clear();
    originMap.clear();
    defaultAnim.clear();
    animationMap.clear();
    backupAnimationMap.reset();
    currAnimationAsAnim = nullptr;
    currAnimation.reset();
    sprite = nullptr;
    collisionListeners.clear();
    positionListeners.clear();
    mouseOverListeners.clear();
    whenKilledListeners.clear();
    whenDrawingListeners.clear();
    whenUpdatedListeners.clear();
    whenCreatedListeners.clear();
    allListeners.clear();
    allListenerReferences.clear();
    registry.clear();
    contactCount = collisionsCount = positionListenerCount = collisionListenerCount = 0;
    bodyDef.reset();
    // Behaviours are torn down last, after every listener list has been emptied.
    if (behaviors) behaviors->destroy();
}

// ---------------------------------------------------------------------------
// Listeners, behaviours, actor values

void Actor::registerListenerRecord(ListenerRecord record) {
    // allListenerReferences holds each distinct listener list once, and its index keys that list's
    // records in allListeners. Example: records a1 and a2 for list A, then b1 for list B, give
    // references [A, B] and records {0: [a1, a2], 1: [b1]}.
    int index = -1;
    for (std::size_t i = 0; i < allListenerReferences.size(); ++i)
        if (allListenerReferences[i] == record.list) {
            index = int(i);
            break;
        }
    if (index == -1) {
        allListenerReferences.push_back(record.list);
        index = int(allListenerReferences.size()) - 1;
        // A newly added index starts with an empty record list, replacing whatever records an
        // earlier reference left at that index.
        allListeners[index] = {};
    }
    allListeners[index].push_back(std::move(record));
}

// Calls each record's remove callback, skipping null references and indexes without records. Only
// the reference list is cleared; old records stay in allListeners until a new reference takes
// their index.
void Actor::removeAllListeners() {
    for (std::size_t i = 0; i < allListenerReferences.size(); ++i) {
        if (!allListenerReferences[i]) continue;
        auto* recorded = allListeners.find(int(i));
        if (!recorded) continue;
        for (auto& rec : *recorded)
            if (rec.remove) rec.remove();
    }
    allListenerReferences.clear();
}

// Unlike removeAllListeners, this calls no remove callback, and it leaves whenCreatedListeners
// untouched.
void Actor::resetListeners() {
    allListeners.clear();
    allListenerReferences.clear();
    whenUpdatedListeners.clear();
    whenDrawingListeners.clear();
    whenKilledListeners.clear();
    mouseOverListeners.clear();
    positionListeners.clear();
    collisionListeners.clear();
    positionListenerCount = 0;
    collisionListenerCount = 0;
}

// A stored null value counts as absent here, though getActorValue still returns it.
bool Actor::hasActorValue(const std::string& n) {
    const runtime::Value* v = registry.find(n);
    return v && !v->isNull();
}

// find does not insert, so a missing name yields a default Value; setActorValue's operator[] is
// what creates entries.
runtime::Value Actor::getActorValue(const std::string& n) {
    const runtime::Value* v = registry.find(n);
    return v ? *v : runtime::Value();
}

void Actor::setActorValue(const std::string& n, const runtime::Value& v) { registry[n] = v; }

// say addresses the behaviour named b through call2, while shout passes only the message to call;
// both return a default Value when there are no behaviours.
runtime::Value Actor::say(const std::string& b, const std::string& msg, const runtime::ArrayRef& args) {
    return behaviors ? behaviors->call2(b, msg, args) : runtime::Value();
}
runtime::Value Actor::shout(const std::string& msg, const runtime::ArrayRef& args) {
    return behaviors ? behaviors->call(msg, args) : runtime::Value();
}
void Actor::setValue(const std::string& b, const std::string& attr, const runtime::Value& v) {
    if (behaviors) behaviors->setAttribute(b, attr, v);
}
runtime::Value Actor::getValue(const std::string& b, const std::string& attr) {
    return behaviors ? behaviors->getAttribute(b, attr) : runtime::Value();
}
// Sets the flag directly on each non-null behaviour instead of enabling them one by one by name.
void Actor::enableAllBehaviors() {
    if (!behaviors || !behaviors->behaviors) return;
    for (auto& b : *behaviors->behaviors)
        if (b) b->enabled = true;
}
bool Actor::isBehaviorEnabled(const std::string& n) { return behaviors && behaviors->isBehaviorEnabled(n); }
void Actor::disableBehavior(const std::string& n) {
    if (behaviors) behaviors->disableBehavior(n);
}
void Actor::enableBehavior(const std::string& n) {
    if (behaviors) behaviors->enableBehavior(n);
}
bool Actor::hasBehavior(const std::string& n) { return behaviors && behaviors->hasBehavior(n); }
void Actor::addBehavior(const std::shared_ptr<behavior::Behavior>& b) {
    if (behaviors) behaviors->add(b);
}

}  // namespace tessark::models
