// The engine's registry of the scene's actors: creation, lookup, removal,
// collision dispatch and the per-type pools.
#include <algorithm>
#include <functional>

#include "engine/Data.h"
#include "engine/Engine.h"
#include "engine/models/Actor.h"
#include "engine/models/GameModel.h"
#include "engine/models/actor/ActorType.h"
#include "engine/models/actor/Collision.h"
#include "engine/models/actor/Group.h"
#include "engine/models/actor/Sprite.h"
#include "engine/models/collision/BroadPhase.h"
#include "engine/models/scene/ActorInstance.h"
#include "engine/models/scene/DeferredActor.h"
#include "engine/utils/Utils.h"
#include "platform/DisplayObjectContainer.h"
#include "runtime/Clock.h"
#include "runtime/Trace.h"

namespace tessark {

using models::actor::ActorType;
using models::actor::Collision;
using models::actor::Group;

namespace {
Data* data() { return Data::instance.get(); }

models::actor::Sprite* spriteOf(ActorType* t) {
    Data* d = data();
    if (!d || !t) return nullptr;
    return dynamic_cast<models::actor::Sprite*>(d->getResource(t->spriteID));
}

// Layer choices of the scripting interface.
constexpr int FRONT = 0;
constexpr int BACK = 2;
}  // namespace

Engine::Engine() = default;

Engine::ActorRef Engine::refOf(Actor* a) {
    return a ? a->selfRef.lock() : nullptr;
}

Engine::~Engine() { clearActors(); }

void Engine::ensureBroadPhase() {
    if (!broadPhase) broadPhase = std::make_unique<models::collision::BroadPhase>(sceneWidth, sceneHeight);
}

// ---------------------------------------------------------------------------
// Creation, lookup, removal

Engine::Actor* Engine::createActor(const models::scene::ActorInstance& inst) {
    return createPlaced(Placement{inst.elementID, inst.x, inst.y, inst.scaleX, inst.scaleY, inst.layerID, inst.angle,
                                  inst.groupID, inst.actorType.get(), inst.behaviorValues.get()});
}

Engine::Actor* Engine::createPlaced(const Placement& r) {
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
    args.x = r.x / physicsScale;
    args.y = r.y / physicsScale;
    args.layerID = r.layerID;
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
    auto a = std::make_shared<Actor>(args);
    a->selfRef = a;

    if (r.angle != 0) {
        if (a->currOffset.x == 0 && a->currOffset.y == 0) {
            a->setAngle(r.angle, false);
        } else {
            int ox = int(a->currOrigin.x), oy = int(a->currOrigin.y);
            a->setOriginPoint(int(a->cacheWidth * 0.5), int(a->cacheHeight * 0.5));
            a->setAngle(r.angle, false);
            a->setOriginPoint(ox, oy);
        }
    }
    if (r.scaleX != 1 || r.scaleY != 1) a->growTo(r.scaleX, r.scaleY, 0);
    a->name = t->name;
    moveActorToLayer(a.get(), r.layerID);

    a->poolOrder = ++creationCounter_;
    recycledActorsOfType[t->ID].push_back(a);

    if (t->physicsMode < 2) {
        auto g = groups.find(r.groupID);
        if (g != groups.end() && g->second) g->second->addChild(a.get());
    }

    if (r.elementID == utils::Utils::INTEGER_MAX) {
        nextID += 1;
        a->ID = nextID;
    } else {
        nextID = std::max(nextID, r.elementID);
    }
    allActors.set(a->ID, a);

    ensureBroadPhase();
    a->internalUpdate(0, false);
    a->updateDrawingMatrix();

    auto& list = actorsOfType[t->ID];
    if (!list) list = std::make_shared<std::vector<Actor*>>();
    list->push_back(a.get());
    return a.get();
}

Engine::Actor* Engine::createActorOfType(ActorType* t, double x, double y, int layerID) {
    if (!t) {
        runtime::trace("Tried to create actor with null or invalid type.");
        return nullptr;
    }
    Actor* a = createPlaced(Placement{utils::Utils::INTEGER_MAX, int(x), int(y), 1, 1, layerID, 0, t->groupID, t,
                                      nullptr});
    if (!a) return nullptr;
    a->initScripts();
    auto typeList = whenTypeGroupCreatedListeners.find(t);
    auto groupList = whenTypeGroupCreatedListeners.find(a->getGroup());
    if (typeList) typeList->invoke(a);
    if (groupList) groupList->invoke(a);
    return a;
}

void Engine::removeActor(Actor* a) {
    if (!a) return;
    ActorRef keep = refOf(a);
    if (ActorRef* held = allActors.find(a->ID); held && held->get() == a) allActors.remove(a->ID);
    removeActorFromLayer(a, a->layerID);
    if (auto g = groups.find(a->getGroupID()); g != groups.end() && g->second) g->second->removeChild(a);
    if (a->isHUD || a->alwaysSimulate) hudActors.remove(a->ID);
    a->destroy();
    if (data() && data()->getResource(a->typeID)) {
        auto it = actorsOfType.find(a->typeID);
        if (it != actorsOfType.end() && it->second) {
            auto& v = *it->second;
            auto pos = std::find(v.begin(), v.end(), a);
            if (pos != v.end()) v.erase(pos);
        }
    }
    if (keep) removedActors_.push_back(std::move(keep));
}

void Engine::createActorInNextScene(ActorType* t, double x, double y, int layerID) {
    actorsToCreateInNextScene.emplace_back(t, x, y, layerID);
}

Engine::Actor* Engine::getActor(int ID) {
    ActorRef* a = allActors.find(ID);
    return a ? a->get() : nullptr;
}

Engine::ActorList Engine::getActorsOfType(ActorType* t) {
    if (!t) {
        runtime::trace("Error: getActorsOfType was passed a null type");
        return std::make_shared<std::vector<Actor*>>();
    }
    auto it = actorsOfType.find(t->ID);
    if (it == actorsOfType.end() || !it->second) return std::make_shared<std::vector<Actor*>>();
    return it->second;
}

void Engine::moveActorToLayer(Actor* a, int layerID) {
    if (!a) return;
    std::shared_ptr<platform::DisplayObjectContainer> c;
    if (auto it = actorsPerLayer.find(layerID); it != actorsPerLayer.end()) c = it->second;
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
    if (auto it = actorsPerLayer.find(layerID); it != actorsPerLayer.end()) c = it->second;
    if (!c) {
        runtime::trace("Layer ID: " + std::to_string(layerID) + " does not exist");
        runtime::trace("Assuming default group");
        c = defaultGroup;
    }
    if (c && a->parent() == c.get()) c->removeChild(a);
}

Group* Engine::getGroup(int ID, Actor* a) {
    if (ID == models::GameModel::INHERIT_ID && a) ID = a->getGroupID();
    auto it = groups.find(ID);
    return it == groups.end() ? nullptr : it->second.get();
}

Group* Engine::getGroupByName(const std::string& name) {
    auto it = reverseGroups.find(name);
    if (it != reverseGroups.end()) return it->second;
    return getGroup(models::GameModel::ACTOR_ID);
}

// ---------------------------------------------------------------------------
// Collision dispatch

void Engine::handleCollision(Actor* a, Collision* e) {
    if (!a || !e || !e->otherActor) return;
    Actor* other = e->otherActor;
    int typeA = a->typeID;
    int typeB = other->typeID;
    int groupA = e->thisActor ? e->thisActor->groupID : a->groupID;
    int groupB = other->groupID;

    if (collisionPairs) {
        auto& mine = (*collisionPairs)[a->ID];
        auto& theirs = (*collisionPairs)[other->ID];
        if (mine.count(other->ID) || theirs.count(a->ID)) return;
    }

    // Calls the list under (k1, k2), then drops it when the walk left it empty.
    auto dispatch = [this](int k1, int k2, Collision* record) {
        auto outer = collisionListeners.find(k1);
        if (outer == collisionListeners.end()) return;
        auto inner = outer->second.find(k2);
        if (inner == outer->second.end()) return;
        std::shared_ptr<CollisionList> list = inner->second;
        if (list) list->invoke(record);
        outer = collisionListeners.find(k1);
        if (outer == collisionListeners.end()) return;
        inner = outer->second.find(k2);
        if (inner != outer->second.end() && (!inner->second || inner->second->length() == 0))
            outer->second.erase(inner);
    };
    auto hasList = [this](int k1, int k2) {
        auto outer = collisionListeners.find(k1);
        return outer != collisionListeners.end() && outer->second.count(k2) != 0;
    };

    if (typeA > -1 || typeB > -1) {
        if (!e->otherCollidedWithTerrain) dispatch(typeA, typeB, e);
        if (typeA != typeB && hasList(typeB, typeA)) dispatch(typeB, typeA, e->switchData(Collision::get()));
    }
    if (groupA > 0 && groupB > 0) {
        dispatch(groupA, groupB, e);
        if (groupA != groupB && hasList(groupB, groupA)) dispatch(groupB, groupA, e->switchData(Collision::get()));
    }

    if (collisionPairs) {
        (*collisionPairs)[a->ID][other->ID] = false;
        (*collisionPairs)[other->ID][a->ID] = false;
    }
}

// ---------------------------------------------------------------------------
// Pools

Engine::Actor* Engine::getRecycledActorOfType(ActorType* t, double x, double y, int choice) {
    int layer = choice == FRONT ? getTopLayer() : choice == BACK ? getBottomLayer() : getMiddleLayer();
    return getRecycledActorOfTypeOnLayer(t, x, y, layer);
}

Engine::Actor* Engine::getRecycledActorOfTypeOnLayer(ActorType* t, double x, double y, int layerID) {
    if (!t) {
        runtime::trace("Tried to create actor with null or invalid type.");
        return nullptr;
    }
    recycledActorsOfType[t->ID];
    // The free list: pooled actors of the type, earliest created on top.
    auto& free = freeActors_[t->ID];
    Actor* a = nullptr;
    while (!free.empty()) {
        std::pop_heap(free.begin(), free.end(), std::greater<PoolSlot>());
        Actor* c = free.back().actor;
        free.pop_back();
        if (c->recycled && !c->destroyed) {
            a = c;
            break;
        }
    }
    if (!a) return createActorOfType(t, x, y, layerID);

    a->createTime = double(runtime::Clock::now());
    allActors.set(a->ID, refOf(a));
    a->dying = false;
    a->dead = false;
    a->recycled = false;
    a->killLeaveScreen = false;
    a->life += 1;
    a->switchToDefaultAnimation();
    a->enableAllBehaviors();
    a->registry.clear();
    a->enableActorDrawing();
    a->setX(x, false, true);
    a->setY(y, false, true);
    a->setAngle(0, false);
    a->alpha = 1;
    a->realScaleX = a->realScaleY = 1;
    moveActorToLayer(a, layerID);
    a->initScripts();

    auto typeList = whenTypeGroupCreatedListeners.find(t);
    auto groupList = whenTypeGroupCreatedListeners.find(a->getGroup());
    if (typeList) typeList->invoke(a);
    if (groupList) groupList->invoke(a);
    return a;
}

void Engine::recycleActor(Actor* a) {
    if (!a || a->recycled || a->destroyed) return;
    a->callDeathListeners();
    if (a->destroyed) return;
    if (a->isHUD) a->unanchorFromScreen();
    if (a->alwaysSimulate) a->makeSometimesSimulate(false);
    a->firstMove = false;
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
    a->removeAllListeners();
    a->resetListeners();
    removeActorFromLayer(a, a->layerID);
    a->xSpeed = a->ySpeed = a->rSpeed = 0;
    a->continuousCollision = false;
    allActors.remove(a->ID);

    auto& free = freeActors_[a->typeID];
    free.push_back(PoolSlot{a->poolOrder, a});
    std::push_heap(free.begin(), free.end(), std::greater<PoolSlot>());
}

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

std::vector<Engine::ActorRef>* Engine::getRecycledActorsOfType(ActorType* t) {
    if (!t) return nullptr;
    auto it = recycledActorsOfType.find(t->ID);
    return it == recycledActorsOfType.end() ? nullptr : &it->second;
}

void Engine::invokePositionListeners(int key, Actor* a, bool enteredScreen, bool exitedScreen, bool enteredScene,
                                     bool exitedScene) {
    if (auto l = typeGroupPositionListeners.find(key)) l->invoke(a, enteredScreen, exitedScreen, enteredScene, exitedScene);
}

void Engine::clearActors() {
    std::vector<ActorRef> all;
    for (auto& [id, a] : allActors)
        if (a) all.push_back(a);
    for (auto& [tid, pool] : recycledActorsOfType)
        for (auto& a : pool)
            if (a) all.push_back(a);
    for (auto& a : all) a->destroy();
    if (broadPhase) broadPhase->clear();
    allActors.clear();
    actorsOfType.clear();
    recycledActorsOfType.clear();
    freeActors_.clear();
    hudActors.clear();
    removedActors_.clear();
    for (auto& [id, g] : groups)
        if (g) g->list.clear();
}

}  // namespace tessark
