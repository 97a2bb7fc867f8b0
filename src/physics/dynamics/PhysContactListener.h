#pragma once
#include "physics/collision/PhysManifold.h"
#include "physics/dynamics/PhysContactImpulse.h"
#include "physics/dynamics/PhysContactKeys.h"

namespace physics::dynamics {
namespace contacts {
class PhysContact;
}
class PhysContactOwner;

// Told when contacts begin and end touching, before and after they are
// solved. The default gives every beginning contact a key no live contact
// holds and keeps the owners' contact tables and region memberships in step.
// An end is acted on only for a contact whose begin was recorded, so the
// engine may report ends of contacts that never touched, or twice.
class PhysContactListener {
public:
    static constexpr int maxKey = 5000;
    // The next key to try.
    static inline int KEY_LOCK = 0;
    static PhysContactListener phys_defaultListener;

    virtual ~PhysContactListener() = default;
    virtual void postSolve(contacts::PhysContact* contact, const PhysContactImpulse& impulse) {}
    virtual void preSolve(contacts::PhysContact* contact, const collision::PhysManifold* oldManifold) {}
    virtual void endContact(contacts::PhysContact* contact);
    virtual void beginContact(contacts::PhysContact* contact);

    static void resetStatics();

private:
    static int takeKey();
    static void releaseKey(int key);
    // Region-actor pairs: the region and the actor, or nulls for other pairs.
    static bool regionPair(PhysContactOwner* a, PhysContactOwner* b, PhysContactOwner*& region,
                           PhysContactOwner*& actor);
    static PhysContactKeys s_keys;
};

}  // namespace physics::dynamics
