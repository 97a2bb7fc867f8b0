/*
 * Tests for the contact layer between the world and engine objects. They cover region enter and
 * exit, the contact tables and removable collisions that owners keep, key allocation, the
 * factory's shape-pair ordering and pooling, the group filter table, sensor contacts, and the
 * edge-circle and polygon-edge collision routines. Most tests build a zero-gravity world, attach
 * fixtures whose user data is an Owner, step, and inspect the Owner's counters and tables. The
 * last tests time a pile of a thousand bodies and check PhysContactKeys and PhysContactPairs
 * against plain scans and sets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "physics/collision/shapes/PhysCircleShape.h"
#include "physics/collision/shapes/PhysEdgeShape.h"
#include "physics/collision/shapes/PhysPolygonShape.h"
#include "physics/common/math/PhysMath.h"
#include "physics/dynamics/PhysContactFilter.h"
#include "physics/dynamics/PhysContactListener.h"
#include "physics/dynamics/PhysContactOwner.h"
#include "physics/dynamics/PhysContactPairs.h"
#include "physics/dynamics/PhysWorld.h"
#include "physics/dynamics/contacts/PhysContact.h"
#include "physics/dynamics/contacts/PhysEdgeAndCircleContact.h"
#include "physics/dynamics/contacts/PhysPolyAndCircleContact.h"
#include "physics/dynamics/contacts/PhysPolyAndEdgeContact.h"
#include "PhysTestBodies.h"
#include "runtime/Object.h"

using namespace physics::dynamics;
using namespace physics::collision::shapes;
using physics::collision::PhysManifold;
using physics::common::math::PhysMat22;
using physics::common::math::PhysTransform;
using physics::common::math::PhysVec2;

namespace {

// Builds a fixture of density 1 whose user data is the given owner, with the sensor flag and group
// passed through. Group 3 is the default.
PhysFixture* addShape(PhysBody* body, std::shared_ptr<PhysShape> shape, runtime::Object* owner = nullptr,
                      bool sensor = false, int group = 3) {
    PhysFixtureDef def;
    def.shape = std::move(shape);
    def.density = 1;
    def.userData = owner;
    def.isSensor = sensor;
    def.groupID = group;
    return body->createFixture(def);
}

// Square of half-size h, forwarded to the two-argument helper at global scope.
std::shared_ptr<PhysPolygonShape> box(double h) { return ::box(h, h); }

// An engine object as the listener sees it: an actor, a region or terrain.
class Owner : public runtime::Object, public PhysContactOwner {
public:
    // kind alone decides the answers of physIsRegion and physIsTerrain.
    enum Kind { actor, region, terrain } kind = actor;
    bool recycled = false;
    // Tables indexed by contact key: contacts for ordinary pairs and regionContacts for pairs with
    // a region.
    PhysContactTable contacts, regionContacts;
    int entered = 0, left = 0;
    // Keys an owner can remove. physRemoveCollision reports whether the key was present.
    std::set<int> collisions;

    explicit Owner(Kind k) : kind(k) {}
    bool physIsRegion() const override { return kind == region; }
    bool physIsTerrain() const override { return kind == terrain; }
    bool physIsRecycled() const override { return recycled; }
    void physRegionEnter(PhysContactOwner*) override { ++entered; }
    void physRegionExit(PhysContactOwner*) override { ++left; }
    PhysContactTable* physContacts() override { return &contacts; }
    PhysContactTable* physRegionContacts() override { return &regionContacts; }
    bool physRemoveCollision(int key) override { return collisions.erase(key) > 0; }
};

struct ZeroGravity {
    PhysWorld world{PhysVec2(0, 0), false};
    // Fixed 1/60 s steps with 8 and 3 solver iterations.
    void run(int steps) {
        for (int i = 0; i < steps; ++i) world.step(1.0 / 60, 8, 3);
    }
};

}  // namespace

TEST(PhysContacts, RegionEnterAndExitFollowTheLastTouchingPair) {
    ZeroGravity w;
    // Resets the listener's static key state so keys start from a known point.
    PhysContactListener::resetStatics();
    Owner zone(Owner::region), player(Owner::actor);
    PhysBody* regionBody = w.world.createBody(bodyDef(PhysBody::phys_staticBody, 0, 0));
    // The region is a static sensor in group -2, sized to enclose both actor fixtures.
    addShape(regionBody, box(2), &zone, true, -2);
    PhysBody* actorBody = w.world.createBody(bodyDef(PhysBody::phys_dynamicBody, 0, 0));
    PhysFixture* left = addShape(actorBody, box(0.3), &player);
    auto right = box(0.3);
    right->setAsOrientedBox(0.3, 0.3, PhysVec2(1, 0));
    addShape(actorBody, right, &player);
    w.run(1);
    // Each actor fixture makes its own pair with the region, so enter fires twice. Both pairs land
    // in the actor's region table, not its ordinary table.
    EXPECT_EQ(zone.entered, 2);
    EXPECT_EQ(player.regionContacts.size(), 2);
    EXPECT_EQ(player.contacts.size(), 0);

    // One pair ends: still inside. The second ends: out.
    actorBody->DestroyFixture(left);
    // The other actor fixture still touches, so no exit is reported.
    EXPECT_EQ(zone.left, 0);
    actorBody->setPosition(PhysVec2(20, 0));
    w.run(1);
    EXPECT_EQ(zone.left, 1);
    EXPECT_EQ(player.regionContacts.size(), 0);

    // Ends of contacts that never began, or ended already, report nothing.
    for (auto* edge = regionBody->getContactList(); edge; edge = edge->next) {
        // Calling endContact directly on contacts already ended or never begun must not report
        // another exit.
        w.world.m_contactManager.m_contactListener->endContact(edge->contact);
    }
    EXPECT_EQ(zone.left, 1);
}

TEST(PhysContacts, RecycledActorsLeaveAtTheFirstEnd) {
    ZeroGravity w;
    Owner zone(Owner::region), player(Owner::actor);
    PhysBody* regionBody = w.world.createBody(bodyDef(PhysBody::phys_staticBody, 0, 0));
    addShape(regionBody, box(2), &zone, true, -2);
    PhysBody* actorBody = w.world.createBody(bodyDef(PhysBody::phys_dynamicBody, 0, 0));
    addShape(actorBody, box(0.3), &player);
    auto second = box(0.3);
    second->setAsOrientedBox(0.3, 0.3, PhysVec2(1, 0));
    addShape(actorBody, second, &player);
    w.run(1);
    player.recycled = true;
    auto* first = actorBody->getContactList()->contact;
    w.world.m_contactManager.m_contactListener->endContact(first);
    // A recycled actor exits at the first ended pair, although its second fixture still touches
    // the region.
    EXPECT_EQ(zone.left, 1);
}

TEST(PhysContacts, OrdinaryPairsAreRecordedInBothTables) {
    ZeroGravity w;
    Owner a(Owner::actor), b(Owner::actor), ground(Owner::terrain), zone(Owner::region);
    PhysBody* ba = w.world.createBody(bodyDef(PhysBody::phys_dynamicBody, 0, 0));
    addShape(ba, box(0.5), &a);
    PhysBody* bb = w.world.createBody(bodyDef(PhysBody::phys_dynamicBody, 0.9, 0));
    addShape(bb, box(0.5), &b);
    w.run(1);
    ASSERT_EQ(a.contacts.size(), 1);
    ASSERT_EQ(b.contacts.size(), 1);
    // The actor pair shares one key in both tables. Recording it as a collision lets the end of
    // the contact remove it.
    const int key = a.contacts.begin()->first;
    a.collisions.insert(key);
    bb->setPosition(PhysVec2(5, 0));
    w.run(1);
    EXPECT_EQ(a.contacts.size(), 0);
    EXPECT_EQ(b.contacts.size(), 0);
    // Separation clears both tables and removes the recorded collision key.
    EXPECT_TRUE(a.collisions.empty());

    // A region touching terrain is an ordinary pair.
    PhysBody* bt = w.world.createBody(bodyDef(PhysBody::phys_staticBody, 10, 0));
    addShape(bt, box(0.5), &ground, false, -2);
    PhysBody* bz = w.world.createBody(bodyDef(PhysBody::phys_dynamicBody, 10, 0));
    addShape(bz, box(0.5), &zone, true, -2);
    w.run(1);
    // A region meeting terrain is not an enter. Both owners record it as an ordinary contact
    // instead.
    EXPECT_EQ(zone.entered, 0);
    EXPECT_EQ(zone.contacts.size(), 1);
    EXPECT_EQ(ground.contacts.size(), 1);
}

TEST(PhysContacts, KeysAreUniqueWhileTheirContactsLive) {
    PhysContactListener::resetStatics();
    PhysContactListener listener;
    PhysWorld world(PhysVec2(0, 0), false);
    PhysBody* body = world.createBody(bodyDef(PhysBody::phys_dynamicBody, 0, 0));
    PhysBody* other = world.createBody(bodyDef(PhysBody::phys_dynamicBody, 0, 0));
    PhysFixture* fa = addShape(body, box(1));
    PhysFixture* fb = addShape(other, box(1));
    // Contacts driven by hand: one stays touching while 5001 others come and go.
    std::vector<std::unique_ptr<contacts::PhysContact>> pool;
    auto make = [&]() {
        pool.push_back(std::make_unique<contacts::PhysContact>());
        pool.back()->reset(fa, fb);
        return pool.back().get();
    };
    contacts::PhysContact* keeper = make();
    listener.beginContact(keeper);
    // The first key after resetStatics is 0.
    EXPECT_EQ(keeper->key, 0);
    contacts::PhysContact* passing = make();
    for (int i = 0; i < 5001; ++i) {
        listener.beginContact(passing);
        // While keeper lives, none of the 5001 passing contacts may receive its key.
        EXPECT_NE(passing->key, keeper->key);
        listener.endContact(passing);
    }
    // Keys still run in order and wrap past 5000.
    EXPECT_EQ(PhysContactListener::KEY_LOCK, 2);
}

TEST(PhysContacts, FactoryOrdersPairsAndReusesPooledContacts) {
    ZeroGravity w;
    PhysBody* bc = w.world.createBody(bodyDef(PhysBody::phys_dynamicBody, 0, 0));
    PhysFixture* circle = addShape(bc, std::make_shared<PhysCircleShape>(0.5));
    PhysBody* bp = w.world.createBody(bodyDef(PhysBody::phys_dynamicBody, 0.8, 0));
    PhysFixture* polygon = addShape(bp, box(0.5));
    w.run(1);
    ASSERT_EQ(w.world.getContactCount(), 1);
    contacts::PhysContact* c = w.world.getContactList();
    EXPECT_NE(dynamic_cast<contacts::PhysPolyAndCircleContact*>(c), nullptr);
    // The factory puts the polygon in slot A and the circle in slot B, whatever the order the
    // fixtures were made in.
    EXPECT_EQ(c->getFixtureA(), polygon);
    EXPECT_EQ(c->getFixtureB(), circle);
    EXPECT_TRUE(c->isTouching());

    // The ended contact is pooled and comes back for the next pair of these types.
    bp->setPosition(PhysVec2(5, 0));
    w.run(1);
    EXPECT_EQ(w.world.getContactCount(), 0);
    auto* reg = w.world.m_contactManager.m_contactFactory.getRegister(PhysShape::e_circleShape,
                                                                      PhysShape::e_polygonShape);
    // The ended contact is held in the register's pool, not freed.
    EXPECT_EQ(reg->poolCount, 1);
    bp->setPosition(PhysVec2(0.8, 0));
    // Moving the body back brings the same pooled object back as the world's contact, with no step
    // in between, and empties the pool.
    EXPECT_EQ(w.world.getContactList(), c);
    EXPECT_EQ(reg->poolCount, 0);

    // Two edges never make a contact.
    PhysBody* e1 = w.world.createBody(bodyDef(PhysBody::phys_staticBody, 20, 0));
    addShape(e1, std::make_shared<PhysEdgeShape>(PhysVec2(-1, 0), PhysVec2(1, 0)));
    PhysBody* e2 = w.world.createBody(bodyDef(PhysBody::phys_dynamicBody, 20, 0));
    addShape(e2, std::make_shared<PhysEdgeShape>(PhysVec2(0, -1), PhysVec2(0, 1)));
    w.run(1);
    // The crossing edges add no contact, so the count stays at the one circle-polygon pair.
    EXPECT_EQ(w.world.getContactCount(), 1);
}

TEST(PhysContacts, CollisionGroupFilterTable) {
    std::vector<std::vector<bool>> table(8, std::vector<bool>(8, false));
    table[5][7] = true;
    table[4][4] = true;
    // collisionMap is a static pointer to this local table. It must be cleared before the table
    // goes out of scope.
    PhysContactFilter::collisionMap = &table;
    PhysWorld world(PhysVec2(0, 0), false);
    PhysBody* body = world.createBody(bodyDef(PhysBody::phys_dynamicBody, 0, 0));
    body->groupID = 4;
    auto fixture = [&](int group) { return addShape(body, box(1), nullptr, false, group); };
    PhysContactFilter& f = PhysContactFilter::phys_defaultFilter;
    struct Case {
        int a, b;
        bool collide;
    };
    // The table is read by row then column, so (5,7) collides but (7,5) does not. Groups 8 and 9
    // fall outside the 8-by-8 table and give false. Negative groups give the listed results while
    // the body's group is 4.
    const Case cases[] = {{5, 7, true}, {7, 5, false}, {-1000, 4, true}, {-1, -2, false},
                          {-2, -2, true}, {4, 8, false}, {9, 4, false}, {-7, 4, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(f.shouldCollide(fixture(c.a), fixture(c.b)), c.collide) << c.a << " " << c.b;
    }
    body->groupID = -1;
    // With the body's group at -1, the pair (-1000, -2) no longer collides.
    EXPECT_FALSE(f.shouldCollide(fixture(-1000), fixture(-2)));
    EXPECT_TRUE(f.rayCollide(nullptr, fixture(5)));
    PhysContactFilter::collisionMap = nullptr;
    // Without a table, groups 5 and 7 collide.
    EXPECT_TRUE(f.shouldCollide(fixture(5), fixture(7)));
}

TEST(PhysContacts, SensorContactsTouchWithoutPointsOrWaking) {
    ZeroGravity w;
    struct Listener : PhysContactListener {
        int preSolves = 0;
        void preSolve(contacts::PhysContact*, const PhysManifold*) override { ++preSolves; }
    } listener;
    w.world.setContactListener(&listener);
    PhysBody* a = w.world.createBody(bodyDef(PhysBody::phys_dynamicBody, 0, 0));
    addShape(a, box(0.5), nullptr, true);
    PhysBody* b = w.world.createBody(bodyDef(PhysBody::phys_dynamicBody, 0.5, 0));
    addShape(b, box(0.5));
    w.run(1);
    contacts::PhysContact* c = w.world.getContactList();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isSensor());
    EXPECT_TRUE(c->isTouching());
    // A sensor pair touches but its manifold has no points.
    EXPECT_EQ(c->getManifold()->m_pointCount, 0);
    EXPECT_EQ(listener.preSolves, 0);
    // No preSolve call and no impulse: b stays exactly where it was placed.
    EXPECT_EQ(b->getPosition(), PhysVec2(0.5, 0));
}

TEST(PhysContacts, EdgeAndCircleRegionsAndGhostVertices) {
    struct Case {
        const char* name;
        PhysVec2 centre;
        bool hasVertex0;
        int points;
        int type;
    };
    // The touching case sits exactly at this distance from end A, and one thousandth further gives
    // no points.
    const double r = 0.5 + 0.005;
    const Case cases[] = {
        {"face region", PhysVec2(1, -0.4), false, 1, PhysManifold::e_faceA},
        {"end A, touching", PhysVec2(-r, 0), false, 1, PhysManifold::e_circles},
        {"end A, beyond", PhysVec2(-r - 0.001, 0), false, 0, 0},
        {"end A inside the previous segment's span", PhysVec2(-0.1, -0.3), true, 0, 0},
        {"end B", PhysVec2(2.2, -0.2), false, 1, PhysManifold::e_circles},
    };
    PhysEdgeShape edge(PhysVec2(0, 0), PhysVec2(2, 0));
    // Vertex 0 only takes part when m_hasVertex0 is set per case.
    edge.m_v0.set(-2, 0);
    PhysCircleShape circle(0.5);
    PhysTransform identity(PhysVec2(), PhysMat22::fromAngle(0));
    for (const auto& c : cases) {
        edge.m_hasVertex0 = c.hasVertex0;
        PhysManifold m;
        contacts::PhysEdgeAndCircleContact::physCollideEdgeAndCircle(
            m, edge, identity, circle, PhysTransform(c.centre, PhysMat22::fromAngle(0)));
        EXPECT_EQ(m.m_pointCount, c.points) << c.name;
        if (c.points) {
            EXPECT_EQ(m.m_type, c.type) << c.name;
        }
    }
}

TEST(PhysContacts, PolygonEdgeColliderTakesLargePolygonsAndFacesUp) {
    contacts::PhysPolyAndEdgeContact contact;
    PhysEdgeShape edge(PhysVec2(-2, 0), PhysVec2(2, 0));
    // A 40-sided polygon resting on the edge's front side (above, at -y).
    std::vector<PhysVec2> ring;
    for (int i = 0; i < 40; ++i) {
        // Forty evenly spaced points on the unit circle.
        double a = 2 * 3.141592653589793 * i / 40;
        ring.emplace_back(std::cos(a), std::sin(a));
    }
    PhysPolygonShape round;
    round.setAsVector(ring);
    PhysManifold m;
    PhysTransform identity(PhysVec2(), PhysMat22::fromAngle(0));
    // The polygon's centre is 0.995 above the edge, on the -y side, so it overlaps slightly. The
    // collider handles forty vertices and marks the front side.
    contact.physCollidePolyAndEdge(m, edge, identity, round, PhysTransform(PhysVec2(0, -0.995), PhysMat22::fromAngle(0)));
    EXPECT_GT(m.m_pointCount, 0);
    EXPECT_TRUE(contact.m_front);

    PhysPolygonShape square;
    square.setAsBox(0.5, 0.5);
    contact.physCollidePolyAndEdge(m, edge, identity, square, PhysTransform(PhysVec2(0, -0.5), PhysMat22::fromAngle(0)));
    // A unit square resting exactly on the edge gives a two-point face manifold with normal
    // (0,-1).
    ASSERT_EQ(m.m_pointCount, 2);
    EXPECT_EQ(m.m_type, PhysManifold::e_faceA);
    EXPECT_EQ(m.m_localPlaneNormal, PhysVec2(0, -1));
    contact.physCollidePolyAndEdge(m, edge, identity, square, PhysTransform(PhysVec2(0, -0.53), PhysMat22::fromAngle(0)));
    // Raised 0.03 clear of the edge, the square gives no points.
    EXPECT_EQ(m.m_pointCount, 0);
}

// A scene may pile any number of bodies on one spot: every pair begins touching
// in the first step, and each new contact must find its key and learn that its
// pair is new in constant time.
TEST(PhysContacts, APileOfBodiesOnOneSpotStepsItsFirstStepQuickly) {
    PhysContactListener::resetStatics();
    ZeroGravity w;
    // All bodies sit at the origin, so every one of the 499500 pairs begins touching in the first
    // step.
    constexpr int kBodies = 1000;
    std::vector<std::unique_ptr<Owner>> owners;
    for (int i = 0; i < kBodies; ++i) {
        owners.push_back(std::make_unique<Owner>(Owner::actor));
        addShape(w.world.createBody(bodyDef(PhysBody::phys_dynamicBody, 0, 0)), box(0.5), owners.back().get());
    }
    const auto start = std::chrono::steady_clock::now();
    w.run(1);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Five minutes while each new contact scanned the held keys and its body's
    // contacts; about a second now. The bound leaves room for a loaded machine and
    // the sanitizer build.
    EXPECT_LT(seconds, 20.0);

    // Every pair holds one key of 0 .. pairs - 1, in both of its owners' tables.
    constexpr int kPairs = kBodies * (kBodies - 1) / 2;
    std::vector<int> holders(kPairs, 0);
    for (const auto& owner : owners) {
        ASSERT_EQ(owner->contacts.size(), kBodies - 1);
        for (const auto& [key, contact] : owner->contacts) {
            ASSERT_TRUE(key >= 0 && key < kPairs) << key;
            ++holders[std::size_t(key)];
        }
    }
    // Every key in 0 .. pairs - 1 must be held exactly twice, once by each owner of its pair.
    EXPECT_EQ(std::count(holders.begin(), holders.end(), 2), kPairs);
}

// The key index answers as a scan of every key would: the first free key at or
// after a start, over mixed takes, releases and growth across word boundaries.
TEST(PhysContacts, FreeKeyLookupAgreesWithAScan) {
    // Starts with 70 keys, mirrored by the held vector, which a linear scan treats as the truth.
    PhysContactKeys keys(70);
    std::vector<bool> held(70, false);
    auto scan = [&](int from) {
        // Returns the first free key at or after from, with negative starts clamped to 0, or -1
        // when none is free.
        for (int k = std::max(from, 0); k < int(held.size()); ++k)
            if (!held[std::size_t(k)]) return k;
        return -1;
    };
    std::uint32_t seed = 12345;
    auto next = [&](std::uint32_t bound) {
        // A fixed linear congruential sequence keeps the run reproducible. The high bits are used
        // for the bound.
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % bound);
    };
    for (int step = 0; step < 200000; ++step) {
        const int size = int(held.size());
        const int key = next(std::uint32_t(size));
        // One step in eight grows the keys, three release a key, and four take a key.
        switch (next(8)) {
        case 0:
            // grow returns the old size as the new key, and the model treats that key as held.
            ASSERT_EQ(keys.grow(), size);
            held.push_back(true);
            break;
        case 1: case 2: case 3:
            keys.release(key);
            held[std::size_t(key)] = false;
            break;
        default:
            keys.take(key);
            held[std::size_t(key)] = true;
        }
        // from ranges over -1 .. size, covering the negative start and the position one past the
        // end.
        const int from = next(std::uint32_t(size + 2)) - 1;
        ASSERT_EQ(keys.nextFree(from), scan(from)) << "step " << step << " from " << from;
    }
    // About one step in eight grows, so the key count ends far past 20000, across many word
    // boundaries.
    EXPECT_GT(keys.size(), 20000);
}

// The pair table answers as a set of unordered pairs would, over inserts and
// erases that wrap around the table and grow it.
TEST(PhysContacts, PairTableAgreesWithASet) {
    // Only the fixtures' addresses are used as pair members.
    std::vector<PhysFixture> fixtures(300);
    PhysContactPairs pairs;
    std::set<std::pair<const PhysFixture*, const PhysFixture*>> model;
    // Normalises an unordered pair to (lower address, higher address) for the model set.
    auto key = [](const PhysFixture* a, const PhysFixture* b) { return a < b ? std::pair(a, b) : std::pair(b, a); };
    std::uint32_t seed = 99;
    auto next = [&](std::uint32_t bound) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % bound);
    };
    for (int step = 0; step < 200000; ++step) {
        // Few fixtures early (many collisions of a pair), all of them later.
        const std::uint32_t span = step < 100000 ? 40 : 300;
        const PhysFixture* a = &fixtures[std::size_t(next(span))];
        const PhysFixture* b = &fixtures[std::size_t(next(span))];
        // Three steps in five insert. The rest erase with the arguments swapped, since pair order
        // must not matter.
        if (next(5) < 3) {
            pairs.insert(a, b);
            model.insert(key(a, b));
        } else {
            pairs.erase(b, a);
            model.erase(key(a, b));
        }
        const PhysFixture* c = &fixtures[std::size_t(next(span))];
        const PhysFixture* d = &fixtures[std::size_t(next(span))];
        // Membership and size must match the set after every step.
        ASSERT_EQ(pairs.contains(c, d), model.count(key(c, d)) == 1) << "step " << step;
        ASSERT_EQ(pairs.size(), int(model.size())) << "step " << step;
    }
    EXPECT_GT(model.size(), 10000u);
}
