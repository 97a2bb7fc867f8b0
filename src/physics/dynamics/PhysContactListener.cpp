/*
 * Implements the default listener: a begun contact gets a key from one static key set shared by
 * all listeners, and that key indexes the contact in its owners' tables; ending releases the key
 * and removes the entries. Fixture user data that is not a PhysContactOwner counts as no owner. A
 * pair of one region with a non-terrain owner, or with no owner, is handled as region membership
 * instead of as an ordinary collision.
 */
#include "physics/dynamics/PhysContactListener.h"

#include "physics/dynamics/PhysContactOwner.h"
#include "physics/dynamics/PhysFixture.h"
#include "physics/dynamics/contacts/PhysContact.h"
#include "runtime/Object.h"

namespace physics::dynamics {

using contacts::PhysContact;

PhysContactListener PhysContactListener::phys_defaultListener;
// maxKey + 1 keys, 0 through 5000, all free at start.
PhysContactKeys PhysContactListener::s_keys(PhysContactListener::maxKey + 1);

namespace {
PhysContactOwner* ownerOf(const PhysFixture* fixture) {
    return dynamic_cast<PhysContactOwner*>(fixture->getUserData());
}

bool touchesRegion(const PhysContact* c, const PhysContactOwner* region) {
    auto* a = ownerOf(c->getFixtureA());
    auto* b = ownerOf(c->getFixtureB());
    return (a == region && a->physIsRegion()) || (b == region && b->physIsRegion());
}
}  // namespace

void PhysContactListener::resetStatics() {
    KEY_LOCK = 0;
    s_keys.reset(maxKey + 1);
}

int PhysContactListener::takeKey() {
    // Keys run 0 to maxKey and wrap, skipping keys that live contacts hold;
    // when every one is held the range grows.
    int key = s_keys.nextFree(KEY_LOCK);
    if (key < 0) key = s_keys.nextFree(0);
    if (key < 0)
        key = s_keys.grow();
    else
        s_keys.take(key);
    // Moving KEY_LOCK past the key handed out makes later contacts take rising keys before any are
    // reused.
    KEY_LOCK = key + 1;
    return key;
}

void PhysContactListener::releaseKey(int key) { s_keys.release(key); }

bool PhysContactListener::regionPair(PhysContactOwner* a, PhysContactOwner* b, PhysContactOwner*& region,
                                     PhysContactOwner*& actor) {
    const bool regionA = a && a->physIsRegion();
    const bool regionB = b && b->physIsRegion();
    if (regionA && !regionB && !(b && b->physIsTerrain())) {
        region = a;
        actor = b;
        return true;
    }
    if (regionB && !regionA && !(a && a->physIsTerrain())) {
        region = b;
        actor = a;
        return true;
    }
    return false;
}

void PhysContactListener::beginContact(PhysContact* contact) {
    // The begun flag makes a second begin a no-op, so a contact never holds two keys.
    if (contact->m_begun) return;
    contact->m_begun = true;
    contact->key = takeKey();
    PhysContactOwner* a = ownerOf(contact->getFixtureA());
    PhysContactOwner* b = ownerOf(contact->getFixtureB());
    PhysContactOwner* region = nullptr;
    PhysContactOwner* actor = nullptr;
    if (regionPair(a, b, region, actor)) {
        // Without an actor, the region is told of a null actor and no table records the contact.
        region->physRegionEnter(actor);
        if (actor) {
            if (PhysContactTable* t = actor->physRegionContacts()) t->put(contact->key, contact);
        }
        return;
    }
    for (PhysContactOwner* owner : {a, b}) {
        if (!owner) continue;
        if (PhysContactTable* t = owner->physContacts()) {
            t->put(contact->key, contact);
            // Keys are reused, so any collision record still kept under this key is dropped as the
            // contact is filed under it.
            owner->physRemoveCollision(contact->key);
        }
    }
}

void PhysContactListener::endContact(PhysContact* contact) {
    if (!contact->m_begun) return;
    contact->m_begun = false;
    // The key goes back to the set first, yet contact->key still holds it for the table removals
    // below.
    releaseKey(contact->key);
    PhysContactOwner* a = ownerOf(contact->getFixtureA());
    PhysContactOwner* b = ownerOf(contact->getFixtureB());
    PhysContactOwner* region = nullptr;
    PhysContactOwner* actor = nullptr;
    if (regionPair(a, b, region, actor)) {
        PhysContactTable* t = actor ? actor->physRegionContacts() : nullptr;
        // Removing this contact first leaves only the actor's other contacts for the scan below.
        if (t) t->remove(contact->key);
        // The actor stays inside while another of its pairs still touches the region.
        bool stillInside = false;
        if (t) {
            for (const auto& entry : *t) {
                if (touchesRegion(entry.second, region)) {
                    stillInside = true;
                    break;
                }
            }
        }
        // A recycled actor leaves the region even while another of its contacts still touches it.
        if (stillInside && !actor->physIsRecycled()) return;
        region->physRegionExit(actor);
        return;
    }
    for (PhysContactOwner* owner : {a, b}) {
        if (!owner) continue;
        owner->physRemoveCollision(contact->key);
        if (PhysContactTable* t = owner->physContacts()) t->remove(contact->key);
    }
}

}  // namespace physics::dynamics
