#pragma once
#include "physics/collision/PhysContactID.h"
#include "physics/common/math/PhysVec2.h"

namespace physics::collision {

// One contact point of a manifold with the impulses the solver accumulated on it.
class PhysManifoldPoint {
public:
    common::math::PhysVec2 m_localPoint;
    double m_normalImpulse = 0;
    double m_tangentImpulse = 0;
    PhysContactID m_id;

    void set(const PhysManifoldPoint& m) {
        m_localPoint.setV(m.m_localPoint);
        m_normalImpulse = m.m_normalImpulse;
        m_tangentImpulse = m.m_tangentImpulse;
        m_id.set(m.m_id);
    }
    void reset() {
        m_localPoint.setZero();
        m_normalImpulse = 0;
        m_tangentImpulse = 0;
        m_id.set_key(0);
    }
};

}  // namespace physics::collision
