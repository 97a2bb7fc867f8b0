/*
 * Builds the one-point manifold between an edge (fixture A) and a circle (fixture B). The circle's
 * centre is brought into the edge's frame, and its projection onto the segment picks a region:
 * before vertex a, past vertex b, or over the face. An end region gives an e_circles manifold at
 * that vertex, unless the neighbouring segment (m_v0 or m_v3) covers the centre. The face region
 * gives an e_faceA manifold whose normal points toward the circle. evaluate passes both bodies'
 * transforms.
 */
#include "physics/dynamics/contacts/PhysEdgeAndCircleContact.h"

#include "physics/collision/PhysContactID.h"
#include "physics/common/PhysSettings.h"
#include "physics/common/math/PhysMath.h"
#include "physics/dynamics/PhysBody.h"
#include "physics/dynamics/PhysFixture.h"

namespace physics::dynamics::contacts {

using collision::PhysContactID;
using collision::PhysManifold;
using collision::shapes::PhysCircleShape;
using collision::shapes::PhysEdgeShape;
using common::PhysSettings;
using common::math::PhysMath;
using common::math::PhysTransform;
using common::math::PhysVec2;

namespace {
// Writes the single point; its local point is the circle's centre in the circle's own frame, and
// clearing the key first zeroes the id's other bits.
void setPoint(PhysManifold& manifold, int type, const PhysVec2& normal, const PhysVec2& localPoint, int indexA,
              int typeA, const PhysCircleShape& circle) {
    manifold.m_pointCount = 1;
    manifold.m_type = type;
    manifold.m_localPlaneNormal.setV(normal);
    manifold.m_localPoint.setV(localPoint);
    PhysContactID& id = manifold.m_points[0].m_id;
    id.set_key(0);
    id.indexA = indexA;
    id.indexB = 0;
    id.typeA = typeA;
    id.typeB = PhysContactID::VERTEX;
    manifold.m_points[0].m_localPoint.setV(circle.m_p);
}
}  // namespace

void PhysEdgeAndCircleContact::evaluate() {
    physCollideEdgeAndCircle(*m_manifold, static_cast<const PhysEdgeShape&>(*m_fixtureA->getShape()),
                             m_fixtureA->m_body->m_xf, static_cast<const PhysCircleShape&>(*m_fixtureB->getShape()),
                             m_fixtureB->m_body->m_xf);
}

void PhysEdgeAndCircleContact::physCollideEdgeAndCircle(PhysManifold& manifold, const PhysEdgeShape& edge,
                                                        const PhysTransform& xfEdge, const PhysCircleShape& circle,
                                                        const PhysTransform& xfCircle) {
    manifold.m_pointCount = 0;
    // Circle centre to world by xfCircle, then into the edge's frame by the inverse of xfEdge.
    const PhysVec2 q = PhysMath::mulXT(xfEdge, PhysMath::mulX(xfCircle, circle.m_p));
    const PhysVec2& a = edge.m_v1;
    const PhysVec2& b = edge.m_v2;
    const PhysVec2 e = PhysMath::subtractVV(b, a);
    // u and v are the weights of a and b scaled by |e|²: a=(0,0), b=(2,0), q=(1,1) gives u=2, v=2,
    // den=4, p=(1,0).
    const double u = PhysMath::dot(e, PhysMath::subtractVV(b, q));
    const double v = PhysMath::dot(e, PhysMath::subtractVV(q, a));
    const double radius = edge.m_radius + circle.m_radius;
    const PhysVec2 zero;

    if (v <= 0) {
        if (PhysMath::distanceSquared(q, a) > radius * radius) return;
        if (edge.m_hasVertex0) {
            const PhysVec2 ePrev = PhysMath::subtractVV(a, edge.m_v0);
            // q lies within the previous segment's span, so that segment's contact handles it.
            if (PhysMath::dot(ePrev, PhysMath::subtractVV(a, q)) > 0) return;
        }
        setPoint(manifold, PhysManifold::e_circles, zero, a, 0, PhysContactID::VERTEX, circle);
        return;
    }
    if (u <= 0) {
        if (PhysMath::distanceSquared(q, b) > radius * radius) return;
        if (edge.m_hasVertex3) {
            const PhysVec2 eNext = PhysMath::subtractVV(edge.m_v3, b);
            if (PhysMath::dot(eNext, PhysMath::subtractVV(q, b)) > 0) return;
        }
        setPoint(manifold, PhysManifold::e_circles, zero, b, 1, PhysContactID::VERTEX, circle);
        return;
    }
    const double den = PhysMath::dot(e, e);
    PhysSettings::physAssert(den > 0);
    const PhysVec2 p((u * a.x + v * b.x) * (1.0 / den), (u * a.y + v * b.y) * (1.0 / den));
    if (PhysMath::distanceSquared(q, p) > radius * radius) return;
    PhysVec2 n(-e.y, e.x);
    // The edge is two-sided, so the normal is flipped to face the circle's side.
    if (PhysMath::dot(n, PhysMath::subtractVV(q, a)) < 0) n.negativeSelf();
    n.normalize();
    // Any point on the edge line serves as the plane point; a is used.
    setPoint(manifold, PhysManifold::e_faceA, n, a, 0, PhysContactID::FACE, circle);
}

}  // namespace physics::dynamics::contacts
