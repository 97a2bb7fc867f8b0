/*
 * Tests each joint kind in a small world: the joint factory, linking joints to bodies, and what
 * each solver must achieve over simulated time. JointWorld owns the world and a static ground
 * body; dynamicBox adds boxes, make creates a joint and casts it, and run advances fixed steps.
 * Most tests build a definition with initialize, create the joint, step the world and compare
 * positions, angles, speeds or impulses with values derived from gravity, time step and limits.
 * The gear test also checks the order in which a destruction listener hears of removed joints.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "physics/collision/shapes/PhysCircleShape.h"
#include "physics/dynamics/PhysDestructionListener.h"
#include "physics/dynamics/PhysWorld.h"
#include "physics/dynamics/joints/PhysDistanceJoint.h"
#include "physics/dynamics/joints/PhysFrictionJoint.h"
#include "physics/dynamics/joints/PhysGearJoint.h"
#include "physics/dynamics/joints/PhysLineJoint.h"
#include "physics/dynamics/joints/PhysMouseJoint.h"
#include "physics/dynamics/joints/PhysPrismaticJoint.h"
#include "physics/dynamics/joints/PhysPulleyJoint.h"
#include "physics/dynamics/joints/PhysRevoluteJoint.h"
#include "physics/dynamics/joints/PhysWeldJoint.h"
#include "PhysTestBodies.h"
#include "runtime/TextError.h"

using namespace physics::dynamics;
using namespace physics::dynamics::joints;
using physics::common::math::PhysVec2;

namespace {

// A world with gravity (0, 10) unless given another (y grows downward), no
// sleeping, and a static anchor body.
struct JointWorld {
    PhysWorld world;
    PhysBody* ground;
    explicit JointWorld(const PhysVec2& gravity = PhysVec2(0, 10)) : world(gravity, false) {
        ground = world.createBody(bodyDef(PhysBody::phys_staticBody, 0, 0));
    }

    // Adds a dynamic box with the given half size and density at (x, y), with one fixture per
    // call.
    PhysBody* dynamicBox(double x, double y, double half = 0.25, double density = 1) {
        PhysBody* b = world.createBody(bodyDef(PhysBody::phys_dynamicBody, x, y));
        PhysFixtureDef def;
        def.shape = box(half, half);
        def.density = density;
        b->createFixture(def);
        return b;
    }
    // The cast is unchecked, so J must match the kind named by def.
    template <class J>
    J* make(const PhysJointDef& def) {
        return static_cast<J*>(world.createJoint(def).get());
    }
    // Forces are cleared after every step so nothing applied during a step carries into the next.
    void run(int steps, double dt = 1.0 / 60) {
        for (int i = 0; i < steps; ++i) {
            world.step(dt, 10, 8);
            world.clearForces();
        }
    }
};

// Euclidean distance used to check anchor separation.
double distance(const PhysVec2& a, const PhysVec2& b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

// ---- Factory and base ----

TEST(PhysJointFactoryTest, RefusesUnknownKindsWrongClassesAndOneBodyTwice) {
    JointWorld w;
    PhysBody* b = w.dynamicBox(1, 0);
    PhysJointDef plain;
    plain.bodyA = w.ground;
    plain.bodyB = b;
    // A base definition names no concrete kind, so the factory returns no joint.
    EXPECT_EQ(PhysJoint::create(plain), nullptr);

    PhysDistanceJointDef mislabelled;
    mislabelled.bodyA = w.ground;
    mislabelled.bodyB = b;
    mislabelled.type = PhysJoint::e_revoluteJoint;
    // A distance definition labelled as revolute is refused with an error instead of being built.
    EXPECT_THROW(PhysJoint::create(mislabelled), runtime::TextError);

    PhysWeldJointDef same;
    same.bodyA = b;
    same.bodyB = b;
    EXPECT_THROW(w.world.createJoint(same), runtime::TextError);
    // The failed creation leaves the world without any joint.
    EXPECT_EQ(w.world.getJointCount(), 0);
}

TEST(PhysJointFactoryTest, EveryKindIsBuiltLinkedAndUnlinked) {
    JointWorld w;
    PhysBody* a = w.dynamicBox(0, 0);
    PhysBody* b = w.dynamicBox(1, 0);
    PhysDistanceJointDef distanceDef;
    distanceDef.initialize(a, b, PhysVec2(0, 0), PhysVec2(1, 0));
    PhysWeldJointDef weldDef;
    weldDef.initialize(a, b, PhysVec2(0.5, 0));
    PhysFrictionJointDef frictionDef;
    frictionDef.initialize(a, b, PhysVec2(0.5, 0));
    PhysMouseJointDef mouseDef;
    mouseDef.bodyA = w.ground;
    mouseDef.bodyB = b;
    PhysPulleyJointDef pulleyDef;
    pulleyDef.initialize(a, b, PhysVec2(0, -3), PhysVec2(1, -3), PhysVec2(0, 0), PhysVec2(1, 0), 1);
    PhysLineJointDef lineDef;
    lineDef.initialize(a, b, PhysVec2(0.5, 0), PhysVec2(1, 0));
    // Six kinds, each touching b; the mouse joint pairs b with the ground instead of a.
    const PhysJointDef* defs[] = {&distanceDef, &weldDef, &frictionDef, &mouseDef, &pulleyDef, &lineDef};
    for (const PhysJointDef* def : defs) {
        auto joint = w.world.createJoint(*def);
        ASSERT_NE(joint, nullptr);
        EXPECT_EQ(joint->getType(), def->type);
        // Each joint is expected with ID 0.
        EXPECT_EQ(joint->ID, 0);
        // The newest joint is expected at the head of b's joint list after each creation.
        EXPECT_EQ(b->getJointList()->joint, joint.get());
    }
    EXPECT_EQ(w.world.getJointCount(), 6);
    // A few steps with all six joints active before removal.
    w.run(5);
    w.world.destroyBody(b);
    // Every joint uses b, so destroying b removes all six and leaves a's list empty.
    EXPECT_EQ(w.world.getJointCount(), 0);
    EXPECT_EQ(a->getJointList(), nullptr);
}

// ---- Distance ----

TEST(PhysDistanceJointTest, PendulumKeepsItsLength) {
    JointWorld w;
    PhysBody* bob = w.dynamicBox(3, 0);
    PhysDistanceJointDef def;
    // Ground anchor at the origin and bob anchor at its centre 3 units along x give a rest length
    // of 3.
    def.initialize(w.ground, bob, PhysVec2(0, 0), PhysVec2(3, 0));
    EXPECT_DOUBLE_EQ(def.length, 3);
    auto* joint = w.make<PhysDistanceJoint>(def);
    for (int i = 0; i < 180; ++i) {
        w.run(1);
        // Checked after every one of 180 steps (3 s at 60 Hz), so a drift that later recovers
        // still fails.
        ASSERT_NEAR(distance(joint->getAnchorA(), joint->getAnchorB()), 3.0, 0.005) << "step " << i;
    }
    // It swung: the bob passed below the pivot.
    EXPECT_GT(bob->getPosition().y, 1.0);
}

TEST(PhysDistanceJointTest, SpringSettingsSurviveAndPositionPassLeavesSpringAlone) {
    JointWorld w;
    PhysBody* bob = w.dynamicBox(2, 0);
    PhysDistanceJointDef def;
    def.initialize(w.ground, bob, PhysVec2(0, 0), PhysVec2(2, 0));
    def.frequencyHz = 2;
    def.dampingRatio = 0.5;
    auto* joint = w.make<PhysDistanceJoint>(def);
    EXPECT_EQ(joint->getFrequency(), 2);
    EXPECT_EQ(joint->getDampingRatio(), 0.5);
    const PhysVec2 before = bob->getPosition();
    // With a nonzero frequency the joint is soft: the position pass reports success and leaves the
    // bob where it was.
    EXPECT_TRUE(joint->solvePositionConstraints(0.2));
    EXPECT_EQ(bob->getPosition(), before);
    // A soft rope stretches under gravity.
    w.run(60);
    // After one second the soft rope hangs longer than its rest length of 2.
    EXPECT_GT(distance(joint->getAnchorA(), joint->getAnchorB()), 2.01);
}

// ---- Revolute ----

TEST(PhysRevoluteJointTest, MotorReachesItsSpeedWithinTheTorqueBound) {
    // Zero gravity so only the motor turns the wheel.
    JointWorld w(PhysVec2(0, 0));
    PhysBody* wheel = w.dynamicBox(0, 0, 0.5);
    PhysRevoluteJointDef def;
    def.initialize(w.ground, wheel, PhysVec2(0, 0));
    def.enableMotor = true;
    def.motorSpeed = 3;
    def.maxMotorTorque = 0.5;
    auto* joint = w.make<PhysRevoluteJoint>(def);
    const double dt = 1.0 / 60;
    w.run(1, dt);
    // One step can add at most dt·torque of angular impulse.
    EXPECT_LE(wheel->getAngularVelocity(), dt * 0.5 * wheel->m_invI + 1e-9);
    EXPECT_LE(std::abs(joint->m_motorImpulse), dt * 0.5 + 1e-12);
    w.run(120, dt);
    // After two more seconds the wheel turns at the motor speed 3 while its centre stays on the
    // pivot.
    EXPECT_NEAR(joint->getJointSpeed(), 3.0, 1e-6);
    EXPECT_NEAR(wheel->getPosition().x, 0, 1e-6);
}

TEST(PhysRevoluteJointTest, AngleLimitsHold) {
    JointWorld w;
    // A bar hinged at its left end falls under gravity onto its upper limit.
    PhysBody* bar = w.world.createBody(bodyDef(PhysBody::phys_dynamicBody, 1, 0));
    PhysFixtureDef fd;
    fd.shape = box(1, 0.1);
    fd.density = 1;
    bar->createFixture(fd);
    PhysRevoluteJointDef def;
    def.initialize(w.ground, bar, PhysVec2(0, 0));
    // Limits of ±0.25 around the angle the joint starts at.
    def.enableLimit = true;
    def.lowerAngle = -0.25;
    def.upperAngle = 0.25;
    auto* joint = w.make<PhysRevoluteJoint>(def);
    for (int i = 0; i < 120; ++i) {
        w.run(1);
        // Each step may pass the upper limit by at most twice the angular slop.
        ASSERT_LE(joint->getJointAngle(), 0.25 + 2 * physics::common::PhysSettings::phys_angularSlop);
    }
    EXPECT_EQ(joint->m_limitState, PhysJoint::e_atUpperLimit);
    EXPECT_NEAR(joint->getJointAngle(), 0.25, physics::common::PhysSettings::phys_angularSlop);
    // The limit pushes back against the fall.
    EXPECT_LT(joint->getReactionTorque(60), 0);
}

// ---- Prismatic and line ----

TEST(PhysAxisJointTest, TranslationLimitsHoldAlongTheAxis) {
    // The same checks run for the line and prismatic kinds; SCOPED_TRACE names the failing kind.
    for (int kind : {PhysJoint::e_lineJoint, PhysJoint::e_prismaticJoint}) {
        SCOPED_TRACE(kind);
        JointWorld w;
        PhysBody* slider = w.dynamicBox(0, 0);
        PhysLineJointDef line;
        PhysPrismaticJointDef prismatic;
        // Axis (0, 1) points along gravity, so the slider falls onto its upper translation of 1.5.
        line.initialize(w.ground, slider, PhysVec2(0, 0), PhysVec2(0, 1));
        prismatic.initialize(w.ground, slider, PhysVec2(0, 0), PhysVec2(0, 1));
        line.enableLimit = prismatic.enableLimit = true;
        line.lowerTranslation = prismatic.lowerTranslation = -1;
        line.upperTranslation = prismatic.upperTranslation = 1.5;
        // Both definitions carry matching settings, and the kind picks which one is created.
        const PhysJointDef& def = kind == PhysJoint::e_lineJoint ? static_cast<const PhysJointDef&>(line) : prismatic;
        // Both kinds are read through the shared PhysAxisJoint base to get the translation.
        auto* joint = static_cast<PhysAxisJoint*>(w.world.createJoint(def).get());
        // A spin of 2 separates the kinds: the prismatic joint must hold the angle at 0, while the
        // line joint lets the body keep turning, so its angle passes 1 after two seconds.
        slider->setAngularVelocity(2);
        w.run(120);
        EXPECT_NEAR(joint->getJointTranslation(), 1.5, 0.01);
        // The box must not drift sideways off the axis.
        EXPECT_NEAR(slider->getPosition().x, 0, 0.01);
        if (kind == PhysJoint::e_prismaticJoint) {
            EXPECT_NEAR(slider->getAngle(), 0, physics::common::PhysSettings::phys_angularSlop);
        } else {
            EXPECT_GT(std::abs(slider->getAngle()), 1.0);
        }
    }
}

TEST(PhysAxisJointTest, MotorDrivesAgainstGravityWithinItsForce) {
    JointWorld w;
    PhysBody* slider = w.dynamicBox(0, 0);
    PhysPrismaticJointDef def;
    // Axis (0, −1) points against gravity, so a positive motor speed lifts the slider.
    def.initialize(w.ground, slider, PhysVec2(0, 0), PhysVec2(0, -1));
    def.enableMotor = true;
    def.motorSpeed = 1;
    def.maxMotorForce = 1000;
    auto* joint = w.make<PhysPrismaticJoint>(def);
    w.run(60);
    EXPECT_NEAR(joint->getJointSpeed(), 1, 1e-3);
    // One second at speed 1 lifts it close to 1 unit above the start.
    EXPECT_LT(slider->getPosition().y, -0.9);

    // A force below the body's weight cannot lift it.
    joint->setMaxMotorForce(0.5 * slider->getMass() * 10);
    w.run(60);
    // With too little force the slider falls, so its speed along the upward axis turns negative.
    EXPECT_LT(joint->getJointSpeed(), 0);
    // The reported motor value is checked against maxMotorForce / 60, one step's worth at the 1/60
    // time step.
    EXPECT_LE(std::abs(joint->getMotorForce()), joint->m_maxMotorForce / 60 + 1e-12);
}

// ---- Weld ----

TEST(PhysWeldJointTest, WeldedBodyHangsStillAtItsAngle) {
    JointWorld w;
    PhysBody* arm = w.dynamicBox(1, 0);
    // The arm is turned 0.3 before the definition is built, so initialize records that angle as
    // the reference.
    arm->setTransform(physics::common::math::PhysTransform(PhysVec2(1, 0),
                                                           physics::common::math::PhysMat22::fromAngle(0.3)));
    PhysWeldJointDef def;
    def.initialize(w.ground, arm, PhysVec2(0.5, 0));
    EXPECT_NEAR(def.referenceAngle, 0.3, 1e-12);
    auto* joint = w.make<PhysWeldJoint>(def);
    w.run(120);
    // After two seconds the anchors still coincide within 0.01, and the arm holds its angle almost
    // at rest.
    EXPECT_LT(distance(joint->getAnchorA(), joint->getAnchorB()), 0.01);
    EXPECT_NEAR(arm->getAngle(), 0.3, 0.02);
    EXPECT_LT(arm->getLinearVelocity().length(), 0.05);
}

// ---- Pulley ----

TEST(PhysPulleyJointTest, RopeLengthStaysConstant) {
    JointWorld w;
    // Density 2 against 1 with equal sizes makes the left box the heavier.
    PhysBody* heavy = w.dynamicBox(-2, 4, 0.25, 2);
    PhysBody* light = w.dynamicBox(2, 4, 0.25, 1);
    PhysPulleyJointDef def;
    // Ground anchors sit 4 units above each box, so each rope side starts 4 long and the total is
    // 8 at ratio 1.
    def.initialize(heavy, light, PhysVec2(-2, 0), PhysVec2(2, 0), PhysVec2(-2, 4), PhysVec2(2, 4), 1);
    // The limit for side A, given these anchors and ratio 1, is checked as 6.
    EXPECT_DOUBLE_EQ(def.maxLengthA, 6);
    auto* joint = w.make<PhysPulleyJoint>(def);
    for (int i = 0; i < 60; ++i) {
        w.run(1);
        // Checked every step so the constraint holds throughout the motion, not only at the end.
        ASSERT_NEAR(joint->getLength1() + joint->getLength2(), 8.0, 0.01) << "step " << i;
    }
    // The heavier side goes down, the lighter up.
    EXPECT_GT(heavy->getPosition().y, 4.5);
    EXPECT_LT(light->getPosition().y, 3.5);
}

// ---- Gear ----

TEST(PhysGearJointTest, CouplesTwoHingesByTheRatio) {
    JointWorld w(PhysVec2(0, 0));
    // Circle wheels of radius 0.5, each hinged to the ground at its centre.
    auto wheel = [&](double x) {
        PhysBody* b = w.world.createBody(bodyDef(PhysBody::phys_dynamicBody, x, 0));
        PhysFixtureDef fd;
        fd.shape = std::make_shared<physics::collision::shapes::PhysCircleShape>(0.5);
        fd.density = 1;
        b->createFixture(fd);
        return b;
    };
    PhysBody* w1 = wheel(0);
    PhysBody* w2 = wheel(3);
    PhysRevoluteJointDef h1, h2;
    h1.initialize(w.ground, w1, PhysVec2(0, 0));
    h2.initialize(w.ground, w2, PhysVec2(3, 0));
    h1.enableMotor = true;
    h1.motorSpeed = 2;
    // Only the first hinge has a motor; the second turns only through the gear.
    h1.maxMotorTorque = 100;
    auto hinge1 = w.world.createJoint(h1);
    auto hinge2 = w.world.createJoint(h2);
    PhysGearJointDef gd;
    gd.bodyA = w1;
    gd.bodyB = w2;
    gd.joint1 = hinge1.get();
    gd.joint2 = hinge2.get();
    // Ratio 2 ties the hinges so that angle1 + 2 × angle2 stays at its starting value 0, so the
    // second wheel turns the other way at half the rate.
    gd.ratio = 2;
    auto* gear = static_cast<PhysGearJoint*>(w.world.createJoint(gd).get());
    EXPECT_EQ(gear->getBodyA(), w1);
    EXPECT_EQ(gear->getBodyB(), w2);
    w.run(60);
    auto* r1 = static_cast<PhysRevoluteJoint*>(hinge1.get());
    auto* r2 = static_cast<PhysRevoluteJoint*>(hinge2.get());
    EXPECT_NEAR(r1->getJointAngle() + 2 * r2->getJointAngle(), 0, 1e-3);
    EXPECT_NEAR(w1->getAngularVelocity() + 2 * w2->getAngularVelocity(), 0, 1e-6);
    // More than 0.5 shows the motor really turned the wheels, so the coupling check is not met
    // merely at rest.
    EXPECT_GT(std::abs(r1->getJointAngle()), 0.5);
}

TEST(PhysGearJointTest, DestroyingACoupledJointDestroysTheGearFirst) {
    // Records each joint the world reports as destroyed, in order; fixture notices are ignored.
    struct Goodbyes : PhysDestructionListener {
        std::vector<PhysJoint*> joints;
        void sayGoodbyeJoint(PhysJoint* j) override { joints.push_back(j); }
        void sayGoodbyeFixture(PhysFixture*) override {}
    } goodbyes;
    // Two paths are checked: destroying hinge1 directly, and destroying body a, which hinge1 uses.
    for (bool throughBody : {false, true}) {
        SCOPED_TRACE(throughBody);
        JointWorld w;
        // The listener outlives each world, so its list is emptied at the start of each pass.
        w.world.setDestructionListener(&goodbyes);
        goodbyes.joints.clear();
        PhysBody* a = w.dynamicBox(0, 0);
        PhysBody* b = w.dynamicBox(2, 0);
        PhysRevoluteJointDef h1, h2;
        h1.initialize(w.ground, a, PhysVec2(0, 0));
        h2.initialize(w.ground, b, PhysVec2(2, 0));
        auto hinge1 = w.world.createJoint(h1);
        auto hinge2 = w.world.createJoint(h2);
        PhysGearJointDef gd;
        gd.bodyA = a;
        gd.bodyB = b;
        gd.joint1 = hinge1.get();
        gd.joint2 = hinge2.get();
        auto gear = w.world.createJoint(gd);
        if (throughBody) {
            w.world.destroyBody(a);
        } else {
            w.world.destroyJoint(hinge1.get());
        }
        // Only hinge2 is left: the gear went along with hinge1.
        EXPECT_EQ(w.world.getJointCount(), 1);
        EXPECT_EQ(w.world.getJointList(), hinge2.get());
        EXPECT_EQ(b->getJointList()->joint, hinge2.get());
        ASSERT_FALSE(goodbyes.joints.empty());
        // The gear must be reported before any other removed joint.
        EXPECT_EQ(goodbyes.joints.front(), gear.get());
        // A second destroy of a joint already gone changes nothing.
        w.world.destroyJoint(gear.get());
        EXPECT_EQ(w.world.getJointCount(), 1);
        // A few steps confirm the world still runs with the remaining hinge.
        w.run(5);
    }
}

// ---- Mouse ----

TEST(PhysMouseJointTest, DragConvergesOnTheTarget) {
    JointWorld w;
    PhysBody* body = w.dynamicBox(0, 0, 0.5);
    PhysMouseJointDef def;
    def.bodyA = w.ground;
    def.bodyB = body;
    def.target.set(0, 0);
    // A force bound of 1000 times the mass, far above the weight under gravity 10.
    def.maxForce = 1000 * body->getMass();
    auto* joint = w.make<PhysMouseJoint>(def);
    // The target moves after creation, so the joint must follow the new target rather than the one
    // in the definition.
    joint->setTarget(PhysVec2(4, -2));
    w.run(240);
    // Gravity leaves a small steady sag of g/ω² below the target.
    EXPECT_LT(distance(joint->getAnchorB(), PhysVec2(4, -2)), 0.02);
    // After four seconds the body sits nearly at rest close to the target.
    EXPECT_LT(body->getLinearVelocity().length(), 0.01);

    // Without force the body is not dragged.
    joint->setMaxForce(0);
    joint->setTarget(PhysVec2(-4, -2));
    w.run(1);
    // With a zero force bound the joint applies nothing, so the reaction is exactly zero.
    EXPECT_EQ(joint->getReactionForce(60).length(), 0);
}

// ---- Friction ----

TEST(PhysFrictionJointTest, ClampsToTheForceAndTorqueBounds) {
    // No gravity, so only the joint's friction slows the puck.
    JointWorld w(PhysVec2(0, 0));
    PhysBody* puck = w.dynamicBox(0, 0, 0.5);
    PhysFrictionJointDef def;
    def.initialize(w.ground, puck, PhysVec2(0, 0));
    def.maxForce = 0.5;
    def.maxTorque = 0.1;
    auto* joint = w.make<PhysFrictionJoint>(def);
    // Speed 5 from (3, 4) and spin 5, far more than one step of friction removes, so both impulses
    // reach their bounds.
    puck->setLinearVelocity(PhysVec2(3, 4));
    puck->setAngularVelocity(5);
    const double dt = 1.0 / 60;
    w.run(1, dt);
    // Saturated impulses: dt × maxForce = 0.5/60 and dt × maxTorque = 0.1/60.
    EXPECT_NEAR(joint->m_linearImpulse.length(), dt * 0.5, 1e-12);
    EXPECT_NEAR(std::abs(joint->m_angularImpulse), dt * 0.1, 1e-12);
    // Braked by at most the bound: the speed drops by dt·maxForce/mass.
    EXPECT_NEAR(puck->getLinearVelocity().length(), 5 - dt * 0.5 * puck->m_invMass, 1e-9);
    w.run(600, dt);
    // After ten more seconds both the sliding and the spin have stopped.
    EXPECT_LT(puck->getLinearVelocity().length(), 1e-9);
    EXPECT_LT(std::abs(puck->getAngularVelocity()), 1e-9);
}
