#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "physics/collision/PhysWorldManifold.h"
#include "physics/collision/shapes/PhysCircleShape.h"
#include "physics/dynamics/PhysContactListener.h"
#include "physics/dynamics/PhysFixture.h"
#include "physics/dynamics/PhysFixtureDef.h"
#include "physics/dynamics/PhysWorld.h"
#include "physics/dynamics/contacts/PhysContact.h"
#include "physics/dynamics/contacts/PhysContactSolver.h"
#include "PhysTestBodies.h"

using namespace physics::dynamics;
using physics::common::math::PhysVec2;

namespace {

// A fixture of the scenes here: friction 0.6, density 0 for a static body.
PhysFixtureDef fixtureOf(std::shared_ptr<physics::collision::shapes::PhysShape> shape, double density) {
    PhysFixtureDef def;
    def.shape = std::move(shape);
    def.density = density;
    def.friction = 0.6;
    return def;
}

// A pyramid of unit boxes on a static ground, y growing downward.
struct Pyramid {
    PhysWorld world{PhysVec2(0, 10), false};
    std::vector<PhysBody*> boxes;
    std::vector<PhysVec2> starts;

    explicit Pyramid(int rows) {
        PhysBody* ground = world.createBody(bodyDef(PhysBody::phys_staticBody, 0, 0.5));
        ground->createFixture(fixtureOf(box(rows + 20.0, 0.5), 0));
        const PhysFixtureDef boxDef = fixtureOf(box(0.5, 0.5), 1);
        for (int row = 0; row < rows; ++row) {
            const int count = rows - row;
            for (int i = 0; i < count; ++i) {
                PhysBody* body = world.createBody(
                    bodyDef(PhysBody::phys_dynamicBody, i - (count - 1) * 0.5, -0.5 - row));
                body->createFixture(boxDef);
                boxes.push_back(body);
                starts.push_back(body->getPosition());
            }
        }
    }

    void step() { world.step(1.0 / 60, 8, 3); }

    // The bits of every box's place, angle and velocities.
    std::vector<std::uint64_t> state() const {
        std::vector<std::uint64_t> bits;
        for (const PhysBody* b : boxes) {
            for (double v : {b->getPosition().x, b->getPosition().y, b->getAngle(), b->getLinearVelocity().x,
                             b->getLinearVelocity().y, b->getAngularVelocity()}) {
                std::uint64_t word;
                std::memcpy(&word, &v, sizeof word);
                bits.push_back(word);
            }
        }
        return bits;
    }
};

}  // namespace

// The solver's scratch tables are reused across islands and steps: a result
// that depended on what an earlier solve left there, or on state shared
// between worlds, would part two identical worlds stepped in turn.
TEST(PhysSolver, IdenticalWorldsSteppedInTurnStayBitForBitEqualAndTheStackStands) {
    Pyramid first(8), second(8);
    for (int i = 0; i < 300; ++i) {
        first.step();
        second.step();
        if (i % 50 == 0) {
            ASSERT_EQ(first.state(), second.state()) << "after step " << i;
        }
    }
    EXPECT_EQ(first.state(), second.state());
    for (size_t i = 0; i < first.boxes.size(); ++i) {
        const PhysVec2& at = first.boxes[i]->getPosition();
        EXPECT_NEAR(at.x, first.starts[i].x, 0.25) << "box " << i;
        EXPECT_NEAR(at.y, first.starts[i].y, 0.25) << "box " << i;
    }
}

namespace {

// Records the impulses handed to postSolve in the last step.
class ImpulseRecorder : public PhysContactListener {
public:
    struct Report {
        contacts::PhysContact* contact;
        std::vector<double> normal, tangent;
    };
    std::vector<Report> reports;

    void postSolve(contacts::PhysContact* contact, const PhysContactImpulse& impulse) override {
        const int points = contact->getManifold()->m_pointCount;
        reports.push_back({contact,
                           {impulse.normalImpulses.begin(), impulse.normalImpulses.begin() + points},
                           {impulse.tangentImpulses.begin(), impulse.tangentImpulses.begin() + points}});
    }
};

}  // namespace

// The solver keeps each contact's impulses in a lane of a pair of contacts;
// what the listener is told must be that contact's own, as its manifold
// keeps them for the next step, and on the ground they carry the stack.
TEST(PhysSolver, ReportedImpulsesAreEachContactsOwnAndCarryTheStack) {
    Pyramid pyramid(8);
    ImpulseRecorder recorder;
    pyramid.world.setContactListener(&recorder);
    for (int i = 0; i < 120; ++i) {
        recorder.reports.clear();
        pyramid.step();
    }
    ASSERT_FALSE(recorder.reports.empty());
    double groundImpulse = 0;
    for (const ImpulseRecorder::Report& r : recorder.reports) {
        const physics::collision::PhysManifold* m = r.contact->getManifold();
        for (size_t j = 0; j < r.normal.size(); ++j) {
            EXPECT_EQ(r.normal[j], m->m_points[j].m_normalImpulse);
            EXPECT_EQ(r.tangent[j], m->m_points[j].m_tangentImpulse);
        }
        const bool onGround = r.contact->getFixtureA()->getBody()->getType() == PhysBody::phys_staticBody ||
                              r.contact->getFixtureB()->getBody()->getType() == PhysBody::phys_staticBody;
        if (onGround) {
            for (double n : r.normal) groundImpulse += n;
        }
    }
    // 36 boxes of mass 1 under gravity 10 for 1/60 s.
    EXPECT_NEAR(groundImpulse, 36 * 10.0 / 60, 0.05 * 36 * 10.0 / 60);
}

