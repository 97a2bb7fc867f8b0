#pragma once
#include <memory>
#include <vector>

#include "engine/models/actor/CollisionPoint.h"
#include "platform/Rectangle.h"

namespace tessark::models {
class Actor;
}
namespace tessark::models::collision {
class Mask;
}
namespace physics::dynamics {
class PhysFixture;
}

namespace tessark::models::actor {

// A pooled collision record: what one actor hit, as its listeners see it.
// Listeners read it during their call only; the record goes back to the pool.
class Collision {
public:
    using Points = std::shared_ptr<std::vector<CollisionPoint>>;

    bool thisFromTop = false;
    bool thisFromLeft = false;
    bool thisFromBottom = false;
    bool thisFromRight = false;
    bool thisCollidedWithActor = false;
    bool thisCollidedWithTile = false;
    bool thisCollidedWithSensor = false;
    bool thisCollidedWithTerrain = false;
    bool otherFromTop = false;
    bool otherFromLeft = false;
    bool otherFromBottom = false;
    bool otherFromRight = false;
    bool otherCollidedWithActor = false;
    bool otherCollidedWithTile = false;
    bool otherCollidedWithSensor = false;
    bool otherCollidedWithTerrain = false;
    // Shared with the mirrored record made by switchData.
    Points points = std::make_shared<std::vector<CollisionPoint>>();
    Actor* thisActor = nullptr;
    Actor* otherActor = nullptr;
    physics::dynamics::PhysFixture* thisShape = nullptr;
    physics::dynamics::PhysFixture* otherShape = nullptr;
    Actor* actorA = nullptr;
    Actor* actorB = nullptr;
    collision::Mask* maskA = nullptr;
    collision::Mask* maskB = nullptr;
    platform::Rectangle bounds;
    bool useBounds = false;
    bool remove = false;
    bool solidCollision = false;
    Collision* linkedCollision = nullptr;

    Collision() { clear(); }
    virtual ~Collision() = default;

    // The free records, owned by the pool; a record handed out belongs to its taker
    // until it comes back.
    static inline std::vector<std::unique_ptr<Collision>> recycledCollisions;
    static Collision* get();
    static void recycle(Collision* c);
    static void resetStatics();

    // Makes target this record's mirror, seen from the other actor, and links the two.
    virtual Collision* switchData(Collision* target);
    // The mirror image without linking: for a temporary copy (the engine's
    // dispatch) that must not take the place of the record's real mirror.
    Collision* mirrorInto(Collision* target) const;
    virtual void clear();
};

}  // namespace tessark::models::actor
