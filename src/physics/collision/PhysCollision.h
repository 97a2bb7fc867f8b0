#pragma once
#include "physics/collision/ClipVertex.h"
#include "physics/collision/PhysAABB.h"
#include "physics/collision/PhysManifold.h"
#include "physics/collision/shapes/PhysCircleShape.h"
#include "physics/collision/shapes/PhysPolygonShape.h"
#include "physics/common/math/PhysTransform.h"

namespace physics::collision {

// Narrow-phase routines: whether two convex shapes touch and, if so, their
// manifold.
class PhysCollision {
public:
    static constexpr int phys_nullFeature = 255;

    // Keeps the part of vIn[0]-vIn[1] with normal·p - offset <= 0; returns
    // the number of vertices written to vOut.
    static int clipSegmentToLine(ClipVertex vOut[2], const ClipVertex vIn[2], const common::math::PhysVec2& normal,
                                 double offset);
    // The largest face separation of poly1 against poly2; its face goes to
    // edgeIndex (the first of equal ones).
    static double findMaxSeparation(int& edgeIndex, const shapes::PhysPolygonShape& poly1,
                                    const common::math::PhysTransform& xf1, const shapes::PhysPolygonShape& poly2,
                                    const common::math::PhysTransform& xf2);
    static void findIncidentEdge(ClipVertex c[2], const shapes::PhysPolygonShape& poly1,
                                 const common::math::PhysTransform& xf1, int edge1,
                                 const shapes::PhysPolygonShape& poly2, const common::math::PhysTransform& xf2);
    static void collidePolygons(PhysManifold& manifold, const shapes::PhysPolygonShape& polyA,
                                const common::math::PhysTransform& xfA, const shapes::PhysPolygonShape& polyB,
                                const common::math::PhysTransform& xfB);
    static void collideCircles(PhysManifold& manifold, const shapes::PhysCircleShape& circle1,
                               const common::math::PhysTransform& xf1, const shapes::PhysCircleShape& circle2,
                               const common::math::PhysTransform& xf2);
    static void collidePolygonAndCircle(PhysManifold& manifold, const shapes::PhysPolygonShape& polygon,
                                        const common::math::PhysTransform& xf1, const shapes::PhysCircleShape& circle,
                                        const common::math::PhysTransform& xf2);
    static bool testOverlap(const PhysAABB& a, const PhysAABB& b);
};

}  // namespace physics::collision
