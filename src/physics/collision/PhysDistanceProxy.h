#pragma once
#include "physics/collision/shapes/PhysShape.h"
#include "physics/common/math/PhysVec2.h"

namespace physics::collision {

// The convex vertex set and skin radius that stand in for a shape in the
// distance and time-of-impact queries. A polygon's vertices are read in
// place; a circle's centre and an edge's ends are copied.
class PhysDistanceProxy {
public:
    const common::math::PhysVec2* m_vertices = nullptr;
    int m_count = 0;
    double m_radius = 0;

    // Asserts 0 <= index < m_count.
    const common::math::PhysVec2& getVertex(int index) const;
    int getVertexCount() const { return m_count; }
    // The vertex farthest along d; ties keep the lower index.
    const common::math::PhysVec2& getSupportVertex(const common::math::PhysVec2& d) const {
        return m_vertices[getSupport(d)];
    }
    int getSupport(const common::math::PhysVec2& d) const;
    // Asserts for shapes other than circle, polygon and edge.
    void set(const shapes::PhysShape& shape);

private:
    common::math::PhysVec2 m_buffer[2];
};

}  // namespace physics::collision
