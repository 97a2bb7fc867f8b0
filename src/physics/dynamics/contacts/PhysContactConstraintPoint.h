#pragma once
#include "physics/common/math/PhysVec2.h"

namespace physics::dynamics::contacts {

// One point of a contact's position constraint: where it lies on the other
// shape, measured from that body's centre of mass in its frame, and the mass
// that corrects it.
class PhysContactConstraintPoint {
public:
    double equalizedMass = 0;
    common::math::PhysVec2 localPoint;
};

}  // namespace physics::dynamics::contacts
