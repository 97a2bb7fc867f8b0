#pragma once
#include <vector>

#include "physics/dynamics/PhysTimeStep.h"
#include "physics/dynamics/contacts/PhysContactConstraint.h"
#include "physics/dynamics/contacts/PhysSolverPosition.h"
#include "physics/dynamics/contacts/PhysVelocityConstraint.h"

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
    // Position and velocity halves of each touching contact, at the same
    // index, in the order the iterations visit them: by depth, the length of
    // the longest chain of earlier contacts (in island order) linked by
    // shared bodies, then by island order. Each body still meets its
    // constraints in island order, so the results are island order's to the
    // bit, but neighbours in this order share no body and the processor
    // overlaps their chains of dependent updates.
    std::vector<PhysContactConstraint> m_constraints;
    std::vector<PhysVelocityConstraint> m_velocityConstraints;

    // The island's bodies' velocities, indexed by their island index; the
    // velocity iterations work on this compact copy.
    std::vector<PhysSolverVelocity> m_velocities;
    // Their places, likewise, for the position passes.
    std::vector<PhysSolverPosition> m_positions;

    // Builds the constraints of the island's touching contacts between its
    // bodyCount bodies, and the order to solve them in. With applyWarmStart
    // the impulses carried over from the last step are applied to the
    // velocity table at once (which must be loaded), or cleared when the
    // step has warm starting off; without it they stay as they are.
    void initialize(const PhysTimeStep& step, PhysContact* const* contacts, int contactCount, int bodyCount,
                    bool applyWarmStart);
    // Copy the bodies' velocities into the table and back.
    void loadVelocities(PhysBody* const* bodies, int bodyCount);
    void storeVelocities(PhysBody* const* bodies, int bodyCount) const;
    // The velocity constraint of the island's contact i.
    const PhysVelocityConstraint& velocityConstraintOf(int contact) const {
        return m_velocityConstraints[m_slot[contact]];
    }
    // One velocity iteration; with storeImpulses it also does what
    // finalizeVelocityConstraints does, on the constraints it has in hand.
    void solveVelocityConstraints(bool storeImpulses = false);
    // Hands the solved impulses to the manifolds, for the next step's warm start.
    void finalizeVelocityConstraints();
    // Copy the bodies' places into the table and back; storing also sets
    // the transforms of the bodies that move.
    void loadPositions(PhysBody* const* bodies, int bodyCount);
    void storePositions(PhysBody* const* bodies, int bodyCount) const;
    // One position pass over the table; true when the deepest overlap is small enough.
    bool solvePositionConstraints(double baumgarte);

private:
    inline void warmStart(const PhysTimeStep& step, PhysVelocityConstraint& c, double invMassA, double invIA,
                          double invMassB, double invIB);
    static void storeImpulsesOf(const PhysVelocityConstraint& c);
    // Sets m_slot: a counting sort of the contacts by depth.
    void schedule(PhysContact* const* contacts, int count, int bodyCount);

    // Where each contact's constraints sit, by island order.
    std::vector<int> m_slot;
    // Scratch of schedule: each body's depth so far, and the counts, then
    // the next places, per depth.
    std::vector<int> m_bodyDepth;
    std::vector<int> m_depthStart;
};

}  // namespace physics::dynamics::contacts
