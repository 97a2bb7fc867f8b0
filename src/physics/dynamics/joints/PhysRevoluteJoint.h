/*
 * Declares the pin joint: its limit and motor settings, the solver state kept between steps and
 * the scratch matrices of the solver passes. The motor speed setter and the motor query wake both
 * bodies. The other setters only store their values, and the solve passes read them at their next
 * call.
 */
#pragma once
#include "physics/common/math/PhysMat22.h"
#include "physics/common/math/PhysMat33.h"
#include "physics/common/math/PhysVec3.h"
#include "physics/dynamics/joints/PhysAnchoredJoint.h"
#include "physics/dynamics/joints/PhysRevoluteJointDef.h"

namespace physics::dynamics::joints {

class PhysRevoluteJoint : public PhysAnchoredJoint {
public:
    // Chosen again in each initVelocityConstraints from the joint angle and the limits.
    int m_limitState = e_inactiveLimit;
    double m_upperAngle = 0;
    double m_lowerAngle = 0;
    double m_referenceAngle = 0;
    bool m_enableLimit = false;
    double m_motorSpeed = 0;
    double m_maxMotorTorque = 0;
    bool m_enableMotor = false;
    // 1 / (i1 + i2), or 0 when neither body can turn; it is also reused as the angular mass in the
    // position pass.
    double m_motorMass = 0;
    // Rebuilt by each initVelocityConstraints; rows x, y are the point, z the angle.
    common::math::PhysMat33 m_mass;
    // Accumulated motor impulse, kept within ±dt·maxMotorTorque.
    double m_motorImpulse = 0;
    // x and y hold the point impulse and z the limit impulse; all three are warm-started.
    common::math::PhysVec3 m_impulse;
    // Scratch of the solver passes, reused every step.
    common::math::PhysVec2 reduced;
    common::math::PhysVec2 impulse2;
    common::math::PhysVec3 impulse3;
    common::math::PhysMat22 K3;
    common::math::PhysMat22 K2;
    common::math::PhysMat22 K1;
    // K1 to K3 hold the mass and the two rotational terms; K is their sum, solved for the position
    // correction.
    common::math::PhysMat22 K;

    explicit PhysRevoluteJoint(const PhysRevoluteJointDef& def);

    void initVelocityConstraints(const PhysTimeStep& step) override;
    void solveVelocityConstraints(const PhysTimeStep& step) override;
    bool solvePositionConstraints(double baumgarte) override;
    common::math::PhysVec2 getReactionForce(double inv_dt) const override;
    // Only the limit impulse; the motor's impulse is not included.
    double getReactionTorque(double inv_dt) const override { return inv_dt * m_impulse.z; }

    // The torque bound, not the torque of the last step.
    double getMotorTorque() const { return m_maxMotorTorque; }
    // Unlike setMotorSpeed, this does not wake the bodies.
    void setMaxMotorTorque(double torque) { m_maxMotorTorque = torque; }
    double getMotorSpeed() const { return m_motorSpeed; }
    void setMotorSpeed(double speed);
    // Turning the motor off clears its impulse at the next initVelocityConstraints.
    void enableMotor(bool flag) { m_enableMotor = flag; }
    bool isMotorEnabled();
    void setLimits(double lower, double upper) {
        m_lowerAngle = lower;
        m_upperAngle = upper;
    }
    double getUpperLimit() const { return m_upperAngle; }
    double getLowerLimit() const { return m_lowerAngle; }
    void enableLimit(bool flag) { m_enableLimit = flag; }
    bool isLimitEnabled() const { return m_enableLimit; }
    double getJointSpeed() const;
    double getJointAngle() const;
};

}  // namespace physics::dynamics::joints
