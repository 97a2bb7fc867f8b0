/*
 * Exercises narrow-phase collision: contact id key packing and copying, manifold copying and world
 * manifold construction. It also covers polygon-polygon contact with its separating-axis search,
 * reference face choice and segment clipping, plus circle-circle and polygon-circle contacts and
 * AABB overlap. Bodies are placed with the local placed helper, and boxes are built with setAsBox.
 * Most tests check point counts, manifold type, normals and ids on hand-built cases.
 * findMaxSeparation is instead checked against a brute-force world-space search over six shapes
 * paired every way at 24 poses each.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "physics/collision/PhysCollision.h"
#include "physics/collision/PhysWorldManifold.h"
#include "physics/common/math/PhysMath.h"

using namespace physics::collision;
using namespace physics::collision::shapes;
using namespace physics::common::math;

namespace {

PhysTransform placed(double x, double y, double angle = 0) { return PhysTransform(PhysVec2(x, y), PhysMat22::fromAngle(angle)); }

// setAsBox(hx, hy) builds a box centred on the body origin with half-widths hx and hy.
PhysPolygonShape boxShape(double hx, double hy) {
    PhysPolygonShape p;
    p.setAsBox(hx, hy);
    return p;
}

}  // namespace

TEST(PhysNarrowPhaseIds, KeyPackingTable) {
    struct Case {
        int key;
        int reference, incident, vertex, flip;
    };
    // The key packs four byte-wide features: reference edge in the low byte, then incident edge,
    // incident vertex and flip in the high byte. So 0x01020304 reads 4, 3, 2, 1, and -1, with
    // every bit set, reads 255 in each.
    const Case cases[] = {{0x01020304, 4, 3, 2, 1}, {-1, 255, 255, 255, 255}, {0, 0, 0, 0, 0}};
    for (const auto& c : cases) {
        PhysContactID id;
        id.set_key(c.key);
        EXPECT_EQ(id.features.get_referenceEdge(), c.reference);
        EXPECT_EQ(id.features.get_incidentEdge(), c.incident);
        EXPECT_EQ(id.features.get_incidentVertex(), c.vertex);
        EXPECT_EQ(id.features.get_flip(), c.flip);
    }
    PhysContactID id;
    id.set_key(5);
    // Setting a feature rewrites the key: flip 1 fills the top byte, turning 5 into 0x01000005.
    id.features.set_flip(1);
    EXPECT_EQ(id.get_key(), 0x01000005);
    id.features.set_referenceEdge(7);
    EXPECT_EQ(id.get_key(), 0x01000007);
    // A value above 255 stays whole in its field; only its low byte reaches the key.
    id.features.set_incidentEdge(0x1FF);
    EXPECT_EQ(id.features.get_incidentEdge(), 0x1FF);
    EXPECT_EQ(id.get_key(), 0x0100FF07);
}

TEST(PhysNarrowPhaseIds, CopiesCarryTheKeyOnly) {
    PhysContactID source;
    source.set_key(0x0102);
    source.typeA = PhysContactID::FACE;
    source.indexB = 3;
    PhysContactID target;
    target.typeA = PhysContactID::VERTEX;
    // set copies only the key, so target keeps typeA VERTEX. copy returns a new id with the key
    // and zero typeA and indexB.
    target.set(source);
    EXPECT_EQ(target.get_key(), 0x0102);
    EXPECT_EQ(target.typeA, PhysContactID::VERTEX);
    PhysContactID copy = source.copy();
    EXPECT_EQ(copy.get_key(), 0x0102);
    EXPECT_EQ(copy.typeA, 0);
    EXPECT_EQ(copy.indexB, 0);
    // The copy's features write its own key.
    copy.features.set_flip(1);
    // Writing to the copy's features leaves the source key as it was.
    EXPECT_EQ(source.get_key(), 0x0102);

    PhysManifoldPoint p;
    p.m_id.set_key(0x01010101);
    p.m_normalImpulse = 3;
    // reset clears the id and the impulses.
    p.reset();
    EXPECT_EQ(p.m_id.features.get_flip(), 0);
    EXPECT_EQ(p.m_normalImpulse, 0);

    PhysManifold m, n;
    m.m_pointCount = 1;
    m.m_points[1].m_tangentImpulse = 4;
    // set copies every point slot, including slot 1 beyond m_pointCount.
    n.set(m);
    EXPECT_EQ(n.m_points[1].m_tangentImpulse, 4);
}

TEST(PhysNarrowPhaseWorldManifold, NormalsPointsAndEmptyManifolds) {
    PhysManifold m;
    m.m_type = PhysManifold::e_circles;
    m.m_pointCount = 1;
    PhysWorldManifold wm;
    // Both circle centres sit at (1,1), so there is no direction between them and the normal falls
    // back to (1,0).
    wm.initialize(m, placed(1, 1), 0.5, placed(1, 1), 0.5);
    EXPECT_EQ(wm.m_normal, PhysVec2(1, 0));

    // A one-point face manifold: the representative point is that point.
    m.m_type = PhysManifold::e_faceA;
    m.m_localPlaneNormal.set(0, 1);
    m.m_localPoint.set(0, 0);
    m.m_points[0].m_localPoint.set(0, -0.5);
    // B at (2,1) maps local (0,-0.5) to world (2,0.5), which is 0.5 above A's plane through the
    // origin. A's surface point is (2, 0.5 + 0.25 - 0.5) = (2,0.25), B's is (2, 0.5 - 0.25) =
    // (2,0.25), and the midpoint is their shared value.
    wm.initialize(m, placed(0, 0), 0.25, placed(2, 1), 0.25);
    EXPECT_EQ(wm.m_pointCount, 1);
    EXPECT_EQ(wm.m_normal, PhysVec2(0, 1));
    // Midway between the surfaces: the skins of 0.25 meet at y 0.25.
    EXPECT_EQ(wm.m_points[0], PhysVec2(2, 0.25));
    EXPECT_EQ(wm.getPoint(), PhysVec2(2, 0.25));
    // The unused second slot stays zero.
    EXPECT_EQ(wm.m_points[1], PhysVec2(0, 0));

    // Face B: the normal still points from A to B.
    m.m_type = PhysManifold::e_faceB;
    // With e_faceB the plane normal is in B's frame, here the identity, and is negated, so (0,1)
    // becomes (0,-1).
    wm.initialize(m, placed(2, 1), 0, placed(0, 0), 0);
    EXPECT_EQ(wm.m_normal, PhysVec2(0, -1));

    // No points: nothing of the earlier contact is left.
    m.m_pointCount = 0;
    wm.initialize(m, placed(0, 0), 0, placed(0, 0), 0);
    EXPECT_EQ(wm.m_pointCount, 0);
    EXPECT_EQ(wm.m_normal, PhysVec2(0, 0));
    EXPECT_EQ(wm.m_points[0], PhysVec2(0, 0));
    EXPECT_EQ(wm.getPoint(), PhysVec2(0, 0));
}

TEST(PhysNarrowPhasePolygons, SideBySideGapTable) {
    // Two unit boxes with skins 0.005 each: a gap up to 0.01 touches.
    for (auto [gap, points] : {std::pair{0.009, 2}, std::pair{0.011, 0}, std::pair{-0.1, 2}}) {
        PhysPolygonShape a = boxShape(0.5, 0.5), b = boxShape(0.5, 0.5);
        PhysManifold m;
        PhysCollision::collidePolygons(m, a, placed(0, 0), b, placed(1 + gap, 0));
        EXPECT_EQ(m.m_pointCount, points) << gap;
    }
}

// The separating-axis search against every face tried the long way, in world
// space: boxes (whose opposite faces share their projections), a parallelogram,
// a trapezoid (a quad whose faces do not pair), a triangle and a pentagon, each
// against each at a spread of places and angles.
TEST(PhysNarrowPhasePolygons, MaxSeparationMatchesEveryFaceTried) {
    const auto polygon = [](std::vector<std::pair<double, double>> corners) {
        std::vector<PhysVec2> vertices;
        for (auto [x, y] : corners) vertices.emplace_back(x, y);
        PhysPolygonShape p;
        p.setAsVector(vertices);
        return p;
    };
    PhysPolygonShape turnedBox;
    // Half-widths 0.7 by 0.3, centred at (0.1,-0.2) and rotated by 0.4 rad.
    turnedBox.setAsOrientedBox(0.7, 0.3, PhysVec2(0.1, -0.2), 0.4);
    const std::vector<PhysPolygonShape> shapes = {
        boxShape(0.5, 0.5), turnedBox, polygon({{-1, -0.5}, {0.5, -0.5}, {1, 0.5}, {-0.5, 0.5}}),
        polygon({{-1, -0.5}, {1, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}), polygon({{0, 0}, {1, 0}, {0, 1}}),
        polygon({{1, 0}, {0.31, 0.95}, {-0.81, 0.59}, {-0.81, -0.59}, {0.31, -0.95}})};
    // Takes p1's face normal and first face vertex into world space, then returns the smallest
    // projection of p2's world vertices onto that normal measured from the vertex; a negative
    // result means the shapes overlap along that face.
    const auto worldSeparation = [](const PhysPolygonShape& p1, const PhysTransform& xf1, int face,
                                    const PhysPolygonShape& p2, const PhysTransform& xf2) {
        const PhysVec2 n = PhysMath::mulMV(xf1.R, p1.m_normals[face]);
        const PhysVec2 v1 = PhysMath::mulX(xf1, p1.m_vertices[face]);
        double deepest = PhysMath::MAX_VALUE;
        for (int j = 0; j < p2.m_vertexCount; ++j)
            deepest = std::min(deepest, PhysMath::dot(n, PhysMath::subtractVV(PhysMath::mulX(xf2, p2.m_vertices[j]), v1)));
        return deepest;
    };
    for (const PhysPolygonShape& p1 : shapes) {
        for (const PhysPolygonShape& p2 : shapes) {
            for (int k = 0; k < 24; ++k) {
                // The poses come from sines and cosines of k, so they vary in place and angle yet
                // repeat identically on every run.
                const PhysTransform xf1 = placed(0.3 * std::sin(k), -0.2, 0.37 * k);
                const PhysTransform xf2 = placed(1.7 * std::cos(0.9 * k), 1.3 * std::sin(0.7 * k), -0.53 * k);
                double best = -PhysMath::MAX_VALUE, second = -PhysMath::MAX_VALUE;
                int bestFace = 0;
                // Tracks the best and second-best separations so that a near tie between faces can
                // be recognised.
                for (int i = 0; i < p1.m_vertexCount; ++i) {
                    const double s = worldSeparation(p1, xf1, i, p2, xf2);
                    if (s > best) {
                        second = best;
                        best = s;
                        bestFace = i;
                    } else {
                        second = std::max(second, s);
                    }
                }
                int face = -1;
                const double separation = PhysCollision::findMaxSeparation(face, p1, xf1, p2, xf2);
                EXPECT_NEAR(separation, best, 1e-12) << p1.m_vertexCount << " vs " << p2.m_vertexCount << " at " << k;
                // When two faces are within 1e-9 of each other, either is a correct answer, so the
                // face index is checked only on a clear win; the separation is always checked.
                if (best - second > 1e-9) {
                    EXPECT_EQ(face, bestFace) << k;
                }
            }
        }
    }
}

TEST(PhysNarrowPhasePolygons, ReferenceFacePrefersA) {
    PhysPolygonShape a = boxShape(1, 1), b = boxShape(1, 1);
    PhysManifold m;
    // Identical, coincident boxes give equal separations, and A is kept as the reference with flip
    // 0.
    PhysCollision::collidePolygons(m, a, placed(0, 0), b, placed(0, 0));
    EXPECT_EQ(m.m_type, PhysManifold::e_faceA);
    EXPECT_EQ(m.m_points[0].m_id.features.get_flip(), 0);

    // B's separation larger by less than the bias: A stays the reference.
    PhysCollision::collidePolygons(m, a, placed(0, 0), b, placed(1.5, 1.505));
    EXPECT_EQ(m.m_type, PhysManifold::e_faceA);
    // Clearly larger: B becomes the reference and the ids carry the flip.
    PhysPolygonShape small = boxShape(0.2, 0.2);
    PhysCollision::collidePolygons(m, small, placed(0, 1.19, 0.3), a, placed(0, 0));
    EXPECT_EQ(m.m_type, PhysManifold::e_faceB);
    ASSERT_GT(m.m_pointCount, 0);
    // Flip 1 in the ids marks that B supplied the reference face.
    EXPECT_EQ(m.m_points[0].m_id.features.get_flip(), 1);
}

TEST(PhysNarrowPhasePolygons, RestingBoxGivesTwoPointsWithDistinctIncidentVertices) {
    PhysPolygonShape ground = boxShape(5, 0.5), crate = boxShape(0.5, 0.5);
    PhysManifold m;
    // The crate's bottom at 0.995 - 0.5 = 0.495 lies 0.005 below the ground's top at 0.5, within
    // the skins, so two points form on A's top face.
    PhysCollision::collidePolygons(m, ground, placed(0, 0), crate, placed(0.3, 0.995));
    ASSERT_EQ(m.m_pointCount, 2);
    EXPECT_EQ(m.m_type, PhysManifold::e_faceA);
    EXPECT_EQ(m.m_localPlaneNormal, PhysVec2(0, 1));
    const Features& f0 = m.m_points[0].m_id.features;
    const Features& f1 = m.m_points[1].m_id.features;
    EXPECT_EQ(f0.get_incidentVertex(), 0);
    EXPECT_EQ(f1.get_incidentVertex(), 1);
    EXPECT_EQ(f0.get_referenceEdge(), f1.get_referenceEdge());
    EXPECT_EQ(f0.get_flip(), f1.get_flip());
    // Different incident vertices give the two points different keys.
    EXPECT_NE(m.m_points[0].m_id.get_key(), m.m_points[1].m_id.get_key());
}

TEST(PhysNarrowPhasePolygons, ClippedVertexTakesTheKeyOfTheOutsideEnd) {
    ClipVertex in[2], out[2];
    in[0].v.set(-1, 0);
    in[0].id.set_key(11);
    in[1].v.set(1, 0);
    in[1].id.set_key(22);
    // Ends whose dot with the normal is at most the offset are kept. (-1,0) gives -1 and stays,
    // while (1,0) gives 1 and is cut at (0.5,0); the cut point takes key 22 from the outside end.
    int n = PhysCollision::clipSegmentToLine(out, in, PhysVec2(1, 0), 0.5);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(out[0].id.get_key(), 11);
    EXPECT_EQ(out[1].v, PhysVec2(0.5, 0));
    EXPECT_EQ(out[1].id.get_key(), 22);
    // Outside end first.
    n = PhysCollision::clipSegmentToLine(out, in, PhysVec2(-1, 0), 0.5);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(out[0].id.get_key(), 22);
    EXPECT_EQ(out[1].id.get_key(), 11);
    EXPECT_EQ(out[1].v, PhysVec2(-0.5, 0));
    // Both ends have dot 0, which exceeds -1, so both are outside and nothing is written.
    EXPECT_EQ(PhysCollision::clipSegmentToLine(out, in, PhysVec2(0, 1), -1), 0);
}

TEST(PhysNarrowPhaseCircles, TouchingCirclesCollide) {
    PhysCircleShape a(1), b(0.5);
    PhysManifold m;
    // The radii 1 + 0.5 equal the distance 1.5 exactly, and exact touching counts as contact;
    // moving 0.0001 further gives none.
    PhysCollision::collideCircles(m, a, placed(0, 0), b, placed(1.5, 0));
    EXPECT_EQ(m.m_pointCount, 1);
    EXPECT_EQ(m.m_type, PhysManifold::e_circles);
    EXPECT_EQ(m.m_localPlaneNormal, PhysVec2(0, 0));
    PhysCollision::collideCircles(m, a, placed(0, 0), b, placed(1.5001, 0));
    EXPECT_EQ(m.m_pointCount, 0);
}

TEST(PhysNarrowPhaseCircles, PolygonCircleVoronoiTable) {
    PhysPolygonShape sq = boxShape(1, 1);
    const double r = 0.5;
    // Contact needs the circle centre to be within total of the square, counting the polygon's
    // skin radius.
    const double total = r + sq.m_radius;
    struct Case {
        const char* name;
        PhysVec2 centre;
        int points;
        PhysVec2 normal;
        PhysVec2 point;
    };
    // Each face's separation is 0.8*total, within reach, but the distance to corner (1,1) is
    // 0.8*total*sqrt(2), about 1.13*total, so the corner check rejects it.
    const double corner = 1 + 0.8 * total;
    const Case cases[] = {
        {"centre on the right face", PhysVec2(1, 0), 1, PhysVec2(1, 0), PhysVec2(1, 0)},
        {"face region", PhysVec2(1.3, 0.2), 1, PhysVec2(1, 0), PhysVec2(1, 0)},
        {"off the corner, faces near", PhysVec2(corner, corner), 0, PhysVec2(), PhysVec2()},
        {"vertex region", PhysVec2(1.3, 1.3), 1, PhysVec2(std::sqrt(0.5), std::sqrt(0.5)), PhysVec2(1, 1)},
        {"too far", PhysVec2(1.6, 0), 0, PhysVec2(), PhysVec2()},
    };
    for (const auto& c : cases) {
        PhysCircleShape circle(r);
        PhysManifold m;
        PhysCollision::collidePolygonAndCircle(m, sq, placed(0, 0), circle, placed(c.centre.x, c.centre.y));
        EXPECT_EQ(m.m_pointCount, c.points) << c.name;
        if (m.m_pointCount == 0) continue;
        EXPECT_EQ(m.m_type, PhysManifold::e_faceA) << c.name;
        EXPECT_NEAR(m.m_localPlaneNormal.x, c.normal.x, 1e-12) << c.name;
        EXPECT_NEAR(m.m_localPlaneNormal.y, c.normal.y, 1e-12) << c.name;
        // In a face region the local point is the face midpoint (1,0); in the vertex region it is
        // the vertex itself, with the normal pointing toward the circle centre.
        EXPECT_EQ(m.m_localPoint, c.point) << c.name;
    }
}

TEST(PhysNarrowPhaseBoxes, TouchingBoxesOverlap) {
    PhysAABB a, b;
    a.lowerBound.set(0, 0);
    a.upperBound.set(1, 1);
    b.lowerBound.set(1, 1);
    b.upperBound.set(2, 2);
    // Boxes that share only the corner (1,1) count as overlapping, while a 0.001 gap along x
    // separates them.
    EXPECT_TRUE(PhysCollision::testOverlap(a, b));
    b.lowerBound.set(1.001, 0);
    EXPECT_FALSE(PhysCollision::testOverlap(a, b));
}
