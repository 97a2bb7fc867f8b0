#pragma once
#include <memory>

#include "physics/collision/PhysManifold.h"
#include "physics/collision/shapes/PhysEdgeShape.h"
#include "physics/collision/shapes/PhysPolygonShape.h"
#include "physics/dynamics/contacts/ClipVertex.h"
#include "physics/dynamics/contacts/PhysContact.h"

namespace physics::dynamics::contacts {

// Edge (fixture A, whatever order the fixtures come in) against polygon
// (fixture B). The edge is one segment of a chain: its ghost vertices bound
// the contact normals so that a polygon sliding along the chain does not
// catch on the inner vertices.
class PhysPolyAndEdgeContact : public PhysContact {
public:
    bool m_front = false;
    double m_radius = 0;

    static std::unique_ptr<PhysContact> create() { return std::make_unique<PhysPolyAndEdgeContact>(); }
    // Makes the edge fixture A; asserts one polygon and one edge.
    void reset(PhysFixture* fixtureA, PhysFixture* fixtureB) override;
    void evaluate() override;
    void physCollidePolyAndEdge(collision::PhysManifold& manifold, const collision::shapes::PhysEdgeShape& edge,
                                const common::math::PhysTransform& xfA,
                                const collision::shapes::PhysPolygonShape& polygon,
                                const common::math::PhysTransform& xfB);
    // Keeps the part of in[0]-in[1] behind the line; the new vertex names vertexIndex.
    static int clipSegmentToLine(ClipVertex out[2], const ClipVertex in[2], const common::math::PhysVec2& normal,
                                 double offset, int vertexIndex);
};

}  // namespace physics::dynamics::contacts
