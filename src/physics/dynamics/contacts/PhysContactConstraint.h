#pragma once
#include "physics/collision/PhysManifold.h"
#include "physics/common/PhysSettings.h"
#include "physics/common/math/PhysMat22.h"
#include "physics/common/math/PhysVec2.h"
#include "physics/dynamics/contacts/PhysContactConstraintPoint.h"

namespace physics::dynamics {
class PhysBody;
}

namespace physics::dynamics::contacts {

// The velocity and position constraint of one touching contact.
class PhysContactConstraint {
public:
    collision::PhysManifold* manifold = nullptr;
    int pointCount = 0;
    double restitution = 0;
    double friction = 0;
    double radius = 0;
    int type = 0;
    PhysBody* bodyB = nullptr;
    PhysBody* bodyA = nullptr;
    // The bodies' inverse masses and inertias, read once per step, and their
    // places in the solver's velocity table.
    double invMassA = 0, invIA = 0, invMassB = 0, invIB = 0;
    int indexA = 0, indexB = 0;
    common::math::PhysMat22 K;
    common::math::PhysMat22 normalMass;
    common::math::PhysVec2 normal;
    common::math::PhysVec2 localPoint;
    common::math::PhysVec2 localPlaneNormal;
    PhysContactConstraintPoint points[common::PhysSettings::phys_maxManifoldPoints];
};

}  // namespace physics::dynamics::contacts
