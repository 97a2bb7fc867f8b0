/*
 * Keeps a table of joint makers indexed by type and builds joints through it. The base constructor
 * copies the shared fields from the definition.
 */
#include "physics/dynamics/joints/PhysJoint.h"

#include "physics/common/PhysSettings.h"
#include "physics/dynamics/PhysBody.h"
#include "physics/dynamics/joints/PhysJointKinds.h"

namespace physics::dynamics::joints {

namespace {
PhysJoint::Maker makers[PhysJoint::e_typeCount] = {};
}

PhysJoint::PhysJoint(const PhysJointDef& def)
    : m_userData(def.userData),
      m_collideConnected(def.collideConnected),
      m_bodyB(def.bodyB),
      m_bodyA(def.bodyA),
      m_type(def.type) {
    common::PhysSettings::physAssert(def.bodyA != def.bodyB);
}

void PhysJoint::registerKind(int type, Maker maker) {
    if (type < 0 || type >= e_typeCount) return;
    makers[type] = maker;
}

std::shared_ptr<PhysJoint> PhysJoint::create(const PhysJointDef& def) {
    // A function-local static runs its initializer only once, on the first create call, so every
    // kind is registered before the first table lookup.
    static const bool kindsRegistered = (registerJointKinds(), true);
    (void)kindsRegistered;
    // An out-of-range type, a type with no maker, or a missing body gives null, and the maker is
    // not called.
    if (def.type < 0 || def.type >= e_typeCount || !makers[def.type]) return nullptr;
    if (!def.bodyA || !def.bodyB) return nullptr;
    return makers[def.type](def);
}

bool PhysJoint::isActive() const { return m_bodyA->isActive() && m_bodyB->isActive(); }

}  // namespace physics::dynamics::joints
