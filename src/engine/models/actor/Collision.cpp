/*
 * Pools collision records and builds the mirror of a record as the other actor sees it. get hands
 * out a recycled record or a new one, and recycle clears a record and gives it back to the pool,
 * which then owns it. switchData and mirrorInto swap every this and other field, so listeners on
 * either actor read themselves as this.
 */
#include "engine/models/actor/Collision.h"

namespace tessark::models::actor {

Collision* Collision::get() {
    if (recycledCollisions.empty()) return new Collision();
    // release takes the record out before pop_back, which would otherwise delete it with the
    // emptied slot.
    Collision* c = recycledCollisions.back().release();
    recycledCollisions.pop_back();
    return c;
}

void Collision::recycle(Collision* c) {
    if (!c) return;
    // Records are cleared on the way in, so get hands them out blank.
    c->clear();
    recycledCollisions.emplace_back(c);
}

// Deletes only the pooled records; those still handed out belong to their takers.
void Collision::resetStatics() { recycledCollisions.clear(); }

Collision* Collision::switchData(Collision* t) {
    // A null target links nothing and gives null.
    if (!mirrorInto(t)) return nullptr;
    t->linkedCollision = this;
    linkedCollision = t;
    return t;
}

Collision* Collision::mirrorInto(Collision* t) const {
    if (!t) return nullptr;
    // Actors, shapes, side flags and collided-with flags swap sides; actorA, actorB, the masks,
    // useBounds and solidCollision are copied as they are.
    t->thisActor = otherActor;
    t->otherActor = thisActor;
    t->thisShape = otherShape;
    t->otherShape = thisShape;
    t->thisFromTop = otherFromTop;
    t->thisFromLeft = otherFromLeft;
    t->thisFromBottom = otherFromBottom;
    t->thisFromRight = otherFromRight;
    t->otherFromTop = thisFromTop;
    t->otherFromLeft = thisFromLeft;
    t->otherFromBottom = thisFromBottom;
    t->otherFromRight = thisFromRight;
    t->thisCollidedWithActor = otherCollidedWithActor;
    t->thisCollidedWithTile = otherCollidedWithTile;
    t->thisCollidedWithSensor = otherCollidedWithSensor;
    t->thisCollidedWithTerrain = otherCollidedWithTerrain;
    t->otherCollidedWithActor = thisCollidedWithActor;
    t->otherCollidedWithTile = thisCollidedWithTile;
    t->otherCollidedWithSensor = thisCollidedWithSensor;
    t->otherCollidedWithTerrain = thisCollidedWithTerrain;
    t->actorA = actorA;
    t->actorB = actorB;
    t->maskA = maskA;
    t->maskB = maskB;
    t->useBounds = useBounds;
    t->solidCollision = solidCollision;
    // Copies the pointer, so both records share one point list. bounds and remove are left as the
    // target had them.
    t->points = points;
    return t;
}

void Collision::clear() {
    while (!points->empty()) points->pop_back();
    thisFromTop = thisFromLeft = thisFromBottom = thisFromRight = false;
    thisCollidedWithActor = thisCollidedWithTile = thisCollidedWithSensor = thisCollidedWithTerrain = false;
    otherFromTop = otherFromLeft = otherFromBottom = otherFromRight = false;
    otherCollidedWithActor = otherCollidedWithTile = otherCollidedWithSensor = otherCollidedWithTerrain = false;
    useBounds = solidCollision = remove = false;
    thisActor = otherActor = actorA = actorB = nullptr;
    thisShape = otherShape = nullptr;
    maskA = maskB = nullptr;
    linkedCollision = nullptr;
    bounds = platform::Rectangle();
}

}  // namespace tessark::models::actor