// Circles meet in one-point manifolds of their own kind, walls in face
// manifolds with one point: a column of balls in a shaft must settle ball on
// ball, each resting on the one below, without sinking into it.
TEST(PhysSolver, AColumnOfBallsInAShaftSettlesBallOnBall) {
    PhysWorld world(PhysVec2(0, 10), false);
    PhysBody* ground = world.createBody(bodyDef(PhysBody::phys_staticBody, 0, 0.5));
    for (const auto& [x, y, hx, hy] : {std::array<double, 4>{0, 0, 3, 0.5}, {-1.05, -10, 0.5, 10},
                                       {1.05, -10, 0.5, 10}}) {
        auto shape = box(hx, hy);
        shape->setAsOrientedBox(hx, hy, PhysVec2(x, y));
        ground->createFixture(fixtureOf(shape, 0));
    }
    const PhysFixtureDef ballDef = fixtureOf(std::make_shared<physics::collision::shapes::PhysCircleShape>(0.5), 1);
    std::vector<PhysBody*> balls;
    for (int i = 0; i < 7; ++i) {
        PhysBodyDef def = bodyDef(PhysBody::phys_dynamicBody, i % 2 ? 0.02 : -0.02, -0.5 - 1.05 * i);
        def.allowSleep = false;
        PhysBody* ball = world.createBody(def);
        ball->createFixture(ballDef);
        balls.push_back(ball);
    }
    for (int i = 0; i < 600; ++i) world.step(1.0 / 60, 8, 3);
    // Resting contacts overlap by about the linear slop, no more.
    EXPECT_NEAR(balls[0]->getPosition().y, -0.5, 0.02);
    for (size_t i = 0; i < balls.size(); ++i) {
        const PhysVec2& at = balls[i]->getPosition();
        EXPECT_LT(std::fabs(at.x), 0.06) << "ball " << i;
        EXPECT_LT(std::fabs(balls[i]->getLinearVelocity().y), 0.05) << "ball " << i;
        if (i > 0) {
            const PhysVec2 gap = PhysVec2(at.x - balls[i - 1]->getPosition().x, at.y - balls[i - 1]->getPosition().y);
            EXPECT_NEAR(gap.length(), 1.0, 0.02) << "ball " << i;
        }
    }
}

// A body with more contacts than the solver has colours for: the further
// contacts are solved one at a time. Whatever the order, every impulse acts
// on both bodies, so with no gravity and no ground the momentum of a plank
// and the 80 blocks thrown onto it stays what it was: a lost update of the
// plank's velocity would show.
TEST(PhysSolver, APlankWithMoreContactsThanColoursKeepsTheMomentum) {
    PhysWorld world(PhysVec2(0, 0), false);
    PhysBodyDef plankBody = bodyDef(PhysBody::phys_dynamicBody, 0, -0.25);
    plankBody.allowSleep = false;
    PhysBody* plank = world.createBody(plankBody);
    plank->createFixture(fixtureOf(box(50, 0.25), 1));
    const PhysFixtureDef blockDef = fixtureOf(box(0.25, 0.25), 1);
    std::vector<PhysBody*> bodies{plank};
    for (int i = 0; i < 80; ++i) {
        PhysBodyDef def = bodyDef(PhysBody::phys_dynamicBody, -40 + i, -0.75);
        def.allowSleep = false;
        def.linearVelocity.set(0.1 * (i % 3), 1.0 + 0.01 * i);
        PhysBody* block = world.createBody(def);
        block->createFixture(blockDef);
        bodies.push_back(block);
    }
    const auto momentum = [&bodies] {
        PhysVec2 sum;
        for (const PhysBody* b : bodies) {
            sum.x += b->getMass() * b->getLinearVelocity().x;
            sum.y += b->getMass() * b->getLinearVelocity().y;
        }
        return sum;
    };
    const PhysVec2 before = momentum();
    for (int i = 0; i < 30; ++i) world.step(1.0 / 60, 8, 3);
    const PhysVec2 after = momentum();
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);
    // The blocks have met the plank and pushed it.
    EXPECT_GT(plank->getLinearVelocity().y, 0.1);
}

