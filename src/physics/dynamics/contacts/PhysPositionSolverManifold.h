#pragma once
#include "physics/common/PhysSettings.h"
#include "physics/common/math/PhysVec2.h"

namespace physics::dynamics::contacts {

class PhysContactConstraint;
struct PhysSolverPosition;

// World normal, points and separations of one constraint at the bodies'
// current places a and b, for the position pass.
class PhysPositionSolverManifold {
public:
    double m_separations[common::PhysSettings::phys_maxManifoldPoints] = {};
    common::math::PhysVec2 m_points[common::PhysSettings::phys_maxManifoldPoints];
    common::math::PhysVec2 m_normal;

    // Asserts that the constraint has points.
    void initialize(const PhysContactConstraint& cc, const PhysSolverPosition& a, const PhysSolverPosition& b);
};

}  // namespace physics::dynamics::contacts
