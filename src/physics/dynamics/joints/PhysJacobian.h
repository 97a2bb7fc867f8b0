/*
 * Holds one constraint row as a linear and an angular coefficient for each of two bodies, filled
 * by set or cleared by setZero. compute takes the dot product of that row with two bodies' linear
 * and angular values, giving the row's scalar, such as the relative velocity along the constraint.
 */
#pragma once
#include "physics/common/math/PhysVec2.h"

namespace physics::dynamics::joints {

// One constraint row over two bodies: linear and angular parts of each side.
class PhysJacobian {
public:
    double angularB = 0;
    common::math::PhysVec2 linearB;
    double angularA = 0;
    common::math::PhysVec2 linearA;

    void setZero() {
        linearA.setZero();
        angularA = 0;
        linearB.setZero();
        angularB = 0;
    }
    void set(const common::math::PhysVec2& x1, double a1, const common::math::PhysVec2& x2, double a2) {
        linearA.setV(x1);
        angularA = a1;
        linearB.setV(x2);
        angularB = a2;
    }
    double compute(const common::math::PhysVec2& x1, double a1, const common::math::PhysVec2& x2, double a2) const {
        return (linearA.x * x1.x + linearA.y * x1.y) + angularA * a1 + (linearB.x * x2.x + linearB.y * x2.y) +
               angularB * a2;
    }
};

}  // namespace physics::dynamics::joints
