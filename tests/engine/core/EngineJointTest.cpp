/*
 * Tests the engine's joint calls against a real physics world: creating stick, hinge and sliding
 * joints, filing them by ID, destroying them, the world's sleep switch, and building the scene's
 * joint definitions in loadJoints. The fixture starts an engine and gives it a world with gravity
 * (0, 10). body() adds a dynamic body with a 1 x 1 box of density 1, and actorWithBody files an
 * actor that hands out that body, or none. Pixel arguments are checked after their conversion to
 * physical units at 10 pixels per unit.
 */
#include <cmath>
#include <memory>

#include "CoreFixture.h"
#include "physics/collision/shapes/PhysPolygonShape.h"
#include "physics/dynamics/PhysWorld.h"
#include "physics/dynamics/joints/PhysDistanceJoint.h"
#include "physics/dynamics/joints/PhysLineJoint.h"
#include "physics/dynamics/joints/PhysRevoluteJoint.h"

namespace coretest {
namespace {

using physics::common::math::PhysVec2;
using physics::dynamics::PhysBody;
using physics::dynamics::PhysBodyDef;
using physics::dynamics::PhysWorld;
using namespace physics::dynamics::joints;
using tessark::models::Actor;

// An actor that carries a body of the test's world.
class BodyActor : public Actor {
public:
    explicit BodyActor(const Args& a) : Actor(a) {}
    PhysBody* physBody = nullptr;
    // Hands the engine the body the test attached, or null for an actor without one.
    PhysBody* getBody() override { return physBody; }
};

class EngineJointTest : public CoreTest {
protected:
    Engine* e = nullptr;
    void SetUp() override {
        CoreTest::SetUp();
        e = &start();
        // Joints in these tests need this world, since the engine's joint creators return null
        // without one.
        e->world = std::make_shared<PhysWorld>(PhysVec2(0, 10), true);
    }
    PhysBody* body(double x, double y) {
        PhysBodyDef def;
        def.type = PhysBody::phys_dynamicBody;
        def.position.set(x, y);
        PhysBody* b = e->world->createBody(def);
        physics::dynamics::PhysFixtureDef fd;
        auto shape = std::make_shared<physics::collision::shapes::PhysPolygonShape>();
        shape->setAsBox(0.5, 0.5);
        fd.shape = shape;
        fd.density = 1;
        b->createFixture(fd);
        return b;
    }
    std::shared_ptr<BodyActor> actorWithBody(int id, PhysBody* b) {
        Actor::Args a;
        a.engine = e;
        a.ID = id;
        auto actor = std::make_shared<BodyActor>(a);
        actor->physBody = b;
        e->allActors.set(id, actor);
        return actor;
    }
};

TEST_F(EngineJointTest, StickJointsAreFiledAndDestroyedThroughTheTable) {
    PhysBody* a = body(0, 0);
    PhysBody* b = body(3, 4);
    // ID -1 lets the engine pick the next free ID, here 0. Bodies at (0, 0) and (3, 4) give a rest
    // length of 5, and the damping, frequency and collide flag pass through unchanged.
    auto* stick = static_cast<PhysDistanceJoint*>(e->createStickJoint(a, b, -1, true, 0.4, 2));
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(stick->ID, 0);
    EXPECT_DOUBLE_EQ(stick->getLength(), 5);
    EXPECT_EQ(stick->getDampingRatio(), 0.4);
    EXPECT_EQ(stick->getFrequency(), 2);
    EXPECT_TRUE(stick->m_collideConnected);

    // The local anchors are in pixels: (10, 0) and (-10, 0) become 1 and -1 units, so the world
    // anchors are (1, 0) and (2, 4) and the length is hypot(1, 4).
    PhysJoint* custom = e->createCustomStickJoint(a, 10, 0, b, -10, 0);
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->ID, 1);
    EXPECT_DOUBLE_EQ(static_cast<PhysDistanceJoint*>(custom)->getLength(), std::hypot(1, 4));

    // An explicit ID 7 is used as given, and the next free ID becomes 8, the highest plus one.
    PhysJoint* named = e->createStickJoint(a, b, 7);
    EXPECT_EQ(e->getJoint(7), named);
    EXPECT_EQ(e->nextJointID(), 8);
    EXPECT_EQ(e->world->getJointCount(), 3);

