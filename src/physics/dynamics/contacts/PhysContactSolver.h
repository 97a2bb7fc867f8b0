#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "physics/common/math/PhysTransform.h"
#include "physics/common/math/PhysVec2.h"
#include "physics/dynamics/PhysTimeStep.h"
#include "physics/dynamics/contacts/PhysPositionPair.h"
#include "physics/dynamics/contacts/PhysSolverPosition.h"
#include "physics/dynamics/contacts/PhysVelocityPair.h"

namespace physics::dynamics {
class PhysBody;
}

namespace physics::dynamics::contacts {

class PhysContact;

// A body's velocities while the solver iterates: linear (vx, vy) and angular
// (w). Aligned so that (vx, vy) loads as one.
struct alignas(16) PhysSolverVelocity {
    double vx = 0, vy = 0, w = 0;
};

// Sequential impulses over the touching contacts of one island: friction and
// non-penetration per point, a block solver for two-point manifolds, warm
// starting and restitution, and a position pass. Constraints are reused.
class PhysContactSolver {
public:
    // The constraints sit in slots, in the order the iterations visit them:
    // by colour, then by kind (two-point manifolds, one-point faces, circles),
    // then by island order. A contact takes the first colour that none of the
    // contacts before it on its moving bodies has, so contacts of one colour
    // share no moving body and two neighbours solve side by side in one
    // PhysVelocityPair (slots 2p and 2p + 1); a group with an odd count
    // leaves one slot empty. Bodies that do not move keep their velocities
    // and places, so they never part contacts. When a body's colours run
    // out, its further contacts go to a last, shared colour, one contact a
    // pair, solved in turn.
    int m_slotCount = 0;
    // The velocity and position halves of the constraints, two slots a pair.
    std::vector<PhysVelocityPair> m_velocityPairs;
    std::vector<PhysPositionPair> m_positionPairs;

    // The island's bodies' velocities, indexed by their island index, and
    // one spare entry after them for the empty lanes; the velocity
    // iterations work on this compact copy.
    std::vector<PhysSolverVelocity> m_velocities;
    // Their places, likewise, for the position passes, with a spare entry.
    std::vector<PhysSolverPosition> m_positions;

    // Builds the constraints of the island's touching contacts between its
    // bodies, and the order to solve them in. With applyWarmStart
    // the impulses carried over from the last step are applied to the
    // velocity table at once (which must be loaded), or cleared when the
    // step has warm starting off; without it they stay as they are.
    void initialize(const PhysTimeStep& step, PhysContact* const* contacts, int contactCount,
                    PhysBody* const* bodies, int bodyCount, bool applyWarmStart);
    // Copy the bodies' velocities into the table and back.
    void loadVelocities(PhysBody* const* bodies, int bodyCount);
    void storeVelocities(PhysBody* const* bodies, int bodyCount) const;
    // The solved points of the island's contact i and their impulses.
    int pointCountOf(int contact) const { return pairOf(contact).pointCount[laneOf(contact)]; }
    double normalImpulseOf(int contact, int point) const {
        return pairOf(contact).points[point].normalImpulse.get(laneOf(contact));
    }
    double tangentImpulseOf(int contact, int point) const {
        return pairOf(contact).points[point].tangentImpulse.get(laneOf(contact));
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
    // What setting up the constraints reads of a body: copied once a step
    // in island order, so that the contacts, in no order of memory, do not
    // each fetch their bodies' scattered fields.
    struct SetUpBody {
        common::math::PhysTransform xf;
        common::math::PhysVec2 center, localCenter;
        common::math::PhysVec2 v;
        double w = 0;
        double mass = 0, invMass = 0, invI = 0;
    };
    // What setting up a contact's constraints reads of its fixtures, shapes
    // and bodies, gathered while scheduling walks the contacts in island
    // order, so that setting up, which goes slot by slot, follows no chain
    // of pointers.
    struct SetUpContact {
        collision::PhysManifold* manifold = nullptr;
        double friction = 0, restitution = 0;
        double radiusA = 0, radiusB = 0;
        // The bodies in the island.
        int indexA = 0, indexB = 0;
    };

    const PhysVelocityPair& pairOf(int contact) const { return m_velocityPairs[m_slot[contact] / 2]; }
    int laneOf(int contact) const { return m_slot[contact] % 2; }
    static void storeImpulsesOf(const PhysVelocityPair& pair);
    // Sets the slots of the contacts and the contacts of the slots, clearing
    // the empty ones: a counting sort of the contacts by colour and kind.
    void schedule(PhysContact* const* contacts, int count, int bodyCount);
    // Makes slot an empty lane of its pair, whose bodies are the spare entry.
    void clearSlot(int slot, int spareIndex);

    // Where each contact's constraints sit, and what it brings to them, by island order.
    std::vector<int> m_slot;
    std::vector<SetUpContact> m_setUpContacts;
    // The contact in each slot, -1 for an empty one.
    std::vector<int> m_slotContact;
    std::vector<SetUpBody> m_setUpBodies;
    // The colours: 63 that part contacts, then the shared one.
    static constexpr int kShareColor = 63;
    // The kinds of manifold, in solving order within a colour.
    enum Kind { e_twoPoints, e_onePointFace, e_circles, e_kindCount };
    // A group per colour and kind: kind + e_kindCount × colour.
    static constexpr int kGroups = e_kindCount * (kShareColor + 1);
    // Scratch of schedule: the colours each body's contacts have taken so
    // far; per group the count of its contacts and the next free slot.
    std::vector<std::uint64_t> m_bodyColors;
    std::array<int, kGroups> m_groupCount{};
    std::array<int, kGroups> m_groupNext{};
};

}  // namespace physics::dynamics::contacts
