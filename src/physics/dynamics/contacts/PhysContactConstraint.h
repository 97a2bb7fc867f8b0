#pragma once
#include "physics/common/PhysSettings.h"
#include "physics/common/math/PhysVec2.h"
#include "physics/dynamics/contacts/PhysContactConstraintPoint.h"

namespace physics::dynamics::contacts {

// The position constraint of one touching contact; its velocity constraint
// is the PhysVelocityConstraint at the same index.
class PhysContactConstraint {
public:
    int pointCount = 0;
    int type = 0;
    double radius = 0;
    // The bodies' places in the solver's position table.
    int indexA = 0, indexB = 0;
    // The bodies' shares of a position correction: mass × inverse mass and
    // mass × inverse inertia (0 for a body that does not move).
    double shareA = 0, shareIA = 0, shareB = 0, shareIB = 0;
    // The manifold's reference point, measured from the centre of mass of the
    // body that owns it (B for a face of B, else A), and its plane normal.
    common::math::PhysVec2 localPoint;
    common::math::PhysVec2 localPlaneNormal;
    PhysContactConstraintPoint points[common::PhysSettings::phys_maxManifoldPoints];
};

}  // namespace physics::dynamics::contacts
