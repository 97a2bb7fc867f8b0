/*
 * Exercises the physics world through its public calls. It covers body list order and destruction
 * during a walk, the recorded inverse time step and the step lock, resting and sleeping, sliding
 * over linked edge chains, continuous collision, and contact listener counts. It also covers
 * screen-bound culling, mass updates, queries and ray casts, controllers, joints and destruction
 * notices. Most tests build a GroundWorld, add dynamic bodies with addBox or addCircle, step at 60
 * Hz, and check positions, velocities and counters. Listeners are local objects registered by
 * pointer, so they must outlive the steps that call them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "physics/collision/shapes/PhysCircleShape.h"
#include "physics/collision/shapes/PhysEdgeShape.h"
#include "physics/collision/shapes/PhysPolygonShape.h"
#include "physics/dynamics/PhysContactFilter.h"
#include "physics/dynamics/PhysContactListener.h"
#include "physics/dynamics/PhysDestructionListener.h"
#include "physics/dynamics/PhysWorld.h"
#include "physics/dynamics/contacts/PhysContact.h"
#include "physics/dynamics/controllers/PhysController.h"
#include "PhysTestBodies.h"
#include "runtime/TextError.h"

using namespace physics::dynamics;
using namespace physics::collision::shapes;
using physics::collision::PhysAABB;
using physics::common::math::PhysVec2;

namespace {

// Gives the body a box fixture of half extents hx by hy, so its area is 4 * hx * hy; with density
// 0 the fixture adds no mass, which MassFollowsTheFixtures relies on.
PhysFixture* addBox(PhysBody* body, double hx, double hy, double density = 1, double friction = 0.6) {
    PhysFixtureDef def;
    def.shape = box(hx, hy);
    def.density = density;
    def.friction = friction;
    return body->createFixture(def);
}

PhysFixture* addCircle(PhysBody* body, double r, double density = 1) {
    PhysFixtureDef def;
    def.shape = std::make_shared<PhysCircleShape>(r);
    def.density = density;
    return body->createFixture(def);
}

// A world with gravity (0, 10) (y grows downward) and a static ground whose top is at y 0.
struct GroundWorld {
    PhysWorld world{PhysVec2(0, 10), true};
    PhysBody* ground;
    GroundWorld() {
        // Centre y 0.5 with half height 0.5 makes the ground span y 0 to 1, so with y growing
        // downward its top face is at y 0; it reaches from x -50 to 50.
        ground = world.createBody(bodyDef(PhysBody::phys_staticBody, 0, 0.5));
        addBox(ground, 50, 0.5);
    }
    // Steps with the iteration counts 8 and 3 used throughout these tests, and clears accumulated
    // forces after each step so none carry into the next.
    void run(int steps, double dt = 1.0 / 60) {
        for (int i = 0; i < steps; ++i) {
            world.step(dt, 8, 3);
            world.clearForces();
        }
    }
};

// Counts listener callbacks; begin and end pass on to the base class after counting, while
// preSolve only counts.
class CountingListener : public PhysContactListener {
public:
    int begins = 0, ends = 0, preSolves = 0;
    void beginContact(contacts::PhysContact* c) override {
        ++begins;
        PhysContactListener::beginContact(c);
    }
    void endContact(contacts::PhysContact* c) override {
        ++ends;
        PhysContactListener::endContact(c);
    }
    void preSolve(contacts::PhysContact*, const physics::collision::PhysManifold*) override { ++preSolves; }
};

}  // namespace

// A fresh world already holds one static ground body, and createBody puts each new body at the
// head of the list, so after a then b the order is b, a, ground. A dynamic body with no fixtures
// reports mass 1.
TEST(PhysWorld, NewWorldHoldsTheGroundBodyAndListsNewestFirst) {
    PhysWorld world(PhysVec2(0, 10), false);
    EXPECT_EQ(world.getBodyCount(), 1);
    ASSERT_EQ(world.getBodyList(), world.getGroundBody());
    EXPECT_EQ(world.getGroundBody()->getType(), PhysBody::phys_staticBody);
    PhysBody* a = world.createBody(bodyDef(PhysBody::phys_dynamicBody, 0, 0));
    PhysBody* b = world.createBody(bodyDef(PhysBody::phys_dynamicBody, 0, 0));
    EXPECT_EQ(world.getBodyList(), b);
    EXPECT_EQ(b->getNext(), a);
    EXPECT_EQ(a->getNext(), world.getGroundBody());
    EXPECT_EQ(a->getMass(), 1);

    // Destroying while walking: the destroyed body's link stays readable.
    int destroyed = 0;
    // The walk reads getNext after destroyBody; destroying all three bodies, ground included,
    // leaves the count at 0 and the list empty.
    for (PhysBody* body = world.getBodyList(); body;) {
        world.destroyBody(body);
        body = body->getNext();
        ++destroyed;
    }
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(world.getBodyCount(), 0);
    EXPECT_EQ(world.getBodyList(), nullptr);
}

TEST(PhysWorld, StepRecordAndLock) {
    GroundWorld w;
    // m_inv_dt0 records the inverse of the last nonzero time step: 0 before any step and 1 / 0.01
    // = 100 after one. A step of 0 neither moves the box nor overwrites it.
    EXPECT_EQ(w.world.m_inv_dt0, 0);
    w.world.step(0.01, 3, 3);
    EXPECT_DOUBLE_EQ(w.world.m_inv_dt0, 100);
    EXPECT_FALSE(w.world.isLocked());
    PhysBody* box = w.world.createBody(bodyDef(PhysBody::phys_dynamicBody, 0, -5));
    addBox(box, 0.5, 0.5);
    w.world.step(0, 3, 3);
    EXPECT_EQ(box->getPosition(), PhysVec2(0, -5));
    EXPECT_DOUBLE_EQ(w.world.m_inv_dt0, 100);

    // A listener that creates bodies during the step gets none.
    struct Creating : PhysContactListener {
        PhysWorld* world = nullptr;
        // Starts non-null, so a null afterwards proves that beginContact ran and that createBody
        // returned no body during the step.
        PhysBody* made = reinterpret_cast<PhysBody*>(1);
        void beginContact(contacts::PhysContact* c) override {
            made = world->createBody(PhysBodyDef());
            PhysContactListener::beginContact(c);
        }
    } creating;
    creating.world = &w.world;
    w.world.setContactListener(&creating);
    // A centre at -0.49 with half height 0.5 reaches down to 0.01, overlapping the ground top by
    // 0.01, so the next step begins a contact.
    box->setPosition(PhysVec2(0, -0.49));
    w.run(1);
    EXPECT_EQ(creating.made, nullptr);
    // Once the step is over, createBody works again.
    EXPECT_NE(w.world.createBody(PhysBodyDef()), nullptr);
}

TEST(PhysWorld, AnAssertionEscapingTheStepLeavesTheWorldUnlocked) {
    GroundWorld w;
    // The exception leaves step midway; the test expects isLocked to be false afterwards and body
    // creation to work, so step must release its lock on the way out.
    struct Throwing : PhysContactListener {
        void beginContact(contacts::PhysContact*) override { throw runtime::TextError("Assertion Failed"); }
    } throwing;
    w.world.setContactListener(&throwing);
    PhysBody* box = w.world.createBody(bodyDef(PhysBody::phys_dynamicBody, 0, -0.49));
    addBox(box, 0.5, 0.5);
    EXPECT_THROW(w.world.step(0.01, 3, 3), runtime::TextError);
    EXPECT_FALSE(w.world.isLocked());
    EXPECT_NE(w.world.createBody(PhysBodyDef()), nullptr);
}

TEST(PhysWorld, ABoxDroppedOnTheGroundComesToRestAndSleeps) {
    GroundWorld w;
    PhysBody* box = w.world.createBody(bodyDef(PhysBody::phys_dynamicBody, 0, -4));
    addBox(box, 0.5, 0.5);
    int stepsToSleep = -1;
    // Gives the box up to 600 steps, 10 seconds at 60 Hz, and records the first step after which
    // it is asleep.
    for (int i = 0; i < 600 && stepsToSleep < 0; ++i) {
        w.run(1);
        if (!box->isAwake()) stepsToSleep = i;
    }
    ASSERT_GE(stepsToSleep, 0) << "the box never fell asleep";
    // Resting on the ground's top (y 0) with the skins between: centre near -0.5.
    EXPECT_NEAR(box->getPosition().y, -0.5, 0.01);
    EXPECT_NEAR(box->getPosition().x, 0, 1e-6);
    EXPECT_NEAR(box->getAngle(), 0, 1e-6);
    // A sleeping body is expected to have a velocity of exactly zero, not merely a small one.
    EXPECT_EQ(box->getLinearVelocity(), PhysVec2(0, 0));
}

// A flat chain of short edges linked through their ghost vertices, as the
// sprite reader links an outline; with ghosts false the edges stand alone.
void slideAlongChain(bool ghosts, double& minVx, double& minVy, double& endX) {
    // Gravity 100 presses the box hard onto the chain, so a catch on an inner vertex shows as a
    // clear drop in speed.
    PhysWorld world(PhysVec2(0, 100), false);
    PhysBody* ground = world.createBody(bodyDef(PhysBody::phys_staticBody, 0, 0));
    // 80 edges of length 0.25 form a chain from x 0 to 20 at y 0.
    const int n = 80;
    const double w = 0.25;
    for (int i = 0; i < n; ++i) {
        auto edge = std::make_shared<PhysEdgeShape>(PhysVec2(i * w, 0), PhysVec2((i + 1) * w, 0));
        // m_v0 and m_v3 are always set to the neighbours' far ends, but the flags mark them only
        // when ghosts is true and a neighbour exists, so the first edge has no vertex 0 and the
        // last has no vertex 3.
        edge->m_v0.set((i - 1) * w, 0);
        edge->m_v3.set((i + 2) * w, 0);
        edge->m_hasVertex0 = ghosts && i > 0;
        edge->m_hasVertex3 = ghosts && i + 1 < n;
        PhysFixtureDef def;
        def.shape = edge;
        // With friction 0 on both edges and box, only a catch or a bounce can change the box's
        // velocity.
        def.friction = 0;
        ground->createFixture(def);
    }
    // The box starts at x 1 overlapping the chain by 0.01 and moves right at 8 units per second.
    PhysBody* box = world.createBody(bodyDef(PhysBody::phys_dynamicBody, 1, -0.49));
    addBox(box, 0.5, 0.5, 1, 0);
    box->setLinearVelocity(PhysVec2(8, 0));
    minVx = 8;
    minVy = 0;
    for (int i = 0; i < 120; ++i) {
        world.step(1.0 / 60, 8, 3);
        // Samples only while the centre is short of x 18, two units before the chain's end, so
        // leaving the chain does not count as a catch.
        if (box->getPosition().x < n * w - 2) {
            minVx = std::min(minVx, box->getLinearVelocity().x);
            minVy = std::min(minVy, box->getLinearVelocity().y);
        }
    }
    endX = box->getPosition().x;
}

TEST(PhysWorld, ABoxSlidesAlongAnEdgeChainOverInnerVertices) {
    double minVx, minVy, endX;
    // 120 steps at 8 units per second cover 16 units, so a box starting at x 1 that never slows
    // ends near 17, past the 15 expected.
    slideAlongChain(true, minVx, minVy, endX);
    EXPECT_GT(endX, 15);
    EXPECT_GT(minVx, 7.5) << "the box caught on an inner vertex";
    EXPECT_GT(minVy, -0.5) << "the box was thrown up at an inner vertex";
    // The same chain without its ghost vertices does catch.
    slideAlongChain(false, minVx, minVy, endX);
    // Only the slowdown is checked for the unlinked chain.
    EXPECT_LT(minVx, 7.5);
}

TEST(PhysWorld, ContinuousCollisionStopsABulletThatTunnelsWithoutIt) {
    // The same setup runs with continuous physics off and then on; only this flag differs between
    // the runs.
    for (bool continuous : {false, true}) {
        PhysWorld world(PhysVec2(0, 0), false);
        world.setContinuousPhysics(continuous);
        // The wall spans x 9.9 to 10.1 and the bullet's radius is 0.1, so a step of 3 units can
        // jump clean over it.
        PhysBody* wall = world.createBody(bodyDef(PhysBody::phys_staticBody, 10, 0));
        addBox(wall, 0.1, 5);
        PhysBody* bullet = world.createBody(bodyDef(PhysBody::phys_dynamicBody, 0, 0));
        bullet->setBullet(true);
        addCircle(bullet, 0.1);
        // 3 units a step: from x 9.5 it would land at 12.5, beyond the wall.
        bullet->setLinearVelocity(PhysVec2(180, 0));
        // Ten steps cover 30 units: without continuous collision the bullet ends far beyond the
        // wall, and with it the bullet stays on the near side.
        for (int i = 0; i < 10; ++i) world.step(1.0 / 60, 8, 3);
        if (continuous) {
            EXPECT_LT(bullet->getPosition().x, 10) << "tunnelled with continuous collision";
        } else {
            EXPECT_GT(bullet->getPosition().x, 10) << "the discrete step should pass through";
        }
    }
}

TEST(PhysWorld, ContactBeginsAndEndsAreCountedOnce) {
    GroundWorld w;
    CountingListener listener;
    w.world.setContactListener(&listener);
    // Dropped from y -2, the box lands within the 120 steps (2 seconds) and stays in contact,
    // giving exactly one begin and no end.
    PhysBody* box = w.world.createBody(bodyDef(PhysBody::phys_dynamicBody, 0, -2));
    addBox(box, 0.5, 0.5);
    w.run(120);
    EXPECT_EQ(listener.begins, 1);
    EXPECT_EQ(listener.ends, 0);
    EXPECT_GT(listener.preSolves, 0);
    // Moving the box to y -20 parts it from the ground; setAwake wakes it, since after 2 seconds
    // at rest it may be asleep.
    box->setPosition(PhysVec2(0, -20));
    box->setAwake(true);
    w.run(2);
    EXPECT_EQ(listener.ends, 1);
    // The ground's contact list is empty again; a new contact begins once more.
    box->setPosition(PhysVec2(0, -0.49));
    w.run(2);
    EXPECT_EQ(listener.begins, 2);
    // Destroying a body ends its contacts through the listener, so ends reaches 2 without another
    // step and no contacts remain.
    w.world.destroyBody(box);
    EXPECT_EQ(listener.ends, 2);
    EXPECT_EQ(w.world.getContactCount(), 0);
}

TEST(PhysWorld, ScreenBoundsCullAndRestoreBodies) {
    PhysWorld world(PhysVec2(0, 0), false);
    PhysAABB bounds;
    bounds.lowerBound.set(0, 0);
    bounds.upperBound.set(10, 10);
    // The world keeps this pointer; the test later edits bounds in place and expects the next step
    // to see the change.
    world.setScreenBounds(&bounds);
    PhysBody* body = world.createBody(bodyDef(PhysBody::phys_dynamicBody, -3, 5));
    addBox(body, 0.5, 0.5);
    // With origin -0.5 and size 1, a body at x p covers p - 0.5 to p + 0.5. At x -3 it lies wholly
    // left of the bounds, so the step deactivates it, puts it to sleep, zeroes its velocity and
    // removes its proxies.
    body->origin.set(-0.5, -0.5);
    body->size.set(1, 1);
    body->setLinearVelocity(PhysVec2(1, 0));
    world.step(0.01, 3, 3);
    EXPECT_FALSE(body->isActive());
    EXPECT_FALSE(body->isAwake());
    EXPECT_EQ(body->getLinearVelocity(), PhysVec2(0, 0));
    EXPECT_EQ(world.getProxyCount(), 0);
    // Touching the edge is still outside.
    body->setPosition(PhysVec2(-0.5, 5));
    world.step(0.01, 3, 3);
    EXPECT_FALSE(body->isActive());
    // Moving the lower bound to x -2 brings the body, which spans -1 to 0, inside, and the next
    // step reactivates and wakes it.
    bounds.lowerBound.x = -2;
    world.step(0.01, 3, 3);
    EXPECT_TRUE(body->isActive());
    EXPECT_TRUE(body->isAwake());

    // setAlwaysActive exempts a body from culling, so one far outside the bounds still moves.
    PhysBody* always = world.createBody(bodyDef(PhysBody::phys_dynamicBody, -30, 5));
    addBox(always, 0.5, 0.5);
    always->setAlwaysActive(true);
    always->setLinearVelocity(PhysVec2(1, 0));
    world.step(0.01, 3, 3);
    EXPECT_TRUE(always->isActive());
    EXPECT_GT(always->getPosition().x, -30);
}

TEST(PhysWorld, MassFollowsTheFixtures) {
    PhysWorld world(PhysVec2(0, 0), false);
    PhysBody* body = world.createBody(bodyDef(PhysBody::phys_dynamicBody, 0, 0));
    // Density 0 adds no mass, and a dynamic body without mass reports 1. The second box has area 2
    // x 1 = 2 and density 2, giving mass 4.
    addBox(body, 1, 0.5, 0);
    EXPECT_EQ(body->getMass(), 1);
    addBox(body, 1, 0.5, 2);
    EXPECT_DOUBLE_EQ(body->getMass(), 4);
    body->setFixedRotation(true);
    EXPECT_EQ(body->getInertia(), 0);
    physics::collision::shapes::PhysMassData md;
    // A negative mass passed to setMassData is not kept; the body falls back to mass 1.
    md.mass = -2;
    body->setMassData(md);
    EXPECT_EQ(body->getMass(), 1);
    // Each call destroys the head of the fixture list, so two calls remove both fixtures; the mass
    // stays 1 and no proxies remain.
    body->DestroyFixture(body->getFixtureList());
    body->DestroyFixture(body->getFixtureList());
    EXPECT_EQ(body->m_fixtureCount, 0);
    EXPECT_EQ(body->getMass(), 1);
    EXPECT_EQ(world.getProxyCount(), 0);
}

TEST(PhysWorld, QueriesAndRayCasts) {
    PhysWorld world(PhysVec2(0, 0), false);
    std::vector<PhysFixture*> boxes;
    for (int i = 0; i < 3; ++i) {
        // Three static unit boxes centred at x 2, 4 and 6 on y 0 span 1.5 to 2.5, 3.5 to 4.5 and
        // 5.5 to 6.5.
        PhysBody* b = world.createBody(bodyDef(PhysBody::phys_staticBody, 2.0 + 2 * i, 0));
        boxes.push_back(addBox(b, 0.5, 0.5));
    }
    // Along y 0 from x 0, the first fixture hit is the box at 2 and rayCastAll finds all three; at
    // y 3 the ray passes above them all.
    EXPECT_EQ(world.rayCastOne(PhysVec2(0, 0), PhysVec2(10, 0)), boxes[0]);
    EXPECT_EQ(world.rayCastAll(PhysVec2(0, 0), PhysVec2(10, 0)).size(), 3u);
    EXPECT_TRUE(world.rayCastAll(PhysVec2(0, 3), PhysVec2(10, 3)).empty());
    EXPECT_EQ(world.rayCastOne(PhysVec2(0, 3), PhysVec2(10, 3)), nullptr);

    int offered = 0;
    auto count = [&](PhysFixture*) {
        ++offered;
        return true;
    };
    world.queryPoint(count, PhysVec2(2.504, 0));
    EXPECT_EQ(offered, 0) << "a point 0.004 outside the box is not in it";
    // The callback returns true to continue, so a point inside the first box is offered exactly
    // once.
    world.queryPoint(count, PhysVec2(2.2, 0.1));
    EXPECT_EQ(offered, 1);
    offered = 0;
    // Returning false stops the query, so only one of the three fixtures inside the wide box is
    // offered.
    auto first = [&](PhysFixture*) {
        ++offered;
        return false;
    };
    PhysAABB all;
    all.lowerBound.set(-10, -10);
    all.upperBound.set(20, 10);
    world.queryAABB(first, all);
    EXPECT_EQ(offered, 1);
    offered = 0;
    PhysCircleShape probe(0.6);
    // Without a transform nothing is offered, which fits a probe at the origin 0.9 clear of the
    // nearest box. At x 3 the probe spans 2.4 to 3.6 and overlaps the boxes at 2 and 4.
    world.queryShape(count, probe);
    EXPECT_EQ(offered, 0);
    physics::common::math::PhysTransform at(PhysVec2(3, 0), physics::common::math::PhysMat22::fromAngle(0));
    world.queryShape(count, probe, &at);
    EXPECT_EQ(offered, 2);
}

TEST(PhysWorld, ControllersJointsAndDestructionNotices) {
    PhysWorld world(PhysVec2(0, 0), false);
    controllers::PhysController a, b;
    // addController puts each controller at the head of the list, so the head is b; removing a
    // leaves b alone with no next.
    world.addController(&a);
    world.addController(&b);
    EXPECT_EQ(world.m_controllerList, &b);
    world.removeController(&a);
    EXPECT_EQ(world.m_controllerCount, 1);
    EXPECT_EQ(b.m_next, nullptr);
    // A controller that belongs to a world is refused; a free one is taken.
    EXPECT_THROW(world.createController(&b), runtime::TextError);
    controllers::PhysController c;
    // createController returns the controller it takes and binds it to this world.
    EXPECT_EQ(world.createController(&c), &c);
    EXPECT_EQ(c.getWorld(), &world);

    PhysBody* body = world.createBody(bodyDef(PhysBody::phys_dynamicBody, 0, 0));
    // Adding the same body twice is counted twice on the body.
    c.addBody(body);
    c.addBody(body);
    EXPECT_EQ(body->m_controllerCount, 2);
    addBox(body, 0.5, 0.5);
    addBox(body, 0.2, 0.2);

    // A plain definition names no kind; labelled as one it is the wrong class.
    joints::PhysJointDef def;
    def.bodyA = body;
    def.bodyB = world.getGroundBody();
    EXPECT_EQ(world.createJoint(def), nullptr);
    def.type = joints::PhysJoint::e_distanceJoint;
    EXPECT_THROW(world.createJoint(def), runtime::TextError);
    // An unknown type number yields null instead of an error.
    def.type = 99;
    EXPECT_EQ(world.createJoint(def), nullptr);

    struct Notices : PhysDestructionListener {
        int fixtures = 0;
        void sayGoodbyeFixture(PhysFixture*) override { ++fixtures; }
    } notices;
    world.setDestructionListener(&notices);
    // Destroying the body reports each of its two fixtures to the destruction listener and removes
    // both of its entries from controller c.
    world.destroyBody(body);
    EXPECT_EQ(notices.fixtures, 2);
    EXPECT_EQ(c.m_bodyCount, 0);
    // Destroying c leaves b as the only controller and the list head.
    world.destroyController(&c);
    EXPECT_EQ(world.m_controllerCount, 1);
    EXPECT_EQ(world.m_controllerList, &b);
}
