// The engine's registry of the scene's actors: creation, lookup, removal,
// collision dispatch and the per-type pools.
#include <algorithm>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/data/Data.h"
#include "engine/models/GameModel.h"
#include "engine/models/actor/Actor.h"
#include "engine/models/actor/ActorType.h"
#include "engine/models/actor/Collision.h"
#include "engine/models/actor/Group.h"
#include "engine/models/actor/Sprite.h"
#include "engine/models/collision/BroadPhase.h"
#include "engine/models/scene/ActorInstance.h"
#include "engine/models/scene/DeferredActor.h"
#include "engine/utils/Utils.h"
#include "physics/dynamics/PhysBody.h"
#include "physics/dynamics/PhysWorld.h"
#include "platform/DisplayObjectContainer.h"
#include "runtime/BlockPool.h"
#include "runtime/Clock.h"
#include "runtime/ToInt.h"
#include "runtime/Trace.h"

namespace tessark {

using models::Actor;
using models::actor::ActorType;
using models::actor::Collision;
using models::actor::Group;

namespace {
// Returns the raw pointer held by the singleton's owner, which can be null; every caller below
// checks it before use.
Data* data() { return Data::instance.get(); }

// Gives null when there is no data, no type, or when the type's sprite ID names a resource that is
// not a Sprite (the dynamic_cast then fails).
models::actor::Sprite* spriteOf(ActorType* t) {
    Data* d = data();
    if (!d || !t) return nullptr;
    return dynamic_cast<models::actor::Sprite*>(d->getResource(t->spriteID));
}

// Starts the actor's behaviours, then calls the created listeners: the type's, then the group's.
void startActor(Engine& e, ActorType* t, Actor* a) {
    // Behaviours are started before any listener runs. Both lookups use the same table, one keyed
    // by the type and one by the actor's group.
    a->initScripts();
    auto typeList = e.whenTypeGroupCreatedListeners.find(t);
    auto groupList = e.whenTypeGroupCreatedListeners.find(a->getGroup());
    if (typeList) typeList->invoke(a);
    if (groupList) groupList->invoke(a);
}

// Layer choices of the scripting interface.
constexpr int FRONT = 0;
// Any choice other than FRONT or BACK, such as 1, selects the middle layer in
// getRecycledActorOfType.
constexpr int BACK = 2;
}  // namespace

// Gives null both for a null actor and for one whose self reference has expired, so callers must
// test the result.
Engine::ActorRef Engine::refOf(Actor* a) {
    return a ? a->selfRef.lock() : nullptr;
}


// ---------------------------------------------------------------------------
// Creation, lookup, removal

Actor* Engine::createActor(const models::scene::ActorInstance& inst) {
    // Copies the scene instance's fields into a Placement and passes on its behaviour values, so a
    // placed actor can override its type's defaults.
    return createPlaced(Placement{inst.elementID, inst.x, inst.y, inst.scaleX, inst.scaleY, inst.layerID, inst.angle,
                                  inst.groupID, inst.actorType.get(), inst.behaviorValues.get()});
}

// Builds and registers an actor but does not start its scripts or call the created listeners;
// createActorOfType does that through startActor.
Actor* Engine::createPlaced(const Placement& r) {
    ActorType* t = r.type;
    if (!t) {
        runtime::trace("Tried to create actor with null or invalid type.");
        return nullptr;
    }
    models::actor::Sprite* sprite = spriteOf(t);

    Actor::Args args;
    args.engine = this;
    args.ID = r.elementID;
    args.groupID = r.groupID;
    // Scene coordinates are divided by physicsScale before they reach the actor.
    args.x = r.x / physicsScale;
    args.y = r.y / physicsScale;
    args.layerID = r.layerID;
    // Without a sprite the actor gets a 32 by 32 size.
    args.width = sprite ? sprite->width : 32;
    args.height = sprite ? sprite->height : 32;
    args.sprite = sprite;
    args.behaviorValues = r.values;
    args.actorType = t;
    args.bodyDef = NO_PHYSICS ? nullptr : t->bodyDef;
    args.typeID = t->ID;
    args.autoScale = t->autoScale;
    args.ignoreGravity = t->ignoreGravity;
    args.physicsMode = t->physicsMode;
    args.behaviorValues = nullptr;  // attached below, once the actor can be named as their owner
    // The scene's actors sit side by side in the pool, which the step walks in order.
    auto a = std::allocate_shared<Actor>(runtime::PoolAllocator<Actor>{}, args);
    // Must be set before refOf is used on this actor: moveActorToLayer, the group and the tables
    // below all depend on it.
    a->selfRef = a;
    // With no placement values the type's own behaviour values are used.
    const BehaviorValues* values = r.values ? r.values : &t->behaviorValues;
    initBehaviors(*a->behaviors, values, runtime::Value(std::static_pointer_cast<runtime::Object>(a)), this, false);

    // A zero angle is skipped. When the actor has an offset, it is rotated about its centre and
    // its origin is then restored. For example, a 40 by 20 cache is rotated about (20, 10).
    if (r.angle != 0) {
        if (a->currOffset.x == 0 && a->currOffset.y == 0) {
            a->setAngle(r.angle, false);
        } else {
            int ox = runtime::truncToInt(a->currOrigin.x), oy = runtime::truncToInt(a->currOrigin.y);
            a->setOriginPoint(runtime::truncToInt(a->cacheWidth * 0.5), runtime::truncToInt(a->cacheHeight * 0.5));
            a->setAngle(r.angle, false);
            a->setOriginPoint(ox, oy);
        }
    }
    if (r.scaleX != 1 || r.scaleY != 1) a->growTo(r.scaleX, r.scaleY, 0);
    a->name = t->name;
    moveActorToLayer(a.get(), r.layerID);

    // The counter only grows, so later actors get larger orders. This order is the first field of
    // the free-list slot that recycleActor pushes.
    a->poolOrder = ++creationCounter_;
    // This list holds the owning reference that keeps a pooled actor alive after it leaves
    // allActors; optimizePool scans it.
    recycledActorsOfType[t->ID].push_back(a);

    // Only actors whose physics mode is below 2 join their group's display list.
    if (t->physicsMode < 2) {
        if (auto* g = groups.find(r.groupID); g && *g) (*g)->addChild(a.get());
    }

    // INTEGER_MAX marks a request for a fresh ID. With nextID at 7 the actor gets 8. A given ID
    // only raises nextID, so with nextID 7 and element 12, nextID becomes 12 and the next fresh ID
    // is 13.
    if (r.elementID == utils::Utils::INTEGER_MAX) {
        nextID += 1;
        a->ID = nextID;
    } else {
        nextID = std::max(nextID, r.elementID);
    }
    allActors.set(a->ID, a);

    // The broad phase is created on first use from the scene size, before the first
    // internalUpdate.
    if (!broadPhase) broadPhase = std::make_unique<models::collision::BroadPhase>(sceneWidth, sceneHeight);
    a->internalUpdate(0, false);
    a->updateDrawingMatrix();

    actorsOfType[t->ID].push_back(a);
    if (watcher) watcher->actorCreated(*a, false);
    return a.get();
}

// Coordinates are truncated to ints and the type's own group is used. The actor is started only
// after createPlaced succeeds.
Actor* Engine::createActorOfType(ActorType* t, double x, double y, int layerID) {
    if (!t) {
        runtime::trace("Tried to create actor with null or invalid type.");
        return nullptr;
    }
    Actor* a = createPlaced(Placement{utils::Utils::INTEGER_MAX, runtime::truncToInt(x), runtime::truncToInt(y), 1, 1,
                                      layerID, 0, t->groupID, t, nullptr});
    if (!a) return nullptr;
    startActor(*this, t, a);
    return a;
}

void Engine::removeActor(Actor* a) {
    if (!a) return;
    // This strong reference keeps the actor alive through the removals below. It is then parked in
    // removedActors_ until clearActorPools releases it.
    ActorRef keep = refOf(a);
    // The entry is removed only if it still points to this actor, so a different actor that holds
    // the same ID keeps its entry.
    if (allActors.get(a->ID) == a) allActors.remove(a->ID);
    removeActorFromLayer(a, a->layerID);
    if (auto* g = groups.find(a->getGroupID()); g && *g) (*g)->removeChild(a);
    if (a->isHUD || a->alwaysSimulate) {
        for (auto it = hudActors.begin(); it != hudActors.end(); ++it)
            if (it->first == a->ID) {
                hudActors.erase(it);
                break;
            }
    }
    a->destroy();
    // The type's actor list is pruned only while the type's resource still exists.
    if (data() && data()->getResource(a->typeID)) {
        if (auto* v = actorsOfType.find(a->typeID)) {
            auto pos = std::find_if(v->begin(), v->end(), [a](const ActorRef& p) { return p.get() == a; });
            if (pos != v->end()) v->erase(pos);
        }
    }
    if (keep) removedActors_.push_back(std::move(keep));
}

void Engine::createActorInNextScene(ActorType* t, double x, double y, int layerID) {
    actorsToCreateInNextScene.push_back(std::make_shared<models::scene::DeferredActor>(t, x, y, layerID));
}

// An unknown layer falls back to defaultGroup, but layerID still records the requested ID.
void Engine::moveActorToLayer(Actor* a, int layerID) {
    if (!a) return;
    std::shared_ptr<platform::DisplayObjectContainer> c;
    if (auto* found = actorsPerLayer.find(layerID)) c = *found;
    if (!c) {
        runtime::trace("Layer ID: " + std::to_string(layerID) + " does not exist");
        runtime::trace("Putting actor inside default group");
        c = defaultGroup;
    }
    if (ActorRef self = refOf(a); c && self) c->addChild(self);
    a->layerID = layerID;
}

void Engine::removeActorFromLayer(Actor* a, int layerID) {
    if (!a) return;
    std::shared_ptr<platform::DisplayObjectContainer> c;
    if (auto* found = actorsPerLayer.find(layerID)) c = *found;
    if (!c) {
        runtime::trace("Layer ID: " + std::to_string(layerID) + " does not exist");
        runtime::trace("Assuming default group");
        c = defaultGroup;
    }
    // The actor is removed only when it is actually a child of that container.
    if (c && a->parent() == c.get()) c->removeChild(a);
}

// ---------------------------------------------------------------------------
// Pools

Actor* Engine::getRecycledActorOfType(ActorType* t, double x, double y, int choice) {
    int layer = choice == FRONT ? getTopLayer() : choice == BACK ? getBottomLayer() : getMiddleLayer();
    return getRecycledActorOfTypeOnLayer(t, x, y, layer);
}

Actor* Engine::getRecycledActorOfTypeOnLayer(ActorType* t, double x, double y, int layerID) {
    if (!t) {
        runtime::trace("Tried to create actor with null or invalid type.");
        return nullptr;
    }
    // operator[] creates an empty pool entry for the type if none exists.
    recycledActorsOfType[t->ID];
    // The free list: pooled actors of the type, earliest created on top.
    auto& free = freeActors_[t->ID];
    Actor* a = nullptr;
    // Slots are popped until one holds an actor that is still recycled and not destroyed. Stale
    // slots are discarded along the way.
    while (!free.empty()) {
        std::pop_heap(free.begin(), free.end(), std::greater<PoolSlot>());
        Actor* c = free.back().actor;
        free.pop_back();
        if (c->recycled && !c->destroyed) {
            a = c;
            break;
        }
    }
    // With no usable pooled actor, a new one is created and started.
    if (!a) return createActorOfType(t, x, y, layerID);

    a->createTime = double(runtime::Clock::now());
    // recycleActor took the actor out of allActors, so it goes back under its old ID.
    allActors.set(a->ID, refOf(a));
    a->dying = false;
    a->dead = false;
    a->recycled = false;
    a->killLeaveScreen = false;
    // life counts reuses, going up by one each time.
    a->life += 1;
    a->switchToDefaultAnimation();
    a->enableAllBehaviors();
    if (a->hasBody()) linkBody(a->body);
    a->registry.clear();
    a->enableActorDrawing();
    a->setX(x, false, true);
    a->setY(y, false, true);
    if (a->hasBody()) {
        a->colX = x;
        a->colY = y;
    }
    a->setAngle(0, false);
    a->alpha = 1;
    a->realScaleX = a->realScaleY = 1;
    // Restores the continuous-collision setting from the body definition, because recycling
    // cleared it.
    if (a->bodyDef) a->continuousCollision = a->bodyDef->bullet;
    moveActorToLayer(a, layerID);
    if (watcher) watcher->actorCreated(*a, true);
    // A reused actor gets the same start as a new one: scripts are reinitialised and the created
    // listeners run again.
    startActor(*this, t, a);
    return a;
}

void Engine::recycleActor(Actor* a) {
    if (!a || a->recycled || a->destroyed) return;
    a->callDeathListeners();
    // Death listeners may destroy the actor. If they do, it is not pooled.
    if (a->destroyed) return;
    if (a->isHUD) a->unanchorFromScreen();
    if (a->alwaysSimulate) a->makeSometimesSimulate(false);
    a->firstMove = false;
    // The parked actor is moved far outside the scene.
    a->setX(1000000, false, true);
    a->setY(1000000, false, true);
    a->colX = a->colY = 1000000;
    a->recycled = true;
    a->killLeaveScreen = false;
    a->lastScreenState = false;
    a->lastSceneState = false;
    a->cancelTweens();
    a->clearFilters();
    a->resetBlendMode();
    a->fadeTo(1, 0.01);
    a->realScaleX = a->realScaleY = 1;
    a->switchToDefaultAnimation();
    a->disableActorDrawing();
    a->removeAttachedImages();
    if (a->hasBody()) a->endBodyContacts();
    a->removeAllListeners();
    a->resetListeners();
    removeActorFromLayer(a, a->layerID);
    if (a->hasBody()) unlinkBody(a->body);
    a->xSpeed = a->ySpeed = a->rSpeed = 0;
    a->continuousCollision = false;
    // Out of allActors, the actor is skipped by draw and by lookups. recycledActorsOfType still
    // owns it.
    allActors.remove(a->ID);

    auto& free = freeActors_[a->typeID];
    free.push_back(PoolSlot{a->poolOrder, a});
    // This keeps the free list a heap under std::greater, so pop_heap in
    // getRecycledActorOfTypeOnLayer takes the smallest slot.
    std::push_heap(free.begin(), free.end(), std::greater<PoolSlot>());
}

// A pooled actor's body sleeps outside the world's body list, so the world's
// step does not walk it; reuse puts it back at the list's head.
void Engine::unlinkBody(physics::dynamics::PhysBody* b) {
    b->setActive(false);
    b->setAwake(false);
    if (!world) return;
    // A lone body at the list head has neither link, so the head check is needed to see that it is
    // listed.
    const bool listed = b->m_prev || b->m_next || world->m_bodyList == b;
    if (!listed) return;
    if (b->m_prev) b->m_prev->m_next = b->m_next;
    if (b->m_next) b->m_next->m_prev = b->m_prev;
    if (world->m_bodyList == b) world->m_bodyList = b->m_next;
    b->m_prev = b->m_next = nullptr;
    world->m_bodyCount -= 1;
}

void Engine::linkBody(physics::dynamics::PhysBody* b) {
    b->setActive(true);
    b->setAwake(true);
    if (!world) return;
    const bool listed = b->m_prev || b->m_next || world->m_bodyList == b;
    // An already listed body is left alone, so the body count is not raised twice.
    if (listed) return;
    b->m_prev = nullptr;
    b->m_next = world->m_bodyList;
    if (world->m_bodyList) world->m_bodyList->m_prev = b;
    world->m_bodyList = b;
    world->m_bodyCount += 1;
}

// Pooled actors are first gathered into a local list that keeps them alive, then dropped from
// their owning pools. The free lists are cleared before each one goes through removeActor.
void Engine::optimizePool() {
    std::vector<ActorRef> pooled;
    for (auto& [tid, pool] : recycledActorsOfType) {
        for (auto& p : pool)
            if (p && p->recycled && !p->destroyed) pooled.push_back(p);
        pool.erase(std::remove_if(pool.begin(), pool.end(),
                                  [](const ActorRef& p) { return p && p->recycled && !p->destroyed; }),
                   pool.end());
    }
    for (auto& [tid, free] : freeActors_) free.clear();
    for (auto& p : pooled) removeActor(p.get());
}

void Engine::invokePositionListeners(int key, Actor* a, bool enteredScreen, bool exitedScreen, bool enteredScene,
                                     bool exitedScene) {
    // The key is either a type ID or a group key; only an existing list is invoked.
    if (auto l = typeGroupPositionListeners.find(key)) l->invoke(a, enteredScreen, exitedScreen, enteredScene, exitedScene);
}

// Releases the strong references removeActor parked, and empties the free lists and the broad
// phase. recycledActorsOfType is left untouched.
void Engine::clearActorPools() {
    if (broadPhase) broadPhase->clear();
    freeActors_.clear();
    removedActors_.clear();
}

void Engine::addToHUDLayer(Actor* a) {
    if (!a || !hudLayer) return;
    if (ActorRef self = refOf(a)) hudLayer->addChild(self);
}

void Engine::removeFromHUDLayer(Actor* a) {
    if (a && hudLayer && a->parent() == hudLayer.get()) hudLayer->removeChild(a);
}

// The layer ID is passed as its decimal string.
int Engine::getLayerOrder(int layerID) { return getOrderOfLayer(0, std::to_string(layerID)); }

}  // namespace tessark
