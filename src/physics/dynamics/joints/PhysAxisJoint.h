#pragma once
#include "physics/common/math/PhysVec2.h"
#include "physics/dynamics/joints/PhysAnchoredJoint.h"
#include "physics/dynamics/joints/PhysAxisJointDef.h"

namespace physics::dynamics::joints {

// What the line and prismatic joints share: bodyB's anchor moves along an axis
// fixed in bodyA, with optional translation limits and a motor along the axis.
class PhysAxisJoint : public PhysAnchoredJoint {
public:
    int m_limitState = e_inactiveLimit;
    bool m_enableMotor = false;
    bool m_enableLimit = false;
    double m_motorSpeed = 0;
    double m_maxMotorForce = 0;
    double m_upperTranslation = 0;
    double m_lowerTranslation = 0;
    double m_motorImpulse = 0;
    double m_motorMass = 0;
    double m_a2 = 0;
    double m_a1 = 0;
    double m_s2 = 0;
    double m_s1 = 0;
    common::math::PhysVec2 m_perp;
    common::math::PhysVec2 m_axis;
    common::math::PhysVec2 m_localYAxis1;
    common::math::PhysVec2 m_localXAxis1;

    explicit PhysAxisJoint(const PhysAxisJointDef& def);

    double getMotorForce() const { return m_motorImpulse; }
    void setMaxMotorForce(double force);
    double getMotorSpeed() const { return m_motorSpeed; }
    void setMotorSpeed(double speed);
    void enableMotor(bool flag);
    bool isMotorEnabled() const { return m_enableMotor; }
    void setLimits(double lower, double upper);
    double getUpperLimit() const { return m_upperTranslation; }
    double getLowerLimit() const { return m_lowerTranslation; }
    void enableLimit(bool flag);
    bool isLimitEnabled() const { return m_enableLimit; }
    double getJointSpeed() const;
    double getJointTranslation() const;

protected:
    // Caches, axes, arms and the motor mass of one step (the steps every pass shares).
    void prepareAxes();
    // Moves the limit state for the current translation; limitImpulse is the
    // kind's limit component of its accumulated impulse.
    void updateLimitState(double& limitImpulse);
    // The motor row of one velocity iteration.
    void solveMotor(const PhysTimeStep& step);
    // Position pass steps shared by both kinds: arms, d, the limit target C2 and
    // the errors. Returns whether a limit row is active.
    bool preparePosition(double& C2, double& linearError, common::math::PhysVec2& d);
    // Applies (P, L1, L2) to the velocities.
    void apply(const common::math::PhysVec2& P, double L1, double L2);
    void applyPosition(const common::math::PhysVec2& P, double L1, double L2);
    void wakeBoth();

private:
    common::math::PhysVec2 m_d;
};

}  // namespace physics::dynamics::joints
