/*
 * Solves one island of bodies, contacts and joints. solve applies forces, gravity and damping,
 * runs the contact and joint velocity iterations, integrates, corrects positions, reports impulses
 * and may put the whole island to sleep. solveTOI does the same for a sub-step but without forces,
 * damping or sleep. The contact solver keeps its own velocities and positions, so every hand-over
 * to the joints, which work on the bodies, is bracketed by store (solver to bodies) and load
 * (bodies to solver). initialize resets the counts before bodies, contacts and joints are added,
 * and the arrays are reused from step to step.
 */
#include "physics/dynamics/PhysIsland.h"

#include <cmath>

#include "physics/common/PhysSettings.h"
#include "physics/common/math/PhysMath.h"
#include "physics/dynamics/PhysBody.h"
#include "physics/dynamics/PhysContactListener.h"
#include "physics/dynamics/contacts/PhysContactSolver.h"
#include "physics/dynamics/joints/PhysJoint.h"

namespace physics::dynamics {

using common::PhysSettings;
using common::math::PhysMath;
using common::math::PhysVec2;

// Shared by every island and every call; its vectors only grow, and for each contact only the
// first pointCount entries are written.
PhysContactImpulse PhysIsland::s_impulse;

namespace {
template <class T>
void addTo(std::vector<T*>& items, int& count, T* item) {
    if (count < static_cast<int>(items.size())) {
        items[count] = item;
    } else {
        items.push_back(item);
    }
    ++count;
}

template <class T>
void growTo(std::vector<T*>& items, int capacity) {
    // Only grows, and new slots are null until addTo fills them.
    if (static_cast<int>(items.size()) < capacity) items.resize(capacity, nullptr);
}
}  // namespace

void PhysIsland::initialize(int bodyCapacity, int contactCapacity, int jointCapacity, PhysContactListener* listener,
                            contacts::PhysContactSolver* contactSolver) {
    m_bodyCapacity = bodyCapacity;
    m_contactCapacity = contactCapacity;
    m_jointCapacity = jointCapacity;
    // Counts are reset here; the capacities are recorded, but addTo appends past them if more
    // items arrive.
    clear();
    m_listener = listener;
    m_contactSolver = contactSolver;
    growTo(m_bodies, bodyCapacity);
    growTo(m_contacts, contactCapacity);
    growTo(m_joints, jointCapacity);
}

void PhysIsland::addBody(PhysBody* body) {
    // Set before adding, so the index equals the body's position in m_bodies.
    body->m_islandIndex = m_bodyCount;
    addTo(m_bodies, m_bodyCount, body);
}

void PhysIsland::addContact(contacts::PhysContact* contact) { addTo(m_contacts, m_contactCount, contact); }

void PhysIsland::addJoint(joints::PhysJoint* joint) { addTo(m_joints, m_jointCount, joint); }

void PhysIsland::integratePositions(const PhysTimeStep& step) {
    const double dt = step.dt;
    for (int i = 0; i < m_bodyCount; ++i) {
        PhysBody* b = m_bodies[i];
        // Static bodies never move, while kinematic and dynamic ones are integrated.
        if (b->getType() == PhysBody::phys_staticBody) continue;
        PhysVec2& v = b->m_linearVelocity;
        const double tx = v.x * dt;
        const double ty = v.y * dt;
        // Caps the move per step: if dt·|v| exceeds phys_maxTranslation, v is scaled to length
        // maxTranslation·inv_dt, which moves the body exactly maxTranslation when inv_dt is 1/dt.
        if (tx * tx + ty * ty > PhysSettings::phys_maxTranslationSquared) {
            v.normalize();
            v.x *= step.inv_dt * PhysSettings::phys_maxTranslation;
            v.y *= step.inv_dt * PhysSettings::phys_maxTranslation;
        }
        const double rotation = dt * b->m_angularVelocity;
        if (rotation * rotation > PhysSettings::phys_maxRotationSquared) {
            // Keeps the sign of the angular velocity and caps its size at maxRotation·inv_dt.
            b->m_angularVelocity = b->m_angularVelocity < 0 ? -step.inv_dt * PhysSettings::phys_maxRotation
                                                            : step.inv_dt * PhysSettings::phys_maxRotation;
        }
        // The old pose becomes the start of the sweep before it advances, so the sweep spans this
        // step.
        b->m_sweep.c0.setV(b->m_sweep.c);
        b->m_sweep.a0 = b->m_sweep.a;
        b->m_sweep.c.x += dt * v.x;
        b->m_sweep.c.y += dt * v.y;
        b->m_sweep.a += dt * b->m_angularVelocity;
        b->synchronizeTransform();
    }
}

void PhysIsland::solveJointVelocities(const PhysTimeStep& step) {
    // With no joints, the velocity copies are skipped.
    if (m_jointCount == 0) return;
    // Joints work on the bodies: hand them the contact solver's current velocities and take theirs back.
    m_contactSolver->storeVelocities(m_bodies.data(), m_bodyCount);
    for (int j = 0; j < m_jointCount; ++j) m_joints[j]->solveVelocityConstraints(step);
    m_contactSolver->loadVelocities(m_bodies.data(), m_bodyCount);
}

void PhysIsland::correctPositions(int iterations, double contactBaumgarte) {
    m_contactSolver->loadPositions(m_bodies.data(), m_bodyCount);
    for (int it = 0; it < iterations; ++it) {
        const bool contactsOkay = m_contactSolver->solvePositionConstraints(contactBaumgarte);
        // Every joint is corrected, also after one has failed. Joints work on
        // the bodies: hand them the table's places and take theirs back.
        bool jointsOkay = true;
        // Joints correct positions on the bodies, so the solver's positions go out first and come
        // back afterwards.
        if (m_jointCount > 0) {
            m_contactSolver->storePositions(m_bodies.data(), m_bodyCount);
            for (int j = 0; j < m_jointCount; ++j) {
                const bool okay = m_joints[j]->solvePositionConstraints(PhysSettings::phys_contactBaumgarte);
                jointsOkay = jointsOkay && okay;
            }
            m_contactSolver->loadPositions(m_bodies.data(), m_bodyCount);
        }
        // Stops early once contacts and joints both pass; otherwise every iteration runs.
        if (contactsOkay && jointsOkay) break;
    }
    // The bodies get the solver's final positions.
    m_contactSolver->storePositions(m_bodies.data(), m_bodyCount);
}

void PhysIsland::solve(const PhysTimeStep& step, const PhysVec2& gravity, bool allowSleep) {
    const double dt = step.dt;
    for (int i = 0; i < m_bodyCount; ++i) {
        PhysBody* b = m_bodies[i];
        // Only dynamic bodies take forces, gravity and damping.
        if (b->getType() != PhysBody::phys_dynamicBody) continue;
        PhysVec2& v = b->m_linearVelocity;
        // A body that ignores gravity still gets its own applied force.
        if (b->isIgnoringGravity()) {
            v.x += dt * (b->m_invMass * b->m_force.x);
            v.y += dt * (b->m_invMass * b->m_force.y);
        } else {
            v.x += dt * (b->m_invMass * b->m_force.x + gravity.x);
            v.y += dt * (b->m_invMass * b->m_force.y + gravity.y);
        }
        b->m_angularVelocity += b->m_invI * dt * b->m_torque;
        // The damping factor 1 − dt·damping is clamped to [0, 1]. For example, dt 0.1 with damping
        // 2 gives 0.8, and damping above 1/dt gives 0, which stops the body rather than reversing
        // it.
        const double linear = PhysMath::clamp(1.0 - dt * b->m_linearDamping, 0.0, 1.0);
        v.x *= linear;
        v.y *= linear;
        b->m_angularVelocity *= PhysMath::clamp(1.0 - dt * b->m_angularDamping, 0.0, 1.0);
    }

    // The solver takes the velocities just changed by forces before it initializes its
    // constraints.
    m_contactSolver->loadVelocities(m_bodies.data(), m_bodyCount);
    m_contactSolver->initialize(step, m_contacts.data(), m_contactCount, m_bodies.data(), m_bodyCount, true);
    if (m_jointCount > 0) {
        // Joints warm start on the bodies, after the contacts.
        m_contactSolver->storeVelocities(m_bodies.data(), m_bodyCount);
        for (int i = 0; i < m_jointCount; ++i) m_joints[i]->initVelocityConstraints(step);
        m_contactSolver->loadVelocities(m_bodies.data(), m_bodyCount);
    }
    for (int it = 0; it < step.velocityIterations; ++it) {
        solveJointVelocities(step);
        // The last iteration also hands the contacts' impulses to their manifolds.
        m_contactSolver->solveVelocityConstraints(it + 1 == step.velocityIterations);
    }
    // With no velocity iterations, the last-iteration hand-over never happens, so it is done here
    // instead.
    if (step.velocityIterations <= 0) m_contactSolver->finalizeVelocityConstraints();
    // Integration reads the bodies' own velocities, so they are written back first.
    m_contactSolver->storeVelocities(m_bodies.data(), m_bodyCount);
    // Joints finalize only after the bodies hold the final velocities.
    for (int i = 0; i < m_jointCount; ++i) m_joints[i]->finalizeVelocityConstraints();

    integratePositions(step);

    correctPositions(step.positionIterations, PhysSettings::phys_contactBaumgarte);

    report();

    if (!allowSleep) return;
    double minSleepTime = PhysMath::MAX_VALUE;
    const double linTolSqr = PhysSettings::phys_linearSleepTolerance * PhysSettings::phys_linearSleepTolerance;
    const double angTolSqr = PhysSettings::phys_angularSleepTolerance * PhysSettings::phys_angularSleepTolerance;
    for (int i = 0; i < m_bodyCount; ++i) {
        PhysBody* b = m_bodies[i];
        if (b->getType() == PhysBody::phys_staticBody) continue;
        const PhysVec2& v = b->m_linearVelocity;
        // A body that may not sleep, or that moves faster than a tolerance, resets its own timer
        // and zeroes minSleepTime, which keeps the whole island awake.
        if ((b->m_flags & PhysBody::e_allowSleepFlag) == 0 ||
            b->m_angularVelocity * b->m_angularVelocity > angTolSqr || v.x * v.x + v.y * v.y > linTolSqr) {
            b->m_sleepTime = 0;
            minSleepTime = 0;
        } else {
            b->m_sleepTime += dt;
            minSleepTime = PhysMath::min(minSleepTime, b->m_sleepTime);
        }
    }
    // The island sleeps as one, only once its least-rested non-static body has rested
    // phys_timeToSleep. If every body is static, minSleepTime stays MAX_VALUE and they are all put
    // to sleep.
    if (minSleepTime >= PhysSettings::phys_timeToSleep) {
        for (int i = 0; i < m_bodyCount; ++i) m_bodies[i]->setAwake(false);
    }
}

void PhysIsland::solveTOI(const PhysTimeStep& subStep) {
    // A sub-step applies no forces or damping; joints initialize on the bodies' velocities before
    // the solver loads them.
    m_contactSolver->initialize(subStep, m_contacts.data(), m_contactCount, m_bodies.data(), m_bodyCount, false);
    for (int i = 0; i < m_jointCount; ++i) m_joints[i]->initVelocityConstraints(subStep);
    m_contactSolver->loadVelocities(m_bodies.data(), m_bodyCount);
    for (int it = 0; it < subStep.velocityIterations; ++it) {
        // Here contacts are solved before joints in each iteration, the reverse of solve.
        m_contactSolver->solveVelocityConstraints();
        solveJointVelocities(subStep);
    }
    m_contactSolver->storeVelocities(m_bodies.data(), m_bodyCount);
    integratePositions(subStep);
    // Only the contact position pass uses this factor; correctPositions still gives the joints the
    // step's Baumgarte value.
    const double toiBaumgarte = 0.75;
    correctPositions(subStep.positionIterations, toiBaumgarte);
    report();
}

void PhysIsland::report() {
    // The default listener takes no interest in the impulses.
    if (!m_listener || m_listener == &PhysContactListener::phys_defaultListener) return;
    for (int i = 0; i < m_contactCount; ++i) {
        const int pointCount = m_contactSolver->pointCountOf(i);
        for (int j = 0; j < pointCount; ++j) {
            // The buffer grows to fit the largest point count seen so far.
            if (static_cast<int>(s_impulse.normalImpulses.size()) <= j) {
                s_impulse.normalImpulses.resize(j + 1);
                s_impulse.tangentImpulses.resize(j + 1);
            }
            s_impulse.normalImpulses[j] = m_contactSolver->normalImpulseOf(i, j);
            s_impulse.tangentImpulses[j] = m_contactSolver->tangentImpulseOf(i, j);
        }
        m_listener->postSolve(m_contacts[i], s_impulse);
    }
}

}  // namespace physics::dynamics
