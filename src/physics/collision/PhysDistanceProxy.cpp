/*
 * Fills a distance proxy from a circle, polygon or edge and answers support queries by a linear
 * scan. The vertex pointer refers into the polygon's vertex vector, or into the proxy's own buffer
 * for the other two shapes.
 */
#include "physics/collision/PhysDistanceProxy.h"

#include "physics/collision/shapes/PhysCircleShape.h"
#include "physics/collision/shapes/PhysEdgeShape.h"
#include "physics/collision/shapes/PhysPolygonShape.h"
#include "physics/common/PhysSettings.h"

namespace physics::collision {

using common::PhysSettings;
using common::math::PhysVec2;
using shapes::PhysShape;

const PhysVec2& PhysDistanceProxy::getVertex(int index) const {
    PhysSettings::physAssert(0 <= index && index < m_count);
    return m_vertices[index];
}

int PhysDistanceProxy::getSupport(const PhysVec2& d) const {
    int best = 0;
    // Reads vertex 0 unconditionally, so m_count must be at least 1. Strict > keeps the lowest
    // index on ties. Example: d = (1, 0) with x = 1, 3, 3 gives index 1.
    double bestValue = m_vertices[0].x * d.x + m_vertices[0].y * d.y;
    for (int i = 1; i < m_count; ++i) {
        double value = m_vertices[i].x * d.x + m_vertices[i].y * d.y;
        if (value > bestValue) {
            best = i;
            bestValue = value;
        }
    }
    return best;
}

void PhysDistanceProxy::set(const PhysShape& shape) {
    switch (shape.m_type) {
        case PhysShape::e_circleShape: {
            const auto& circle = static_cast<const shapes::PhysCircleShape&>(shape);
            m_buffer[0] = circle.m_p;
            m_vertices = m_buffer;
            m_count = 1;
            // One vertex: the circle's core is its centre point, and all of its extent lives in
            // the radius.
            m_radius = circle.m_radius;
            break;
        }
        case PhysShape::e_polygonShape: {
            const auto& polygon = static_cast<const shapes::PhysPolygonShape&>(shape);
            m_vertices = polygon.m_vertices.data();
            m_count = polygon.m_vertexCount;
            m_radius = polygon.m_radius;
            break;
        }
        case PhysShape::e_edgeShape: {
            const auto& edge = static_cast<const shapes::PhysEdgeShape&>(shape);
            m_buffer[0] = edge.m_v1;
            m_buffer[1] = edge.m_v2;
            m_vertices = m_buffer;
            m_count = 2;
            m_radius = edge.m_radius;
            break;
        }
        default:
            PhysSettings::physAssert(false);
    }
}

}  // namespace physics::collision
