/*
 * Holds one constraint's world normal, contact points and separations during the position passes.
 * Its inline initialize reads the bodies' places from two PhysSolverPosition values instead of
 * from the bodies' transforms, and measures points through each position's fromCenter and rotate.
 * Circle manifolds get a centre-to-centre normal and a midpoint. Face manifolds measure each clip
 * point against the face's plane and then orient the normal from A toward B.
 */
#pragma once
#include <cmath>

#include "physics/collision/PhysManifold.h"
#include "physics/common/PhysSettings.h"
#include "physics/common/math/PhysVec2.h"
#include "physics/dynamics/contacts/PhysContactConstraint.h"
#include "physics/dynamics/contacts/PhysSolverPosition.h"

namespace physics::dynamics::contacts {

// World normal, points and separations of one constraint at the bodies'
// current places a and b, for the position pass.
class PhysPositionSolverManifold {
public:
    // Negative values mean overlap; only the first cc.pointCount entries are written by
    // initialize.
    double m_separations[common::PhysSettings::phys_maxManifoldPoints] = {};
    common::math::PhysVec2 m_points[common::PhysSettings::phys_maxManifoldPoints];
    common::math::PhysVec2 m_normal;

    // Asserts that the constraint has points. Inline: the position passes
    // call it for every contact.
    [[gnu::always_inline]] void initialize(const PhysContactConstraint& cc, const PhysSolverPosition& a,
                                           const PhysSolverPosition& b) {
        using collision::PhysManifold;
        using common::math::PhysVec2;
        // An empty constraint would leave nothing written, hence the assertion.
        common::PhysSettings::physAssert(cc.pointCount > 0);
        switch (cc.type) {
            case PhysManifold::e_circles: {
                const PhysVec2 pointA = a.fromCenter(cc.localPoint);
                const PhysVec2 pointB = b.fromCenter(cc.points[0].localPoint);
                const double dx = pointB.x - pointA.x;
                const double dy = pointB.y - pointA.y;
                const double d2 = dx * dx + dy * dy;
                if (d2 > 0) {
                    const double d = std::sqrt(d2);
                    m_normal.set(dx / d, dy / d);
                } else {
                    // Coincident centres take the fixed normal (1, 0) rather than dividing by
                    // zero.
                    m_normal.set(1, 0);
                }
                m_points[0].set(0.5 * (pointA.x + pointB.x), 0.5 * (pointA.y + pointB.y));
                // For example, centres 3 apart with a radius of 2 give a separation of 1.
                m_separations[0] = dx * m_normal.x + dy * m_normal.y - cc.radius;
                break;
            }
            case PhysManifold::e_faceA:
            case PhysManifold::e_faceB: {
                const bool faceA = cc.type == PhysManifold::e_faceA;
                // The plane belongs to the body whose face the manifold names.
                const PhysSolverPosition& face = faceA ? a : b;
                const PhysSolverPosition& other = faceA ? b : a;
                m_normal = face.rotate(cc.localPlaneNormal);
                const PhysVec2 planePoint = face.fromCenter(cc.localPoint);
                for (int i = 0; i < cc.pointCount; ++i) {
                    const PhysVec2 clipPoint = other.fromCenter(cc.points[i].localPoint);
                    m_separations[i] = (clipPoint.x - planePoint.x) * m_normal.x +
                                       (clipPoint.y - planePoint.y) * m_normal.y - cc.radius;
                    m_points[i] = clipPoint;
                }
                // Each separation is computed with the face's own normal before the flip; the flip
                // then points m_normal from A to B.
                if (!faceA) m_normal.negativeSelf();
                break;
            }
            default:
                break;
        }
    }
};

}  // namespace physics::dynamics::contacts
