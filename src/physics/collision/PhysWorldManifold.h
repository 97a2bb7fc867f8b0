#pragma once
#include "physics/collision/PhysManifold.h"
#include "physics/common/math/PhysMath.h"
#include "physics/common/math/PhysTransform.h"
#include "physics/common/math/PhysVec2.h"

namespace physics::collision {

// A manifold in world space: the normal from shape A towards shape B and
// the points midway between the two surfaces. Only the first m_pointCount
// points count; the others read (0, 0).
class PhysWorldManifold {
public:
    common::math::PhysVec2 m_normal;
    common::math::PhysVec2 m_points[common::PhysSettings::phys_maxManifoldPoints];
    int m_pointCount = 0;

    // A manifold without points clears the normal and the points. Inline:
    // the solver sets up every touching contact with it each step.
    inline void initialize(const PhysManifold& manifold, const common::math::PhysTransform& xfA, double radiusA,
                           const common::math::PhysTransform& xfB, double radiusB);
    // The mean of the valid points; (0, 0) when there is none.
    common::math::PhysVec2 getPoint() const;
    void reset() {
        m_normal.setZero();
        for (auto& p : m_points) p.setZero();
        m_pointCount = 0;
    }
};

inline void PhysWorldManifold::initialize(const PhysManifold& manifold, const common::math::PhysTransform& xfA,
                                          double radiusA, const common::math::PhysTransform& xfB, double radiusB) {
    using common::math::PhysMath;
    using common::math::PhysTransform;
    using common::math::PhysVec2;
    reset();
    if (manifold.m_pointCount == 0) return;
    switch (manifold.m_type) {
        case PhysManifold::e_circles: {
            PhysVec2 pointA = PhysMath::mulX(xfA, manifold.m_localPoint);
            PhysVec2 pointB = PhysMath::mulX(xfB, manifold.m_points[0].m_localPoint);
            PhysVec2 normal(1, 0);
            PhysVec2 d = PhysMath::subtractVV(pointB, pointA);
            if (PhysMath::dot(d, d) > 0) {
                normal = d;
                normal.multiply(1.0 / d.length());
            }
            m_normal = normal;
            PhysVec2 cA(pointA.x + radiusA * normal.x, pointA.y + radiusA * normal.y);
            PhysVec2 cB(pointB.x - radiusB * normal.x, pointB.y - radiusB * normal.y);
            m_points[0].set(0.5 * (cA.x + cB.x), 0.5 * (cA.y + cB.y));
            m_pointCount = 1;
            break;
        }
        case PhysManifold::e_faceA:
        case PhysManifold::e_faceB: {
            // The face owner's transform and skin, and the other shape's.
            const bool faceA = manifold.m_type == PhysManifold::e_faceA;
            const PhysTransform& xfFace = faceA ? xfA : xfB;
            const PhysTransform& xfOther = faceA ? xfB : xfA;
            const double radiusFace = faceA ? radiusA : radiusB;
            const double radiusOther = faceA ? radiusB : radiusA;
            PhysVec2 normal = PhysMath::mulMV(xfFace.R, manifold.m_localPlaneNormal);
            PhysVec2 planePoint = PhysMath::mulX(xfFace, manifold.m_localPoint);
            m_normal = faceA ? normal : normal.getNegative();
            for (int i = 0; i < manifold.m_pointCount; ++i) {
                PhysVec2 clipPoint = PhysMath::mulX(xfOther, manifold.m_points[i].m_localPoint);
                double s = (radiusFace - PhysMath::dot(PhysMath::subtractVV(clipPoint, planePoint), normal) -
                            radiusOther) * 0.5;
                m_points[i].set(clipPoint.x + s * normal.x, clipPoint.y + s * normal.y);
            }
            m_pointCount = manifold.m_pointCount;
            break;
        }
        default:
            break;
    }
}

}  // namespace physics::collision
