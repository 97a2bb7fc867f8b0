#pragma once
#include <memory>
#include <vector>

#include "physics/collision/PhysOBB.h"
#include "physics/collision/shapes/PhysShape.h"

namespace physics::collision::shapes {

// A convex polygon (or a two-vertex segment) in a body's local frame. Edge i
// runs from vertex i to vertex i + 1 (the last closes to vertex 0); its
// outward normal is (edge.y, -edge.x). Only the first m_vertexCount entries of
// the arrays count: they grow when needed and never shrink, so rebuilding a
// polygon reuses its storage.
class PhysPolygonShape : public PhysShape {
public:
    common::math::PhysVec2 m_centroid;
    std::vector<common::math::PhysVec2> m_vertices;
    std::vector<common::math::PhysVec2> m_normals;
    int m_vertexCount = 0;

    PhysPolygonShape();

    double computeSubmergedArea(const common::math::PhysVec2& normal, double offset,
                                const common::math::PhysTransform& xf, common::math::PhysVec2& c) const override;
    // A segment has no mass; any other outline must enclose an area.
    void computeMass(PhysMassData& massData, double density) const override;
    // The vertices' box grown by the skin radius.
    void computeAABB(PhysAABB& aabb, const common::math::PhysTransform& xf) const override;
    // Clips the segment by the edges' half-planes; a ray starting inside
    // reports no hit.
    bool rayCast(PhysRayCastOutput& output, const PhysRayCastInput& input,
                 const common::math::PhysTransform& transform) const override;
    // The boundary counts as inside.
    bool testPoint(const common::math::PhysTransform& xf, const common::math::PhysVec2& p) const override;
    void set(const PhysShape& other) override;
    std::unique_ptr<PhysShape> copy() const override;

    // Makes sure both arrays hold at least count entries.
    void reserve(int count);
    bool validate() const { return false; }
    // The vertex with the largest dot product with d (ties keep the lower index).
    const common::math::PhysVec2& getSupportVertex(const common::math::PhysVec2& d) const;
    int getSupport(const common::math::PhysVec2& d) const;
    std::vector<common::math::PhysVec2>& getNormals() { return m_normals; }
    const std::vector<common::math::PhysVec2>& getNormals() const { return m_normals; }
    std::vector<common::math::PhysVec2>& getVertices() { return m_vertices; }
    const std::vector<common::math::PhysVec2>& getVertices() const { return m_vertices; }
    int getVertexCount() const { return m_vertexCount; }

    void setAsEdge(const common::math::PhysVec2& a, const common::math::PhysVec2& b);
    // A box of half-extents hx, hy rotated by angle and moved to center.
    void setAsOrientedBox(double hx, double hy, const common::math::PhysVec2& center = common::math::PhysVec2(),
                          double angle = 0);
    void setAsBox(double hx, double hy);
    // The outline of the first vertexCount vertices (all of them when 0).
    // Refuses, leaving the polygon as it was, fewer than 2 vertices, more
    // than given, a repeated vertex, or an outline of three or more vertices
    // without area.
    void setAsVector(const std::vector<common::math::PhysVec2>& vertices, double vertexCount = 0);
    void setAsArray(const std::vector<common::math::PhysVec2>& vertices, double vertexCount = 0);

    static std::unique_ptr<PhysPolygonShape> asArray(const std::vector<common::math::PhysVec2>& vertices,
                                                     double vertexCount);
    static std::unique_ptr<PhysPolygonShape> asVector(const std::vector<common::math::PhysVec2>& vertices,
                                                      double vertexCount);
    static std::unique_ptr<PhysPolygonShape> asBox(double hx, double hy);
    static std::unique_ptr<PhysPolygonShape> asOrientedBox(double hx, double hy,
                                                           const common::math::PhysVec2& center = common::math::PhysVec2(),
                                                           double angle = 0);
    static std::unique_ptr<PhysPolygonShape> asEdge(const common::math::PhysVec2& a, const common::math::PhysVec2& b);
    // Centroid of the first count vertices (fan from the origin); asserts on
    // an outline without area.
    static common::math::PhysVec2 computeCentroid(const std::vector<common::math::PhysVec2>& vs, int count);
    // A small oriented box around the first count vertices.
    static void computeOBB(PhysOBB& obb, const std::vector<common::math::PhysVec2>& vs, int count);
};

}  // namespace physics::collision::shapes
