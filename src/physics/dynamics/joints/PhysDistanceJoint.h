#pragma once
#include "physics/dynamics/joints/PhysDistanceJointDef.h"
#include "physics/dynamics/joints/PhysJoint.h"

namespace physics::dynamics::joints {

class PhysDistanceJoint : public PhysJoint {
public:
    double m_length = 0;
    double m_mass = 0;
    double m_impulse = 0;
    double m_bias = 0;
    double m_gamma = 0;
    double m_dampingRatio = 0;
    double m_frequencyHz = 0;
    common::math::PhysVec2 m_u;
    common::math::PhysVec2 m_localAnchor2;
    common::math::PhysVec2 m_localAnchor1;

    explicit PhysDistanceJoint(const PhysDistanceJointDef& def);

    void initVelocityConstraints(const PhysTimeStep& step) override;
    void solveVelocityConstraints(const PhysTimeStep& step) override;
    bool solvePositionConstraints(double baumgarte) override;
    common::math::PhysVec2 getAnchorA() const override;
    common::math::PhysVec2 getAnchorB() const override;
    common::math::PhysVec2 getReactionForce(double inv_dt) const override;
    double getReactionTorque(double) const override { return 0; }

    void setDampingRatio(double ratio) { m_dampingRatio = ratio; }
    double getDampingRatio() const { return m_dampingRatio; }
    void setFrequency(double hz) { m_frequencyHz = hz; }
    double getFrequency() const { return m_frequencyHz; }
    void setLength(double length) { m_length = length; }
    double getLength() const { return m_length; }
};

}  // namespace physics::dynamics::joints
