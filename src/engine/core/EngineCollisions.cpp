// Collision dispatch: records that actors hand on reach the scene-wide listener lists.
#include "engine/core/Engine.h"

#include "engine/models/GameModel.h"
#include "engine/models/Terrain.h"
#include "engine/models/actor/Actor.h"
#include "engine/models/actor/Collision.h"
#include "physics/dynamics/PhysBody.h"
#include "physics/dynamics/PhysFixture.h"

namespace tessark {

using models::Actor;

// ---------------------------------------------------------------------------
// Collision dispatch to the scene-wide lists

int Engine::shapeGroupID(const physics::dynamics::PhysFixture* shape) {
    if (shape->groupID != models::GameModel::INHERIT_ID) return shape->groupID;
    const physics::dynamics::PhysBody* body = shape->getBody();
    return body ? body->groupID : models::GameModel::INHERIT_ID;
}

namespace {
// With physics a collision belongs to the group of the shape that touched, which
// may differ from its actor's; a record without a shape falls back to the actor.
int collisionGroupID(Actor* actor, const physics::dynamics::PhysFixture* shape) {
    return !Engine::NO_PHYSICS && shape ? Engine::shapeGroupID(shape) : actor->getGroupID();
}
}  // namespace

void Engine::handleCollision(Actor* a, models::actor::Collision* e) {
    if (!a || !e || !e->otherActor) return;
    Actor* other = e->otherActor;
    int typeA = a->typeID;
    int typeB = other->typeID;
    // One key scheme in both modes: a group's lists sit under its ID plus GROUP_OFFSET,
    // where the actors look when they decide whether anyone listens to their collisions.
    int groupA = collisionGroupID(a, e->thisShape) + Actor::GROUP_OFFSET;
    int groupB = collisionGroupID(other, e->otherShape) + Actor::GROUP_OFFSET;
    if (collisionPairs && collisionPairs->contains(a->ID, other->ID)) return;
    auto dispatch = [this](int k1, int k2, models::actor::Collision* record) {
        CollisionTable* inner = collisionListeners.find(k1);
        if (!inner) return;
        auto list = inner->find(k2);
        if (!list) return;
        list->invoke(record);
        if (list->length() == 0)
            if (CollisionTable* again = collisionListeners.find(k1)) again->removeList(k2);
    };
    auto has = [this](int k1, int k2) {
        CollisionTable* inner = collisionListeners.find(k1);
        return inner && inner->find(k2) != nullptr;
    };
    // The reversed lists get a pooled mirror of the record. The delivered record
    // keeps its link to its real mirror in the other actor's table, and the copy
    // keeps its own points list, so recycling it touches nothing of the pair.
    auto dispatchMirrored = [&](int k1, int k2) {
        models::actor::Collision* copy = models::actor::Collision::get();
        models::actor::Collision::Points own = copy->points;
        e->mirrorInto(copy);
        dispatch(k1, k2, copy);
        copy->points = std::move(own);
        models::actor::Collision::recycle(copy);
    };
    if (typeA > -1 || typeB > -1) {
        if (!e->otherCollidedWithTerrain) dispatch(typeA, typeB, e);
        if (typeA != typeB && has(typeB, typeA)) dispatchMirrored(typeB, typeA);
    }
    if (groupA > 0 && groupB > 0) {
        dispatch(groupA, groupB, e);
        if (groupA != groupB && has(groupB, groupA)) dispatchMirrored(groupB, groupA);
    }
    if (collisionPairs) collisionPairs->insert(a->ID, other->ID);
}

}  // namespace tessark
