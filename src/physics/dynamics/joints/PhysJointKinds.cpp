/*
 * Connects each joint type to the class that builds it. registerJointKinds puts one make instance
 * per kind into PhysJoint's table. Each instance checks at run time that the definition really has
 * its kind's class, and only then constructs the joint from it.
 */
#include "physics/dynamics/joints/PhysJointKinds.h"

#include <memory>

#include "physics/dynamics/joints/PhysDistanceJoint.h"
#include "physics/dynamics/joints/PhysFrictionJoint.h"
#include "physics/dynamics/joints/PhysGearJoint.h"
#include "physics/dynamics/joints/PhysLineJoint.h"
#include "physics/dynamics/joints/PhysMouseJoint.h"
#include "physics/dynamics/joints/PhysPrismaticJoint.h"
#include "physics/dynamics/joints/PhysPulleyJoint.h"
#include "physics/dynamics/joints/PhysRevoluteJoint.h"
#include "physics/dynamics/joints/PhysWeldJoint.h"
#include "runtime/ClassInfo.h"

namespace physics::dynamics::joints {

namespace {
// A definition whose class is not the one its type names is refused.
template <class Joint, class Def>
std::shared_ptr<PhysJoint> make(const PhysJointDef& def) {
    // dynamic_cast on a pointer yields null instead of throwing when the class differs, for
    // example a plain PhysJointDef whose type field says e_gearJoint.
    const auto* kindDef = dynamic_cast<const Def*>(&def);
    if (!kindDef) runtime::throwInvalidCast();
    return std::make_shared<Joint>(*kindDef);
}
}  // namespace

// e_unknownJoint gets no maker, so create returns null for it.
void registerJointKinds() {
    PhysJoint::registerKind(PhysJoint::e_revoluteJoint, make<PhysRevoluteJoint, PhysRevoluteJointDef>);
    PhysJoint::registerKind(PhysJoint::e_prismaticJoint, make<PhysPrismaticJoint, PhysPrismaticJointDef>);
    PhysJoint::registerKind(PhysJoint::e_distanceJoint, make<PhysDistanceJoint, PhysDistanceJointDef>);
    PhysJoint::registerKind(PhysJoint::e_pulleyJoint, make<PhysPulleyJoint, PhysPulleyJointDef>);
    PhysJoint::registerKind(PhysJoint::e_mouseJoint, make<PhysMouseJoint, PhysMouseJointDef>);
    PhysJoint::registerKind(PhysJoint::e_gearJoint, make<PhysGearJoint, PhysGearJointDef>);
    PhysJoint::registerKind(PhysJoint::e_lineJoint, make<PhysLineJoint, PhysLineJointDef>);
    PhysJoint::registerKind(PhysJoint::e_weldJoint, make<PhysWeldJoint, PhysWeldJointDef>);
    PhysJoint::registerKind(PhysJoint::e_frictionJoint, make<PhysFrictionJoint, PhysFrictionJointDef>);
}

}  // namespace physics::dynamics::joints
