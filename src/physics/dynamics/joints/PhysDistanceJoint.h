/*
 * Declares the distance joint, which holds two anchors m_length apart, either rigidly or as a
 * spring.
 */
#pragma once
#include "physics/dynamics/joints/PhysDistanceJointDef.h"
#include "physics/dynamics/joints/PhysAnchoredJoint.h"
#include "physics/dynamics/joints/PhysSpring.h"

namespace physics::dynamics::joints {

// Keeps the anchors at a length apart: rigidly, or as a spring when given a frequency.
class PhysDistanceJoint : public PhysAnchoredJoint, public PhysSpring {
public:
    double m_length = 0;
    // Effective mass along m_u, softened when the spring is active.
    double m_mass = 0;
    double m_impulse = 0;
    double m_bias = 0;
    // Unit anchor-to-anchor direction from the last solve, zero when the anchors nearly coincide;
    // the reaction force acts along it.
    common::math::PhysVec2 m_u;

    explicit PhysDistanceJoint(const PhysDistanceJointDef& def);

    void initVelocityConstraints(const PhysTimeStep& step) override;
    void solveVelocityConstraints(const PhysTimeStep& step) override;
    bool solvePositionConstraints(double baumgarte) override;
    common::math::PhysVec2 getReactionForce(double inv_dt) const override;
    double getReactionTorque(double) const override { return 0; }

    void setLength(double length) { m_length = length; }
    double getLength() const { return m_length; }
};

}  // namespace physics::dynamics::joints
