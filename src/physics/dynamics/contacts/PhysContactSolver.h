#pragma once
#include <vector>

#include "physics/dynamics/PhysTimeStep.h"
#include "physics/dynamics/contacts/PhysContactConstraint.h"

namespace physics::dynamics {
class PhysBody;
}

namespace physics::dynamics::contacts {

class PhysContact;

// A body's velocities while the solver iterates: linear (vx, vy) and angular (w).
struct PhysSolverVelocity {
    double vx = 0, vy = 0, w = 0;
};

// Sequential impulses over the touching contacts of one island: friction and
// non-penetration per point, a block solver for two-point manifolds, warm
// starting and restitution, and a position pass. Constraints are reused.
class PhysContactSolver {
public:
    int m_constraintCount = 0;
    std::vector<PhysContactConstraint> m_constraints;

    // The island's bodies' velocities, indexed by their island index; the
    // velocity iterations work on this compact copy.
    std::vector<PhysSolverVelocity> m_velocities;

    void initialize(const PhysTimeStep& step, PhysContact* const* contacts, int contactCount);
    // Copy the bodies' velocities into the table and back.
    void loadVelocities(PhysBody* const* bodies, int bodyCount);
    void storeVelocities(PhysBody* const* bodies, int bodyCount) const;
    void initVelocityConstraints(const PhysTimeStep& step);
    void solveVelocityConstraints();
    void finalizeVelocityConstraints();
    // True when the deepest overlap is small enough.
    bool solvePositionConstraints(double baumgarte);
};

}  // namespace physics::dynamics::contacts