// Setting up places a manifold's points in the world two at a time, apart
// from PhysWorldManifold: the normals and lever arms it keeps must be the
// world manifold's, bit for bit, whichever shape owns the face, with one
// point or two, and with the polygons' skins or a circle's radius between
// the surfaces.
TEST(PhysSolver, ConstraintsSitAtTheWorldManifoldsPoints) {
    using physics::collision::PhysManifold;
    using physics::collision::PhysWorldManifold;
    using physics::collision::shapes::PhysCircleShape;
    PhysWorld world(PhysVec2(0, 10), false);
    const auto add = [&world](std::shared_ptr<physics::collision::shapes::PhysShape> shape, double x, double y,
                              double angle) {
        PhysBodyDef def = bodyDef(PhysBody::phys_dynamicBody, x, y);
        def.angle = angle;
        world.createBody(def)->createFixture(fixtureOf(std::move(shape), 1));
    };
    const double corner = -0.5 * (std::cos(0.5) + std::sin(0.5)) + 0.01;
    // A box on its corner made before the ground: the ground is the
    // contact's second shape, and its face B's.
    add(box(0.5, 0.5), 30, corner, 0.5);
    PhysBody* ground = world.createBody(bodyDef(PhysBody::phys_staticBody, 0, 0.5));
    ground->createFixture(fixtureOf(box(60, 0.5), 0));
    // Boxes on boxes of other sizes, each way up; a box on its corner; a
    // ball on the ground and a ball on a ball. Each sinks 0.01 into what is below it.
    add(box(0.5, 0.5), -30, -0.49, 0);
    add(box(1.5, 0.5), -30, -1.48, 0);
    add(box(1.5, 0.5), -20, -0.49, 0);
    add(box(0.5, 0.5), -20.3, -1.48, 0);
    add(box(0.5, 0.5), -10, corner, 0.5);
    add(std::make_shared<PhysCircleShape>(0.5), 0, -0.49, 0);
    add(std::make_shared<PhysCircleShape>(0.5), 10, -0.49, 0);
    add(std::make_shared<PhysCircleShape>(0.5), 10.1, -1.48, 0);
    world.step(1.0 / 60, 8, 3);

    std::vector<PhysBody*> bodies;
    for (PhysBody* b = world.getBodyList(); b; b = b->getNext()) {
        b->m_islandIndex = static_cast<int>(bodies.size());
        bodies.push_back(b);
    }
    std::vector<contacts::PhysContact*> touching;
    for (contacts::PhysContact* c = world.getContactList(); c; c = c->getNext()) {
        if (c->isTouching()) touching.push_back(c);
    }
    contacts::PhysContactSolver solver;
    PhysTimeStep step;
    step.dt = 1.0 / 60;
    solver.loadVelocities(bodies.data(), static_cast<int>(bodies.size()));
    solver.initialize(step, touching.data(), static_cast<int>(touching.size()), bodies.data(),
                      static_cast<int>(bodies.size()), false);

    // The cases covered: manifolds by type, and face manifolds with one point.
    std::array<int, PhysManifold::e_faceB + 1> seen{};
    int facePoints = 0;
    for (const contacts::PhysContact* c : touching) {
        const PhysManifold* manifold = c->getManifold();
        ++seen[manifold->m_type];
        if (manifold->m_type != PhysManifold::e_circles) facePoints += manifold->m_pointCount == 1;
        PhysWorldManifold expected;
        c->getWorldManifold(expected);
        const PhysVec2& centerA = c->getFixtureA()->getBody()->getWorldCenter();
        const PhysVec2& centerB = c->getFixtureB()->getBody()->getWorldCenter();
        int found = 0;
        for (int p = 0; p < solver.m_slotCount / 2; ++p) {
            const contacts::PhysVelocityPair& pair = solver.m_velocityPairs[p];
            for (int lane = 0; lane < 2; ++lane) {
                if (pair.manifold[lane] != manifold) continue;
                ++found;
                const PhysVec2& n = expected.m_normal;
                EXPECT_EQ(pair.nx.get(lane), n.x);
                EXPECT_EQ(pair.ny.get(lane), n.y);
                for (int k = 0; k < pair.pointCount[lane]; ++k) {
                    const PhysVec2& at = expected.m_points[k];
                    const double rnA = (at.x - centerA.x) * n.y - (at.y - centerA.y) * n.x;
                    const double rnB = (at.x - centerB.x) * n.y - (at.y - centerB.y) * n.x;
                    EXPECT_EQ(pair.points[k].rnA.get(lane), rnA) << "type " << manifold->m_type << " point " << k;
                    EXPECT_EQ(pair.points[k].rnB.get(lane), rnB) << "type " << manifold->m_type << " point " << k;
                }
            }
        }
        EXPECT_EQ(found, 1);
    }
    EXPECT_GT(seen[PhysManifold::e_faceA], 0);
    EXPECT_GT(seen[PhysManifold::e_faceB], 0);
    EXPECT_GT(seen[PhysManifold::e_circles], 0);
    EXPECT_GT(facePoints, 0);
}
