#pragma once
#include <vector>

#include "physics/dynamics/PhysTimeStep.h"
#include "physics/dynamics/contacts/PhysContactConstraint.h"

namespace physics::dynamics::contacts {

class PhysContact;

// Sequential impulses over the touching contacts of one island: friction and
// non-penetration per point, a block solver for two-point manifolds, warm
// starting and restitution, and a position pass. Constraints are reused.
class PhysContactSolver {
public:
    int m_constraintCount = 0;
    std::vector<PhysContactConstraint> m_constraints;

    void initialize(const PhysTimeStep& step, PhysContact* const* contacts, int contactCount);
    void initVelocityConstraints(const PhysTimeStep& step);
    void solveVelocityConstraints();
    void finalizeVelocityConstraints();
    // True when the deepest overlap is small enough.
    bool solvePositionConstraints(double baumgarte);
};

}  // namespace physics::dynamics::contacts