    // Destroying removes the joint from both the engine's table and the world.
    e->destroyJoint(named);
    EXPECT_EQ(e->getJoint(7), nullptr);
    EXPECT_EQ(e->world->getJointCount(), 2);
}

TEST_F(EngineJointTest, HingeAndSlidingJointsConvertPixelsAndDefaultToTheGround) {
    PhysBody* a = body(2, 0);
    PhysVec2 pt(10, 0);
    // Body a sits at (2, 0), and the point (10, 0) is converted in place to (1, 0) and taken from
    // a's position. The second body is null, so the ground body is used and the anchor on it lands
    // at (3, 0); the lower limit -1 and motor speed 2 pass through unchanged.
    auto* hinge =
        static_cast<PhysRevoluteJoint*>(e->createHingeJoint(a, nullptr, &pt, -1, false, true, true, -1, 1, 5, 2));
    ASSERT_NE(hinge, nullptr);
    EXPECT_EQ(pt, PhysVec2(1, 0));
    EXPECT_EQ(hinge->getBodyB(), e->world->getGroundBody());
    EXPECT_EQ(hinge->getAnchorB(), PhysVec2(3, 0));
    EXPECT_EQ(hinge->getMotorSpeed(), 2);
    EXPECT_EQ(hinge->getLowerLimit(), -1);

    PhysVec2 axis(0, 5);
    auto* slider = static_cast<PhysLineJoint*>(
        e->createSlidingJoint(a, nullptr, &axis, 4, false, true, true, -50, 50, 30, 20));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(axis, PhysVec2(0, 1));
    EXPECT_EQ(slider->getLowerLimit(), -5);
    EXPECT_EQ(slider->getUpperLimit(), 5);
    EXPECT_EQ(slider->getMotorSpeed(), 2);
    EXPECT_EQ(slider->getMaxMotorForce(), 30);
    EXPECT_EQ(slider->m_localXAxis1, PhysVec2(0, 1));
    EXPECT_EQ(e->getJoint(4), slider);

    // With only a body given, the slide axis defaults to (1, 0).
    auto* plain = static_cast<PhysLineJoint*>(e->createSlidingJoint(a));
    EXPECT_EQ(plain->m_localXAxis1, PhysVec2(1, 0));
}

TEST_F(EngineJointTest, SleepingSwitchesSetTheWorldFlag) {
    // The two switches only set the world's allow-sleep flag.
    e->disableGlobalSleeping();
    EXPECT_FALSE(e->world->m_allowSleep);
    e->enableGlobalSleeping();
    EXPECT_TRUE(e->world->m_allowSleep);
}

TEST_F(EngineJointTest, SceneJointsAreBuiltWithTheirSettings) {
    auto one = actorWithBody(1, body(0, 0));
    auto two = actorWithBody(2, body(2, 0));
    auto noBody = actorWithBody(3, nullptr);
    giveScene();
    // loadJoints reads this map; each definition names two actor IDs, and -1 as the second means
    // the ground.
    e->scene->joints = std::make_shared<tessark::models::Scene::JointMap>();
    auto add = [&](int id, tessark::models::scene::JointDef::Kind kind, int a1, int a2) {
        auto j = std::make_shared<tessark::models::scene::JointDef>();
        j->ID = id;
        j->kind = kind;
        j->actor1 = a1;
        j->actor2 = a2;
        e->scene->joints->set(id, j);
        return j;
    };
    using Kind = tessark::models::scene::JointDef::Kind;
    auto stick = add(10, Kind::Distance, 1, 2);
    stick->dampingRatio = 0.3;
    stick->frequencyHz = 4;
    auto hinge = add(11, Kind::Revolute, 2, -1);
    hinge->enableMotor = true;
    // The revolute motor speed 1.5 is built as -1.5, its sign reversed.
    hinge->motorSpeed = 1.5;
    auto slide = add(12, Kind::Line, 1, -1);
    slide->localAxisAX = 0;
    // The axis (0, 2) is normalised to (0, 1).
    slide->localAxisAY = 2;
    add(13, Kind::Distance, 1, 3);  // an actor without a body: skipped
    traces.clear();
    // A joint whose actor has no body is skipped with a trace, and the other three are filed under
    // their definition IDs.
    e->loadJoints();

    auto* s = static_cast<PhysDistanceJoint*>(e->getJoint(10));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getDampingRatio(), 0.3);
    EXPECT_EQ(s->getFrequency(), 4);
    auto* h = static_cast<PhysRevoluteJoint*>(e->getJoint(11));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->getBodyB(), e->world->getGroundBody());
    EXPECT_EQ(h->getMotorSpeed(), -1.5);
    auto* l = static_cast<PhysLineJoint*>(e->getJoint(12));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->m_localXAxis1, PhysVec2(0, 1));
    EXPECT_EQ(e->getJoint(13), nullptr);
    EXPECT_TRUE(traces.contains("joint skipped"));
    EXPECT_EQ(e->world->getJointCount(), 3);
}

}  // namespace
}  // namespace coretest
