/*
 * Computes a constraint's world normal, contact points and separations from the bodies' current
 * transforms, for position correction.
 */
#include "physics/dynamics/contacts/PhysPositionSolverManifold.h"

#include <cmath>

#include "physics/collision/PhysManifold.h"
#include "physics/common/math/PhysMath.h"
#include "physics/dynamics/PhysBody.h"
#include "physics/dynamics/contacts/PhysContactConstraint.h"

namespace physics::dynamics::contacts {

using collision::PhysManifold;
using common::PhysSettings;
using common::math::PhysMath;
using common::math::PhysTransform;
using common::math::PhysVec2;

// For circles, the normal points from A's centre to B's and the point lies midway between them.
// With centres 3 apart and a radius of 2, the separation is 3 - 2 = 1.
void PhysPositionSolverManifold::initialize(const PhysContactConstraint& cc) {
    PhysSettings::physAssert(cc.pointCount > 0);
    switch (cc.type) {
        case PhysManifold::e_circles: {
            const PhysVec2 pointA = cc.bodyA->m_xf.multiply(cc.localPoint);
            const PhysVec2 pointB = cc.bodyB->m_xf.multiply(cc.points[0].localPoint);
            const double dx = pointB.x - pointA.x;
            const double dy = pointB.y - pointA.y;
            const double d2 = dx * dx + dy * dy;
            if (d2 > 0) {
                const double d = std::sqrt(d2);
                m_normal.set(dx / d, dy / d);
            } else {
                // When the centres coincide, a fixed normal avoids dividing by zero.
                m_normal.set(1, 0);
            }
            m_points[0].set(0.5 * (pointA.x + pointB.x), 0.5 * (pointA.y + pointB.y));
            m_separations[0] = dx * m_normal.x + dy * m_normal.y - cc.radius;
            break;
        }
        case PhysManifold::e_faceA:
        case PhysManifold::e_faceB: {
            const bool faceA = cc.type == PhysManifold::e_faceA;
            // The face's owner supplies the plane, and the other body supplies the clip points.
            const PhysTransform& xfFace = faceA ? cc.bodyA->m_xf : cc.bodyB->m_xf;
            const PhysTransform& xfOther = faceA ? cc.bodyB->m_xf : cc.bodyA->m_xf;
            m_normal = PhysMath::mulMV(xfFace.R, cc.localPlaneNormal);
            const PhysVec2 planePoint = xfFace.multiply(cc.localPoint);
            for (int i = 0; i < cc.pointCount; ++i) {
                const PhysVec2 clipPoint = xfOther.multiply(cc.points[i].localPoint);
                m_separations[i] = (clipPoint.x - planePoint.x) * m_normal.x +
                                   (clipPoint.y - planePoint.y) * m_normal.y - cc.radius;
                m_points[i] = clipPoint;
            }
            // The separations are computed first with the face's own normal. Flipping it for faceB
            // afterwards makes m_normal point from A toward B in both cases.
            if (!faceA) m_normal.negativeSelf();
            break;
        }
        // Any other type leaves the members as they were.
        default:
            break;
    }
}

}  // namespace physics::dynamics::contacts
