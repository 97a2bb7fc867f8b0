#pragma once
#include <memory>

#include "physics/collision/shapes/PhysShape.h"

namespace physics::collision::shapes {

// A one-sided segment from m_v1 to m_v2; only its normal side is solid. In a
// chain read from a wireframe, m_v0 and m_v3 hold the neighbouring points
// (valid when their flags are set), written directly by the reader. The
// prev/next links, core vertices and corner directions are the older way of
// chaining edges. Its geometry is fixed at construction.
class PhysEdgeShape : public PhysShape {
public:
    // Result vector of support, overwritten by every call.
    common::math::PhysVec2 s_supportVec;
    common::math::PhysVec2 m_v1;
    common::math::PhysVec2 m_v2;
    common::math::PhysVec2 m_v0;
    common::math::PhysVec2 m_v3;
    bool m_hasVertex0 = false;
    bool m_hasVertex3 = false;
    common::math::PhysVec2 m_coreV1;
    common::math::PhysVec2 m_coreV2;
    double m_length = 0;
    common::math::PhysVec2 m_normal;
    common::math::PhysVec2 m_direction;
    common::math::PhysVec2 m_cornerDir1;
    common::math::PhysVec2 m_cornerDir2;
    bool m_cornerConvex1 = false;
    bool m_cornerConvex2 = false;
    // Non-owning chain links.
    PhysEdgeShape* m_nextEdge = nullptr;
    PhysEdgeShape* m_prevEdge = nullptr;

    PhysEdgeShape(const common::math::PhysVec2& a, const common::math::PhysVec2& b);

    // This edge's signed share of a closed outline's submerged area.
    double computeSubmergedArea(const common::math::PhysVec2& normal, double offset,
                                const common::math::PhysTransform& xf, common::math::PhysVec2& c) const override;
    void computeMass(PhysMassData& massData, double density) const override;
    // The ends' box, without a skin margin.
    void computeAABB(PhysAABB& aabb, const common::math::PhysTransform& xf) const override;
    // Hits only from the normal's side.
    bool rayCast(PhysRayCastOutput& output, const PhysRayCastInput& input,
                 const common::math::PhysTransform& transform) const override;
    // A copy with the same ends and ghost vertices, but no chain links.
    std::unique_ptr<PhysShape> copy() const override;

    void setNextEdge(PhysEdgeShape* edge, const common::math::PhysVec2& core, const common::math::PhysVec2& cornerDir,
                     bool convex);
    void setPrevEdge(PhysEdgeShape* edge, const common::math::PhysVec2& core, const common::math::PhysVec2& cornerDir,
                     bool convex);
    // The transformed core vertex farther along (dX, dY), in s_supportVec.
    const common::math::PhysVec2& support(const common::math::PhysTransform& xf, double dX, double dY);
    PhysEdgeShape* getPrevEdge() const { return m_prevEdge; }
    PhysEdgeShape* getNextEdge() const { return m_nextEdge; }
    common::math::PhysVec2 getFirstVertex(const common::math::PhysTransform& xf) const;
    bool corner2IsConvex() const { return m_cornerConvex2; }
    bool corner1IsConvex() const { return m_cornerConvex1; }
    const common::math::PhysVec2& getCorner2Vector() const { return m_cornerDir2; }
    const common::math::PhysVec2& getCorner1Vector() const { return m_cornerDir1; }
    const common::math::PhysVec2& getDirectionVector() const { return m_direction; }
    const common::math::PhysVec2& getNormalVector() const { return m_normal; }
    const common::math::PhysVec2& getCoreVertex2() const { return m_coreV2; }
    const common::math::PhysVec2& getCoreVertex1() const { return m_coreV1; }
    const common::math::PhysVec2& getVertex2() const { return m_v2; }
    const common::math::PhysVec2& getVertex1() const { return m_v1; }
    double getLength() const { return m_length; }
};

}  // namespace physics::collision::shapes
