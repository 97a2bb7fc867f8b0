#pragma once
#include <vector>

#include "physics/common/math/PhysVec2.h"
#include "physics/dynamics/PhysContactImpulse.h"
#include "physics/dynamics/PhysTimeStep.h"

namespace physics::dynamics {

class PhysBody;
class PhysContactListener;
namespace contacts {
class PhysContact;
class PhysContactSolver;
}  // namespace contacts
namespace joints {
class PhysJoint;
}

// The bodies, touching contacts and joints that are solved together in one
// step. The world reuses one island; its arrays only grow.
class PhysIsland {
public:
    int m_jointCapacity = 0;
    int m_contactCapacity = 0;
    int m_bodyCapacity = 0;
    int m_contactCount = 0;
    int m_jointCount = 0;
    int m_bodyCount = 0;
    std::vector<joints::PhysJoint*> m_joints;
    std::vector<contacts::PhysContact*> m_contacts;
    std::vector<PhysBody*> m_bodies;
    contacts::PhysContactSolver* m_contactSolver = nullptr;
    PhysContactListener* m_listener = nullptr;

    void initialize(int bodyCapacity, int contactCapacity, int jointCapacity, PhysContactListener* listener,
                    contacts::PhysContactSolver* contactSolver);
    void clear() { m_bodyCount = m_contactCount = m_jointCount = 0; }
    void addBody(PhysBody* body);
    void addContact(contacts::PhysContact* contact);
    void addJoint(joints::PhysJoint* joint);
    void solve(const PhysTimeStep& step, const common::math::PhysVec2& gravity, bool allowSleep);
    void solveTOI(const PhysTimeStep& subStep);
    // Hands each contact's solved impulses to the listener.
    void report();

private:
    void integratePositions(const PhysTimeStep& step);
    void solveJointVelocities(const PhysTimeStep& step);
    // Up to `iterations` position passes; the joints always use the step's Baumgarte factor.
    void correctPositions(int iterations, double contactBaumgarte);
    static PhysContactImpulse s_impulse;
};

}  // namespace physics::dynamics
