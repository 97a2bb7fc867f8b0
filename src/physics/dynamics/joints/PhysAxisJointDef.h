#pragma once
#include "physics/common/math/PhysVec2.h"
#include "physics/dynamics/joints/PhysJointDef.h"

namespace physics::dynamics::joints {

// What the line and prismatic definitions share: bodyB's anchor slides along an
// axis fixed in bodyA, with optional translation limits and a motor.
class PhysAxisJointDef : public PhysJointDef {
public:
    double motorSpeed = 0;
    double maxMotorForce = 0;
    bool enableMotor = false;
    double upperTranslation = 0;
    double lowerTranslation = 0;
    bool enableLimit = false;
    common::math::PhysVec2 localAxisA{1, 0};
    common::math::PhysVec2 localAnchorB;
    common::math::PhysVec2 localAnchorA;

    // The axis is taken as given (callers pass a unit vector).
    void initialize(PhysBody* bA, PhysBody* bB, const common::math::PhysVec2& anchor,
                    const common::math::PhysVec2& axis);
};

}  // namespace physics::dynamics::joints
