#pragma once
#include "physics/collision/PhysManifoldPoint.h"
#include "physics/common/PhysSettings.h"
#include "physics/common/math/PhysVec2.h"

namespace physics::collision {

// How two shapes touch, in local frames: the kind of contact, the reference
// normal and point of the shape that owns the face (or circle A's centre),
// and up to two points. Only the first m_pointCount points count.
class PhysManifold {
public:
    static constexpr int e_circles = 1;
    static constexpr int e_faceA = 2;
    static constexpr int e_faceB = 4;

    PhysManifoldPoint m_points[common::PhysSettings::phys_maxManifoldPoints];
    common::math::PhysVec2 m_localPlaneNormal;
    common::math::PhysVec2 m_localPoint;
    int m_type = 0;
    int m_pointCount = 0;

    // Copies all points, also those beyond the point count.
    void set(const PhysManifold& m) {
        m_pointCount = m.m_pointCount;
        for (int i = 0; i < common::PhysSettings::phys_maxManifoldPoints; ++i) m_points[i].set(m.m_points[i]);
        m_localPlaneNormal.setV(m.m_localPlaneNormal);
        m_localPoint.setV(m.m_localPoint);
        m_type = m.m_type;
    }
    PhysManifold copy() const {
        PhysManifold m;
        m.set(*this);
        return m;
    }
    void reset() {
        for (auto& p : m_points) p.reset();
        m_localPlaneNormal.setZero();
        m_localPoint.setZero();
        m_type = 0;
        m_pointCount = 0;
    }
};

}  // namespace physics::collision
