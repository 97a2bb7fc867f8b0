// Collision masks, records and their delivery to listeners (simple and full physics).
#include "engine/models/actor/Actor.h"

#include "engine/core/Engine.h"
#include "engine/models/Region.h"
#include "engine/models/actor/Collision.h"
#include "engine/models/collision/Hitbox.h"
#include "engine/models/collision/Mask.h"
#include "engine/utils/Utils.h"
#include "physics/collision/PhysWorldManifold.h"
#include "physics/dynamics/PhysFixture.h"
#include "physics/dynamics/PhysWorld.h"
#include "physics/dynamics/contacts/PhysContact.h"

namespace tessark::models {

using actor::Collision;
using physics::common::math::PhysVec2;
using physics::dynamics::PhysFixture;
using utils::Utils;

namespace {

// Contact points of the contact being turned into a record (one for every actor).
physics::collision::PhysWorldManifold manifold;

// Hands one record of the table to the actor's listeners, then to the engine's
// unless the listeners replaced it; false once the actor is destroyed.
template <class Table>
bool deliverCollision(Actor& a, Table& table, int key, Collision* c) {
    a.lastCollided = c->otherActor;
    a.collisionListeners.invoke(c);
    if (a.destroyed) return false;
    // Replaced by the listeners: the record handed to them went back to the pool.
    Collision** found = table.find(key);
    if (!found || *found != c) return true;
    if (a.engine) a.engine->handleCollision(&a, c);
    return !a.destroyed;
}

}  // namespace

// ---------------------------------------------------------------------------
// Masks

Actor::Mask* Actor::set_shape(const MaskRef& mask) {
    if (mask == _mask) return _mask.get();
    if (_mask) _mask->assignTo(nullptr);
    _mask = mask;
    if (_mask) _mask->assignTo(this);
    return _mask.get();
}

Actor::Mask* Actor::get_shape() { return _mask.get(); }

Actor::Mask* Actor::testMask() { return _mask ? _mask.get() : HITBOX.get(); }

// ---------------------------------------------------------------------------
// Collision records

Collision* Actor::fillCollisionInfo(Collision* info, Actor* a, double dx, double dy) {
    if (a->isRegion) {
        static_cast<Region*>(a)->addActor(this);
        return info;
    }
    bool tile = a->ID == Utils::INTEGER_MAX;
    info->thisActor = info->actorA = this;
    info->otherActor = info->actorB = a;
    info->maskA = _mask.get();
    info->maskB = colMask;
    bool solidA = info->maskA ? info->maskA->solid : true;
    bool solidB = info->maskB ? info->maskB->solid : true;
    info->solidCollision = solidA && solidB;
    if (colMask) {
        info->useBounds = true;
        info->bounds = colMask->lastBounds;
    }
    if (dx != 0) {
        info->thisFromLeft = tile ? dx < 0 : colX > a->colX;
        info->thisFromRight = tile ? dx > 0 : colX < a->colX;
        info->otherFromLeft = !info->thisFromLeft;
        info->otherFromRight = !info->thisFromRight;
        info->thisFromTop = info->thisFromBottom = info->otherFromTop = info->otherFromBottom = false;
    }
    if (dy != 0) {
        info->thisFromTop = tile ? dy < 0 : colY > a->colY;
        info->thisFromBottom = tile ? dy > 0 : colY < a->colY;
        info->otherFromTop = !info->thisFromTop;
        info->otherFromBottom = !info->thisFromBottom;
        info->thisFromLeft = info->thisFromRight = info->otherFromLeft = info->otherFromRight = false;
    }
    info->thisCollidedWithActor = true;
    info->thisCollidedWithTile = tile;
    info->thisCollidedWithSensor = !solidB;
    info->thisCollidedWithTerrain = false;
    info->otherCollidedWithActor = true;
    info->otherCollidedWithTile = tile;
    info->otherCollidedWithSensor = !solidA;
    info->otherCollidedWithTerrain = false;
    return info;
}

Collision* Actor::getAllCollisionInfo(double dx, double dy) {
    Collision* result = nullptr;
    while (listChecked < int(collidedList.size())) {
        Actor* other = collidedList[std::size_t(listChecked)];
        if (other->isRegion) {
            // Regions get no record: they are told of the actor instead.
            static_cast<Region*>(other)->addActor(this);
            listChecked += 1;
            continue;
        }
        Collision* info = Collision::get();
        colMask = other->testMask();
        fillCollisionInfo(info, other, dx, dy);
        addCollision(info);
        if (!info->linkedCollision) {
            Collision* mirror = info->switchData(Collision::get());
            other->addCollision(mirror);
        }
        if (info->solidCollision) result = info;
        listChecked += 1;
    }
    return result;
}

int Actor::alreadyCollided(Mask* maskA, Mask* maskB) {
    for (auto& [key, c] : simpleCollisions)
        if (c && ((c->maskA == maskA && c->maskB == maskB) || (c->maskA == maskB && c->maskB == maskA))) return key;
    return -1;
}

Collision* Actor::addCollision(Collision* info) {
    int key = alreadyCollided(info->maskA, info->maskB);
    if (key == -1) {
        if (Collision** old = simpleCollisions.find(collisionsCount)) {
            (void)old;
            simpleCollisions.remove(collisionsCount);
        }
        simpleCollisions[collisionsCount] = info;
        collisionsCount += 1;
    } else {
        Collision* old = simpleCollisions[key];
        if (old->linkedCollision) info->switchData(old->linkedCollision);
        info->remove = false;
        if (info->linkedCollision) info->linkedCollision->remove = false;
        Collision::recycle(old);
        simpleCollisions[key] = info;
    }
    return info;
}

void Actor::clearCollisionInfoList() {
    if (collisionsCount <= 0) return;
    // Pairs already stale since the last move of either side are dropped from both
    // tables, so the tables hold the pairs in touch rather than every pair ever met.
    if (!delivering_) {
        simpleCollisions.eraseIf([this](const actor::CollisionTable::Entry& e) {
            Collision* c = e.value;
            if (!c || !c->remove) return false;
            if (Collision* l = c->linkedCollision) {
                Actor* other = l->thisActor;
                int k = other && other != this && other->simpleCollisions.size() ? other->alreadyCollided(l->maskA, l->maskB) : -1;
                if (k != -1 && *other->simpleCollisions.find(k) == l) {
                    other->simpleCollisions.remove(k);
                    Collision::recycle(l);
                } else {
                    l->linkedCollision = nullptr;
                }
            }
            Collision::recycle(c);
            return true;
        });
    }
    for (auto& [key, c] : simpleCollisions) {
        if (!c) continue;
        c->remove = true;
        if (c->linkedCollision) c->linkedCollision->remove = true;
    }
}

bool Actor::listensToCollisions() {
    if (collisionListenerCount > 0) return true;
    if (!engine) return false;
    return engine->hasCollisionListeners(typeID) || engine->hasCollisionListeners(groupID + GROUP_OFFSET);
}

void Actor::handleCollisionsSimple() {
    if (collisionsCount <= 0 || delivering_) return;
    // A listener that moves an actor adds records to this table and replaces or
    // drops others: walk the keys held at the start and read each record afresh.
    deliveryKeys_.clear();
    for (auto& [key, c] : simpleCollisions) deliveryKeys_.push_back(key);
    delivering_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{delivering_};
    for (int key : deliveryKeys_) {
        Collision** found = simpleCollisions.find(key);
        Collision* c = found ? *found : nullptr;
        if (!c || c->remove) continue;
        if (!deliverCollision(*this, simpleCollisions, key, c)) break;
    }
}

// Full-physics contacts. The contact listener keeps the tables; these are the
// same operations for callers that hold a contact key.
void Actor::addContact(int key) {
    contacts.put(key, nullptr);
    contactCount += 1;
}
void Actor::removeContact(int key) {
    physRemoveCollision(key);
    if (contacts.remove(key)) contactCount -= 1;
}
void Actor::addRegionContact(int key) { regionContacts.put(key, nullptr); }
void Actor::removeRegionContact(int key) { regionContacts.remove(key); }

bool Actor::physRemoveCollision(int key) {
    Collision** found = collisions.find(key);
    if (!found) return false;
    Collision* c = *found;
    collisions.remove(key);
    collisionsCount -= 1;
    if (c) Collision::recycle(c);
    return true;
}

void Actor::handleCollisions() {
    if (destroyed) return;
    contactCount = contacts.size();
    for (const auto& [key, contact] : contacts) {
        if (!contact || collisions.contains(key)) continue;
        PhysFixture* fa = contact->getFixtureA();
        PhysFixture* fb = contact->getFixtureB();
        const bool thisIsA = fa->getUserData() == static_cast<runtime::Object*>(this);
        PhysFixture* mine = thisIsA ? fa : fb;
        PhysFixture* theirs = thisIsA ? fb : fa;
        auto* other = dynamic_cast<Actor*>(theirs->getUserData());
        if (!other) continue;
        Collision* c = Collision::get();
        c->thisActor = c->actorA = this;
        c->otherActor = c->actorB = other;
        c->thisShape = mine;
        c->otherShape = theirs;
        const bool otherTerrain = other->isTerrainRegion || other->isTerrain;
        const bool thisTerrain = isTerrainRegion || isTerrain;
        c->thisCollidedWithTerrain = otherTerrain;
        c->thisCollidedWithActor = !otherTerrain;
        c->thisCollidedWithSensor = theirs->isSensor();
        c->otherCollidedWithTerrain = thisTerrain;
        c->otherCollidedWithActor = !thisTerrain;
        c->otherCollidedWithSensor = mine->isSensor();
        c->solidCollision = !mine->isSensor() && !theirs->isSensor();
        // The normal points from fixture A to fixture B; seen from this actor it
        // points toward the other one.
        contact->getWorldManifold(manifold);
        PhysVec2 n = manifold.m_normal;
        if (!thisIsA) n = PhysVec2(-n.x, -n.y);
        c->thisFromBottom = c->otherFromTop = n.y > 0;
        c->thisFromTop = c->otherFromBottom = n.y < 0;
        c->thisFromRight = c->otherFromLeft = n.x > 0;
        c->thisFromLeft = c->otherFromRight = n.x < 0;
        for (int i = 0; i < manifold.m_pointCount; ++i)
            c->points->emplace_back(manifold.m_points[i].x, manifold.m_points[i].y, n.x, n.y);
        collisions.set(key, c);
        collisionsCount += 1;
    }
}

void Actor::deliverCollisions() {
    if (collisionsCount <= 0) return;
    // Listeners may end contacts (and so drop records): walk a copy of the keys
    // and look each record up again.
    deliveryKeys_.clear();
    for (const auto& [key, c] : collisions) deliveryKeys_.push_back(key);
    for (int key : deliveryKeys_) {
        Collision** found = collisions.find(key);
        if (!found || !*found) continue;
        Collision* c = *found;
        if (!c->otherActor || !handlesCollisions || !c->otherActor->handlesCollisions) continue;
        if (!deliverCollision(*this, collisions, key, c)) return;
    }
}

Actor* Actor::getLastCollidedActor() { return lastCollided; }

}  // namespace tessark::models
