/*
 * Models one rigid body of the world: its flags, transform m_xf, sweep, velocities, accumulated
 * force and torque, mass, and the heads of its linked lists of fixtures, contact edges and joint
 * edges. Adding or removing a fixture updates the world's broad phase and recomputes mass through
 * resetMassData. resetMassData ends in moveCenter, which shifts the centre of mass and corrects
 * the velocity. synchronizeTransform rebuilds m_xf from the sweep end, and synchronizeFixtures
 * moves each proxy from the sweep start to m_xf. Several mutators do nothing while the world is
 * locked.
 */
#include "physics/dynamics/PhysBody.h"

#include <cmath>

#include "physics/common/math/PhysMath.h"
#include "physics/dynamics/PhysFixture.h"
#include "physics/dynamics/PhysWorld.h"
#include "physics/dynamics/contacts/PhysContact.h"
#include "physics/dynamics/joints/PhysJoint.h"

namespace physics::dynamics {

using common::math::PhysMat22;
using common::math::PhysMath;
using common::math::PhysVec2;

// Since localCenter is zero, c equals def.position, and t0 = 1 puts the sweep start at the end of
// the step. Dynamic bodies start with unit mass until fixtures with density replace it.
PhysBody::PhysBody(const PhysBodyDef& def, PhysWorld* world) {
    if (def.bullet) m_flags |= e_bulletFlag;
    if (def.fixedRotation) m_flags |= e_fixedRotationFlag;
    if (def.allowSleep) m_flags |= e_allowSleepFlag;
    if (def.awake) m_flags |= e_awakeFlag;
    if (def.active) m_flags |= e_activeFlag;
    if (def.ignoreGravity) m_flags |= e_ignoreGravityFlag;
    m_world = world;
    m_xf.position.setV(def.position);
    m_xf.R.set(def.angle);
    m_sweep.localCenter.setZero();
    m_sweep.t0 = 1.0;
    m_sweep.a = m_sweep.a0 = def.angle;
    m_sweep.c = PhysMath::mulX(m_xf, m_sweep.localCenter);
    m_sweep.c0.setV(m_sweep.c);
    m_linearVelocity.setV(def.linearVelocity);
    m_angularVelocity = def.angularVelocity;
    m_linearDamping = def.linearDamping;
    m_angularDamping = def.angularDamping;
    m_type = def.type;
    m_mass = m_invMass = m_type == phys_dynamicBody ? 1.0 : 0.0;
    m_inertiaScale = def.inertiaScale;
    m_userData = def.userData;
    groupID = def.groupID;
}

// Forbidding sleep also wakes the body, so it cannot stay asleep once sleep is disallowed.
void PhysBody::setSleepingAllowed(bool flag) {
    if (flag) {
        m_flags |= e_allowSleepFlag;
    } else {
        m_flags &= ~e_allowSleepFlag;
        setAwake(true);
    }
}

// The sleep timer restarts either way. Putting the body to sleep also zeroes its velocities and
// the force and torque gathered for the next step.
void PhysBody::setAwake(bool flag) {
    m_sleepTime = 0;
    if (flag) {
        m_flags |= e_awakeFlag;
        return;
    }
    m_flags &= ~e_awakeFlag;
    m_linearVelocity.setZero();
    m_angularVelocity = 0;
    m_force.setZero();
    m_torque = 0;
}

void PhysBody::setActive(bool flag) {
    // Asking for the current state does nothing, so proxies are never created or destroyed twice.
    if (flag == isActive()) return;
    collision::IBroadPhase& broadPhase = *m_world->m_contactManager.m_broadPhase;
    if (flag) {
        m_flags |= e_activeFlag;
        // Proxies are created at the current transform m_xf.
        for (PhysFixture* f = m_fixtureList; f; f = f->m_next) f->createProxy(broadPhase, m_xf);
        return;
    }
    m_flags &= ~e_activeFlag;
    for (PhysFixture* f = m_fixtureList; f; f = f->m_next) f->destroyProxy(broadPhase);
    contacts::PhysContactEdge* edge = m_contactList;
    // Each next edge is read before its contact is destroyed, so the walk never uses the edge
    // afterwards. Every contact of the body is destroyed, and the list head is then cleared.
    while (edge) {
        contacts::PhysContactEdge* next = edge->next;
        m_world->m_contactManager.destroy(edge->contact);
        edge = next;
    }
    m_contactList = nullptr;
}

void PhysBody::setFixedRotation(bool flag) {
    setFlag(e_fixedRotationFlag, flag);
    // Recomputing mass turns the inertia off or back on according to the new flag.
    resetMassData();
}

void PhysBody::setType(int type) {
    if (m_type == type) return;
    m_type = type;
    // Mass is recomputed first, so a body turned static or kinematic ends with zero mass and
    // inertia.
    resetMassData();
    if (m_type == phys_staticBody) {
        m_linearVelocity.setZero();
        m_angularVelocity = 0;
    }
    setAwake(true);
    m_force.setZero();
    m_torque = 0;
    // Each contact is flagged because shouldCollide depends on the types of both bodies.
    for (auto* edge = m_contactList; edge; edge = edge->next) edge->contact->flagForFiltering();
}

void PhysBody::setBounciness(double value) {
    // Only fixtures currently in the list are changed.
    for (PhysFixture* f = m_fixtureList; f; f = f->m_next) f->m_restitution = value;
}

void PhysBody::setFriction(double value) {
    for (PhysFixture* f = m_fixtureList; f; f = f->m_next) f->m_friction = value;
}

PhysBodyDef PhysBody::getDefinition() const {
    // active, ignoreGravity, inertiaScale and groupID are not copied and keep PhysBodyDef's
    // defaults. split builds its second body from this definition.
    PhysBodyDef def;
    def.type = m_type;
    def.allowSleep = isSleepingAllowed();
    def.fixedRotation = isFixedRotation();
    def.bullet = isBullet();
    def.awake = isAwake();
    def.angle = getAngle();
    def.angularDamping = m_angularDamping;
    def.angularVelocity = m_angularVelocity;
    def.linearDamping = m_linearDamping;
    def.linearVelocity.setV(m_linearVelocity);
    def.position.setV(m_xf.position);
    def.userData = m_userData;
    return def;
}

bool PhysBody::worldLocked() const { return m_world->isLocked(); }

// ---- Fixtures and mass ----

PhysFixture* PhysBody::createFixture(const PhysFixtureDef& def) {
    // Returns null while the world is locked or when def has no shape.
    if (worldLocked() || !def.shape) return nullptr;
    PhysFixture* fixture = m_world->allocateFixture();
    fixture->create(this, m_xf, def);
    if (isActive()) fixture->createProxy(*m_world->m_contactManager.m_broadPhase, m_xf);
    // New fixtures go to the front of the list.
    fixture->m_next = m_fixtureList;
    m_fixtureList = fixture;
    ++m_fixtureCount;
    fixture->m_body = this;
    // Mass is recomputed only for a fixture with density, since resetMassData skips zero-density
    // fixtures anyway.
    if (fixture->m_density > 0) resetMassData();
    m_world->m_flags |= PhysWorld::e_newFixture;
    return fixture;
}

PhysFixture* PhysBody::createFixture2(const collision::shapes::PhysShape& shape, double density) {
    PhysFixtureDef def;
    // Only shape and density are set; every other field keeps PhysFixtureDef's defaults.
    def.shape = shape.copy();
    def.density = density;
    return createFixture(def);
}

void PhysBody::DestroyFixture(PhysFixture* fixture) {
    // The call does nothing while the world is locked, for null, and for a fixture owned by
    // another body.
    if (worldLocked() || !fixture || fixture->m_body != this) return;
    PhysFixture* prev = nullptr;
    for (PhysFixture* f = m_fixtureList; f; prev = f, f = f->m_next) {
        if (f != fixture) continue;
        if (prev) {
            prev->m_next = f->m_next;
        } else {
            m_fixtureList = f->m_next;
        }
        break;
    }
    contacts::PhysContactEdge* edge = m_contactList;
    // The edge is advanced before destroy, so the walk never uses an edge whose contact was just
    // removed. Only contacts involving this fixture are destroyed.
    while (edge) {
        contacts::PhysContact* c = edge->contact;
        edge = edge->next;
        if (c->getFixtureA() == fixture || c->getFixtureB() == fixture) m_world->m_contactManager.destroy(c);
    }
    // The fixture has a proxy only while the body is active, as in createFixture and setActive.
    if (isActive()) fixture->destroyProxy(*m_world->m_contactManager.m_broadPhase);
    fixture->destroy();
    fixture->m_body = nullptr;
    fixture->m_next = nullptr;
    m_world->releaseFixture(fixture);
    --m_fixtureCount;
    // Mass is recomputed last, once the fixture is out of the list.
    resetMassData();
}

void PhysBody::moveCenter(const PhysVec2& center) {
    // The old centre is copied before the sweep is overwritten.
    const PhysVec2 oldCenter = m_sweep.c;
    m_sweep.localCenter.setV(center);
    // Both c0 and c are set to the new centre, so a sweep in progress collapses to a single point.
    m_sweep.c0 = PhysMath::mulX(m_xf, m_sweep.localCenter);
    m_sweep.c.setV(m_sweep.c0);
    // The new centre's velocity is v + w × (c_new - c_old). Example: w = 2 and a centre shift of
    // (1, 0) leave x unchanged and add 2 to y.
    m_linearVelocity.x += m_angularVelocity * -(m_sweep.c.y - oldCenter.y);
    m_linearVelocity.y += m_angularVelocity * (m_sweep.c.x - oldCenter.x);
}

void PhysBody::resetMassData() {
    m_mass = m_invMass = m_I = m_invI = 0;
    m_sweep.localCenter.setZero();
    // Static and kinematic bodies keep zero mass and inertia. They return before moveCenter, so
    // their sweep centre is not moved here.
    if (m_type == phys_staticBody || m_type == phys_kinematicBody) return;

    PhysVec2 center;
    for (PhysFixture* f = m_fixtureList; f; f = f->m_next) {
        if (f->m_density == 0) continue;
        const collision::shapes::PhysMassData md = f->getMassData();
        m_mass += md.mass;
        // center sums the mass-weighted fixture centres and is divided by the total mass below.
        center.x += md.center.x * md.mass;
        center.y += md.center.y * md.mass;
        m_I += md.I;
    }
    if (m_mass > 0) {
        m_invMass = 1.0 / m_mass;
        center.x *= m_invMass;
        center.y *= m_invMass;
    } else {
        // A dynamic body with no massive fixture gets unit mass so that it can still move.
        m_mass = 1;
        m_invMass = 1;
    }
    if (m_I > 0 && !isFixedRotation()) {
        // Parallel-axis shift from the body origin to the centre of mass: I - m·|c|². Example: I =
        // 5, m = 2 and c = (1, 0) give 3, which is then scaled by m_inertiaScale.
        m_I -= m_mass * (center.x * center.x + center.y * center.y);
        m_I *= m_inertiaScale;
        common::PhysSettings::physAssert(m_I > 0);
        m_invI = 1.0 / m_I;
    } else {
        // With fixed rotation or no inertia, m_invI is 0, so torques and angular impulses change
        // nothing.
        m_I = 0;
        m_invI = 0;
    }
    moveCenter(center);
}

void PhysBody::setMassData(const collision::shapes::PhysMassData& massData) {
    common::PhysSettings::physAssert(!worldLocked());
    // Only dynamic bodies accept mass data.
    if (m_type != phys_dynamicBody) return;
    m_invMass = m_I = m_invI = 0;
    m_mass = massData.mass;
    // A nonpositive mass becomes 1, so the inverse stays finite.
    if (m_mass <= 0) m_mass = 1;
    m_invMass = 1.0 / m_mass;
    if (massData.I > 0 && !isFixedRotation()) {
        // massData.I is shifted from the origin to the centre as in resetMassData, but
        // m_inertiaScale is not applied here.
        m_I = massData.I - m_mass * (massData.center.x * massData.center.x + massData.center.y * massData.center.y);
        m_invI = 1.0 / m_I;
    }
    moveCenter(massData.center);
}

void PhysBody::getMassData(collision::shapes::PhysMassData& massData) const {
    // m_I is reported about the centre of mass, after the shift.
    massData.mass = m_mass;
    massData.I = m_I;
    massData.center.setV(m_sweep.localCenter);
}

void PhysBody::merge(PhysBody* other) {
    // Each fixture of other moves to the front of this body's list and is reassigned to it; other
    // ends with an empty list.
    PhysFixture* f = other->m_fixtureList;
    while (f) {
        PhysFixture* next = f->m_next;
        --other->m_fixtureCount;
        f->m_next = m_fixtureList;
        m_fixtureList = f;
        ++m_fixtureCount;
        f->m_body = this;
        f = next;
    }
    other->m_fixtureList = nullptr;
    // Mass and proxies are refreshed for this body only.
    resetMassData();
    synchronizeFixtures();
}

PhysBody* PhysBody::split(common::PhysCallback<bool(PhysFixture*)> callback) {
    // Velocity and centre are captured before any fixture moves, because resetMassData then shifts
    // both bodies' centres.
    const PhysVec2 v = m_linearVelocity;
    const double w = m_angularVelocity;
    const PhysVec2 center = m_sweep.c;
    // Returns null when the world does not create the second body.
    PhysBody* body2 = m_world->createBody(getDefinition());
    if (!body2) return nullptr;
    PhysFixture* prev = nullptr;
    PhysFixture* f = m_fixtureList;
    while (f) {
        // A fixture the callback accepts moves to the front of body2's list. prev stays put
        // because the removed fixture no longer follows it. A null callback moves nothing.
        if (callback && callback(f)) {
            PhysFixture* next = f->m_next;
            if (prev) {
                prev->m_next = next;
            } else {
                m_fixtureList = next;
            }
            --m_fixtureCount;
            f->m_next = body2->m_fixtureList;
            body2->m_fixtureList = f;
            ++body2->m_fixtureCount;
            f->m_body = body2;
            f = next;
        } else {
            prev = f;
            f = f->m_next;
        }
    }
    resetMassData();
    body2->resetMassData();
    for (PhysBody* b : {this, body2}) {
        // Each body gets the velocity the old body had at its new centre: v + w × d. Example: w =
        // 1 and d = (0, 2) give (v.x - 2, v.y).
        const PhysVec2 d = PhysMath::subtractVV(b->m_sweep.c, center);
        b->setLinearVelocity(PhysVec2(v.x - w * d.y, v.y + w * d.x));
        b->setAngularVelocity(w);
    }
    synchronizeFixtures();
    body2->synchronizeFixtures();
    return body2;
}

double PhysBody::connectEdges(collision::shapes::PhysEdgeShape& s1, collision::shapes::PhysEdgeShape& s2,
                              double angle1) {
    const PhysVec2& d2 = s2.getDirectionVector();
    const double angle2 = std::atan2(d2.y, d2.x);
    // The core vertex is offset along s2's direction by the tangent of half the turn, minus s2's
    // normal. The sum is scaled by phys_toiSlop and anchored at s2's first vertex.
    const double coreOffset = std::tan((angle2 - angle1) * 0.5);
    PhysVec2 core = PhysMath::mulFV(coreOffset, d2);
    core.subtract(s2.getNormalVector());
    core.multiply(common::PhysSettings::phys_toiSlop);
    core.add(s2.getVertex1());
    // The corner direction is the normalized sum of the two edge directions, which bisects them.
    PhysVec2 cornerDir = PhysMath::addVV(s1.getDirectionVector(), d2);
    cornerDir.normalize();
    // The join counts as convex when s1's direction has a positive component along s2's normal.
    const bool convex = PhysMath::dot(s1.getDirectionVector(), s2.getNormalVector()) > 0;
    // Both edges receive the same core vertex, corner direction and convexity.
    s1.setNextEdge(&s2, core, cornerDir, convex);
    s2.setPrevEdge(&s1, core, cornerDir, convex);
    return angle2;
}

// ---- Motion, forces and transforms ----

void PhysBody::setLinearVelocity(const PhysVec2& v) {
    // Static bodies ignore the call; kinematic bodies accept it.
    if (m_type == phys_staticBody) return;
    m_linearVelocity.setV(v);
}

void PhysBody::setAngularVelocity(double w) {
    if (m_type == phys_staticBody) return;
    m_angularVelocity = w;
}

void PhysBody::setPositionAndAngle(const PhysVec2& position, double angle) {
    // Ignored while the world is locked. The sweep is collapsed to the new pose, and proxies are
    // moved with the same transform as start and end. New contacts are then looked for at once.
    if (worldLocked()) return;
    m_xf.R.set(angle);
    m_xf.position.setV(position);
    m_sweep.c = PhysMath::mulX(m_xf, m_sweep.localCenter);
    m_sweep.c0.setV(m_sweep.c);
    m_sweep.a0 = m_sweep.a = angle;
    collision::IBroadPhase& broadPhase = *m_world->m_contactManager.m_broadPhase;
    for (PhysFixture* f = m_fixtureList; f; f = f->m_next) f->synchronize(broadPhase, m_xf, m_xf);
    m_world->m_contactManager.findNewContacts();
}

void PhysBody::setPositionFast(const PhysVec2& position) {
    // Moves only the position; the angle, fixture proxies and contacts are not updated here.
    if (worldLocked()) return;
    m_xf.position.setV(position);
    m_sweep.c = PhysMath::mulX(m_xf, m_sweep.localCenter);
    m_sweep.c0.setV(m_sweep.c);
}

void PhysBody::applyForce(const PhysVec2& force, const PhysVec2& point) {
    if (m_type != phys_dynamicBody) return;
    if (!isAwake()) setAwake(true);
    m_force.add(force);
    // Torque is (point - centre) × force. Example: a point 1 to the right of the centre with force
    // (0, 3) adds 3.
    m_torque += (point.x - m_sweep.c.x) * force.y - (point.y - m_sweep.c.y) * force.x;
}

void PhysBody::applyTorque(double torque) {
    if (m_type != phys_dynamicBody) return;
    if (!isAwake()) setAwake(true);
    m_torque += torque;
}

void PhysBody::applyImpulse(const PhysVec2& impulse, const PhysVec2& point) {
    // An impulse changes velocity at once, scaled by the inverse mass and inverse inertia, instead
    // of accumulating as applyForce does.
    if (m_type != phys_dynamicBody) return;
    if (!isAwake()) setAwake(true);
    m_linearVelocity.x += m_invMass * impulse.x;
    m_linearVelocity.y += m_invMass * impulse.y;
    m_angularVelocity +=
        m_invI * ((point.x - m_sweep.c.x) * impulse.y - (point.y - m_sweep.c.y) * impulse.x);
}

PhysVec2 PhysBody::getWorldPoint(const PhysVec2& l) const { return PhysMath::mulX(m_xf, l); }

PhysVec2 PhysBody::getWorldVector(const PhysVec2& v) const { return PhysMath::mulMV(m_xf.R, v); }

PhysVec2 PhysBody::getLocalPoint(const PhysVec2& w) const { return PhysMath::mulXT(m_xf, w); }

PhysVec2 PhysBody::getLocalVector(const PhysVec2& v) const { return PhysMath::mulTMV(m_xf.R, v); }

PhysVec2 PhysBody::getLinearVelocityFromWorldPoint(const PhysVec2& w) const {
    // Computes v + w × (point - centre), so the angular part is perpendicular to the offset from
    // the centre of mass.
    return PhysVec2(m_linearVelocity.x - m_angularVelocity * (w.y - m_sweep.c.y),
                    m_linearVelocity.y + m_angularVelocity * (w.x - m_sweep.c.x));
}

PhysVec2 PhysBody::getLinearVelocityFromLocalPoint(const PhysVec2& l) const {
    return getLinearVelocityFromWorldPoint(getWorldPoint(l));
}

void PhysBody::synchronizeTransform() {
    m_xf.R.set(m_sweep.a);
    const PhysMat22& R = m_xf.R;
    const PhysVec2& lc = m_sweep.localCenter;
    // origin = centre - R·localCenter, the same placement PhysSweep::getTransform gives at alpha
    // 1.
    m_xf.position.set(m_sweep.c.x - (R.col1.x * lc.x + R.col2.x * lc.y),
                      m_sweep.c.y - (R.col1.y * lc.x + R.col2.y * lc.y));
}

void PhysBody::synchronizeFixtures() {
    // One static transform serves every body and every call; it is fully rewritten before each
    // use.
    static common::math::PhysTransform s_xf1;
    s_xf1.R.set(m_sweep.a0);
    const PhysVec2 rotated = PhysMath::mulMV(s_xf1.R, m_sweep.localCenter);
    s_xf1.position.set(m_sweep.c0.x - rotated.x, m_sweep.c0.y - rotated.y);
    collision::IBroadPhase& broadPhase = *m_world->m_contactManager.m_broadPhase;
    // Passing the sweep-start transform together with m_xf lets each proxy cover the motion over
    // the step.
    for (PhysFixture* f = m_fixtureList; f; f = f->m_next) f->synchronize(broadPhase, s_xf1, m_xf);
}

void PhysBody::advance(double t) {
    m_sweep.advance(t);
    // After the start moves to t, the end is reset to it, which leaves the body at fraction t with
    // no sweep remaining.
    m_sweep.c.setV(m_sweep.c0);
    m_sweep.a = m_sweep.a0;
    synchronizeTransform();
}

bool PhysBody::shouldCollide(const PhysBody* other) const {
    // Two non-dynamic bodies never collide; other must not be null.
    if (m_type != phys_dynamicBody && other->m_type != phys_dynamicBody) return false;
    for (const joints::PhysJointEdge* jn = m_jointList; jn; jn = jn->next) {
        // A joint linking the two bodies blocks collision unless its m_collideConnected is set.
        if (jn->other == other && !jn->joint->m_collideConnected) return false;
    }
    return true;
}

}  // namespace physics::dynamics
