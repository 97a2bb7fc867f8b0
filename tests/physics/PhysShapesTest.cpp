/*
 * Tests the shape classes against hand-worked geometry: the bare base shape, circles, polygons and
 * one-sided edges. For each shape they check mass, bounding boxes, ray casts, point tests,
 * submerged area, copying and, for polygons, oriented bounding boxes and refused outlines.
 * Transforms are built with identity() or placed(), vectors are compared with expectVec, and ray
 * casts run as rows of RayCase through runRays. expectAssert checks that a call ends in the
 * library's assertion error, which the polygon tests rely on to show that a refused call leaves
 * the shape unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "physics/collision/PhysAABB.h"
#include "physics/collision/PhysOBB.h"
#include "physics/collision/PhysRayCastInput.h"
#include "physics/collision/PhysRayCastOutput.h"
#include "physics/collision/shapes/PhysCircleShape.h"
#include "physics/collision/shapes/PhysEdgeShape.h"
#include "physics/collision/shapes/PhysMassData.h"
#include "physics/collision/shapes/PhysPolygonShape.h"
#include "physics/collision/shapes/PhysShape.h"
#include "physics/common/PhysSettings.h"
#include "physics/common/math/PhysMath.h"
#include "runtime/TextError.h"

using namespace physics::collision;
using namespace physics::collision::shapes;
using namespace physics::common;
using namespace physics::common::math;

namespace {

// Tolerance for results that carry rounding from trigonometry or division; values the code can
// produce exactly are compared with EXPECT_EQ instead.
constexpr double kTol = 1e-12;
const double kPi = 3.141592653589793;

// Checks each component on its own, so a failure names the axis that is off; tol defaults to kTol.
void expectVec(const PhysVec2& v, double x, double y, double tol = kTol) {
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
}

PhysTransform identity() { return PhysMath::physTransform_identity; }

// Translation (x, y) with a rotation of angle radians; e.g. placed(10, 0, kPi/2) sends local (1,
// 0) to (10, 1), as the circle box test relies on.
PhysTransform placed(double x, double y, double angle) {
    return PhysTransform(PhysVec2(x, y), PhysMat22::fromAngle(angle));
}

// Runs f and checks that it throws the physics assertion.
template <class F>
void expectAssert(F f) {
    // Passes only if f throws runtime::TextError with exactly that text; a normal return adds a
    // failure but the test goes on, and any other exception type leaves this helper uncaught.
    try {
        f();
        ADD_FAILURE() << "expected Assertion Failed";
    } catch (const runtime::TextError& e) {
        EXPECT_EQ(e.text(), "Assertion Failed");
    }
}

// One ray-table row; fraction and normal matter only in rows whose hit is true.
struct RayCase {
    const char* name;
    PhysTransform xf;
    PhysVec2 p1, p2;
    double maxFraction;
    bool hit;
    double fraction;
    PhysVec2 normal;
};

void runRays(const PhysShape& shape, const std::vector<RayCase>& cases) {
    for (const RayCase& c : cases) {
        PhysRayCastOutput out;
        bool hit = shape.rayCast(out, PhysRayCastInput(c.p1, c.p2, c.maxFraction), c.xf);
        EXPECT_EQ(hit, c.hit) << c.name;
        // When either side says miss there is no hit data to compare, and any mismatch was already
        // reported above.
        if (!hit || !c.hit) continue;
        EXPECT_NEAR(out.fraction, c.fraction, kTol) << c.name;
        expectVec(out.normal, c.normal.x, c.normal.y);
    }
}

// Corners in the order setAsBox stores them, starting at (-hx, -hy) and turning counter-clockwise,
// as the box outline test checks index by index.
std::vector<PhysVec2> boxCorners(double hx, double hy) {
    return {PhysVec2(-hx, -hy), PhysVec2(hx, -hy), PhysVec2(hx, hy), PhysVec2(-hx, hy)};
}

}  // namespace

// ---- base and circle -----------------------------------------------------

TEST(PhysShapesBase, UnknownShapeAnswersHarmlessDefaults) {
    PhysShape s;
    EXPECT_EQ(s.getType(), PhysShape::e_unknownShape);
    // Even the base shape starts with the linear slop as its radius, not zero.
    EXPECT_EQ(s.m_radius, PhysSettings::phys_linearSlop);
    PhysRayCastOutput out;
    EXPECT_FALSE(s.rayCast(out, PhysRayCastInput(PhysVec2(-1, 0), PhysVec2(1, 0)), identity()));
    EXPECT_FALSE(s.testPoint(identity(), PhysVec2()));
    EXPECT_EQ(s.copy(), nullptr);
    PhysVec2 c(5, 5);
    // No area is submerged, and the centroid argument must come back unchanged.
    EXPECT_EQ(s.computeSubmergedArea(PhysVec2(0, 1), 10, identity(), c), 0);
    EXPECT_EQ(c, PhysVec2(5, 5));
}

TEST(PhysShapesCircle, DefaultCircleIsAPointAtTheOrigin) {
    PhysCircleShape c;
    EXPECT_EQ(c.getType(), PhysShape::e_circleShape);
    EXPECT_EQ(c.getRadius(), 0);
    PhysMassData md;
    // Zero radius gives mass density·π·0² = 0, whatever the density.
    c.computeMass(md, 3);
    EXPECT_EQ(md.mass, 0);
    PhysAABB box;
    c.computeAABB(box, placed(2, 3, 0));
    // With no radius the box shrinks to the transformed centre.
    EXPECT_EQ(box.lowerBound, PhysVec2(2, 3));
    EXPECT_EQ(box.upperBound, PhysVec2(2, 3));
}

TEST(PhysShapesCircle, MassAndBoxOfAnOffsetCircle) {
    PhysCircleShape c(2);
    c.setLocalPosition(PhysVec2(1, 0));
    PhysMassData md;
    c.computeMass(md, 1);
    // Mass is density·π·r² = 1·π·4; inertia about the body origin is mass·(r²/2 + |p|²) = 4π·(2 +
    // 1) = 12π.
    EXPECT_DOUBLE_EQ(md.mass, 4 * kPi);
    EXPECT_EQ(md.center, PhysVec2(1, 0));
    EXPECT_DOUBLE_EQ(md.I, 12 * kPi);

    PhysAABB box;
    // Centre (10, 1) widened by radius 2 gives (8, -1) to (12, 3).
    c.computeAABB(box, placed(10, 0, kPi / 2));  // centre rotates to (10, 1)
    expectVec(box.lowerBound, 8, -1);
    expectVec(box.upperBound, 12, 3);

    // The live centre moves the circle.
    c.getLocalPosition().set(0, 0);
    c.computeAABB(box, identity());
    EXPECT_EQ(box.lowerBound, PhysVec2(-2, -2));
}

TEST(PhysShapesCircle, RayCasts) {
    PhysCircleShape c(1);
    // From x = -3 to 1 the ray is 4 long and meets the rim at x = -1, 2 along: fraction 0.5; a hit
    // at exactly maxFraction counts, rays starting inside or of zero length do not.
    runRays(c, {
        {"hit", identity(), PhysVec2(-3, 0), PhysVec2(1, 0), 1, true, 0.5, PhysVec2(-1, 0)},
        {"hit exactly at maxFraction", identity(), PhysVec2(-3, 0), PhysVec2(1, 0), 0.5, true, 0.5, PhysVec2(-1, 0)},
        {"just short of maxFraction", identity(), PhysVec2(-3, 0), PhysVec2(1, 0), 0.49, false, 0, PhysVec2()},
        {"starts inside", identity(), PhysVec2(0.5, 0), PhysVec2(3, 0), 1, false, 0, PhysVec2()},
        {"zero-length ray", identity(), PhysVec2(-3, 0), PhysVec2(-3, 0), 1, false, 0, PhysVec2()},
        {"passes by", identity(), PhysVec2(-3, 1.5), PhysVec2(3, 1.5), 1, false, 0, PhysVec2()},
        {"placed circle", placed(10, 0, 0), PhysVec2(5, 0), PhysVec2(15, 0), 1, true, 0.4, PhysVec2(-1, 0)},
        {"from above", identity(), PhysVec2(0, 5), PhysVec2(0, -5), 1, true, 0.4, PhysVec2(0, 1)},
    });
}

TEST(PhysShapesCircle, TestPointCountsTheRimAsInside) {
    PhysCircleShape c(2);
    c.m_p.set(1, 0);
    PhysTransform xf = identity();
    // Centre (1, 0) with radius 2: (3, 0) lies on the rim and counts as inside, a millionth beyond
    // it does not.
    EXPECT_TRUE(c.testPoint(xf, PhysVec2(3, 0)));
    EXPECT_TRUE(c.testPoint(xf, PhysVec2(1, 0)));
    EXPECT_FALSE(c.testPoint(xf, PhysVec2(3.000001, 0)));
    // The transform moves the centre to (1, 5), so (1, 6) is 1 away.
    EXPECT_TRUE(c.testPoint(placed(0, 5, 0), PhysVec2(1, 6)));
}

TEST(PhysShapesCircle, SubmergedArea) {
    PhysCircleShape c(1);
    PhysTransform xf = placed(0, 0, 0);
    PhysVec2 up(0, 1);

    PhysVec2 centroid(9, 9);
    // Surface offset -2 along up lies below the whole unit circle: no area, centroid left as it
    // was.
    EXPECT_EQ(c.computeSubmergedArea(up, -2, xf, centroid), 0);
    EXPECT_EQ(centroid, PhysVec2(9, 9));

    // Fully under the surface: the whole area π and the circle's world centre.
    EXPECT_EQ(c.computeSubmergedArea(up, 2, placed(3, -1, 0), centroid), kPi);
    EXPECT_EQ(centroid, PhysVec2(3, -1));

    // Surface through the centre leaves the lower half: area π/2, centroid 4r/(3π) below the
    // centre.
    EXPECT_DOUBLE_EQ(c.computeSubmergedArea(up, 0, xf, centroid), kPi / 2);
    expectVec(centroid, 0, -4 / (3 * kPi));
}

TEST(PhysShapesCircle, CopyAndSetTakeRadiusAndCentre) {
    PhysCircleShape c(3);
    c.m_p.set(1, 2);
    std::unique_ptr<PhysShape> copy = c.copy();
    auto* cc = dynamic_cast<PhysCircleShape*>(copy.get());
    ASSERT_NE(cc, nullptr);
    EXPECT_EQ(cc->m_radius, 3);
    EXPECT_EQ(cc->m_p, PhysVec2(1, 2));
    c.m_p.set(0, 0);
    // The copy holds its own centre; changing the original afterwards does not reach it.
    EXPECT_EQ(cc->m_p, PhysVec2(1, 2));

    // From another kind only the radius is taken.
    PhysPolygonShape poly;
    poly.m_radius = 0.5;
    // set from a non-circle takes only the radius and keeps the centre.
    cc->set(poly);
    EXPECT_EQ(cc->m_radius, 0.5);
    EXPECT_EQ(cc->m_p, PhysVec2(1, 2));
}

// ---- polygon -------------------------------------------------------------

TEST(PhysShapesPolygon, BoxOutlineAndMass) {
    PhysPolygonShape p;
    EXPECT_EQ(p.getType(), PhysShape::e_polygonShape);
    // Half extents 2 and 1 make a 4 by 2 box with outward normals, starting with the bottom edge.
    p.setAsBox(2, 1);
    ASSERT_EQ(p.getVertexCount(), 4);
    const std::vector<PhysVec2> vertices = boxCorners(2, 1);
    const std::vector<PhysVec2> normals = {PhysVec2(0, -1), PhysVec2(1, 0), PhysVec2(0, 1), PhysVec2(-1, 0)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p.m_vertices[i], vertices[i]);
        EXPECT_EQ(p.m_normals[i], normals[i]);
    }
    EXPECT_EQ(p.m_centroid, PhysVec2(0, 0));

    PhysMassData md;
    p.computeMass(md, 1);
    // Mass = density·area = 1·4·2 = 8; inertia m·(w² + h²)/12 = 8·20/12 = 40/3.
    EXPECT_EQ(md.mass, 8);
    EXPECT_EQ(md.center, PhysVec2(0, 0));
    EXPECT_NEAR(md.I, 40.0 / 3.0, kTol);

    // Density scales mass and inertia; an off-centre triangle has its own centroid.
    PhysPolygonShape tri;
    tri.setAsVector({PhysVec2(0, 0), PhysVec2(3, 0), PhysVec2(0, 3)});
    // Area 4.5 at density 2 gives mass 9, centroid at the mean of the corners (1, 1).
    tri.computeMass(md, 2);
    EXPECT_NEAR(md.mass, 9, kTol);
    expectVec(md.center, 1, 1);
    expectVec(tri.m_centroid, 1, 1);
    // Inertia of a right triangle with legs 3 about the right-angle corner: m·(a²+b²)/6.
    EXPECT_NEAR(md.I, 9 * 18 / 6.0, 1e-9);
}

TEST(PhysShapesPolygon, SetAsVectorMatchesTheBoxAndCountsVertices) {
    PhysPolygonShape p;
    p.setAsVector(boxCorners(2, 1));
    PhysPolygonShape box;
    box.setAsBox(2, 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p.m_normals[i], box.m_normals[i]);
    expectVec(p.m_centroid, 0, 0);

    // A count of 0 takes the whole vector; a fractional count such as 3.7 is cut down to 3, both
    // through setAsArray and the static asArray.
    struct Case { std::vector<PhysVec2> vs; double count; int expected; };
    const std::vector<PhysVec2> five = {PhysVec2(0, 0), PhysVec2(2, 0), PhysVec2(3, 1), PhysVec2(2, 2), PhysVec2(0, 2)};
    const Case cases[] = {
        {{PhysVec2(0, 0), PhysVec2(1, 0), PhysVec2(0, 1)}, 0, 3},
        {five, 0, 5},
        {five, 3, 3},
        {five, 3.7, 3},
    };
    for (const Case& c : cases) {
        PhysPolygonShape q;
        q.setAsArray(c.vs, c.count);
        EXPECT_EQ(q.getVertexCount(), c.expected);
        auto r = PhysPolygonShape::asArray(c.vs, c.count);
        EXPECT_EQ(r->getVertexCount(), c.expected);
    }
}

TEST(PhysShapesPolygon, RefusedOutlinesAssertAndLeaveThePolygonAsItWas) {
    struct Case { const char* name; std::vector<PhysVec2> vs; double count; };
    // Each outline is refused: fewer than two usable vertices, a count past the vector, NaN, a
    // zero-length edge (including the closing one), no area from collinear points, or a NaN
    // coordinate.
    const Case cases[] = {
        {"count 1.9", boxCorners(1, 1), 1.9},
        {"count 1", boxCorners(1, 1), 1},
        {"single vertex", {PhysVec2(1, 1)}, 0},
        {"count above the array", boxCorners(1, 1), 5},
        {"NaN count", boxCorners(1, 1), std::nan("")},
        {"repeated vertex", {PhysVec2(0, 0), PhysVec2(1, 0), PhysVec2(1, 0), PhysVec2(0, 1)}, 0},
        {"closing edge repeats", {PhysVec2(0, 0), PhysVec2(1, 0), PhysVec2(0, 1), PhysVec2(0, 0)}, 0},
        {"collinear", {PhysVec2(0, 0), PhysVec2(1, 0), PhysVec2(2, 0)}, 0},
        {"NaN vertex", {PhysVec2(0, 0), PhysVec2(std::nan(""), 0), PhysVec2(0, 1)}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysPolygonShape p;
        p.setAsBox(2, 1);
        expectAssert([&] { p.setAsVector(c.vs, c.count); });
        // After the assertion the box set just before must be intact: count, a vertex, a normal
        // and the centroid.
        EXPECT_EQ(p.getVertexCount(), 4);
        EXPECT_EQ(p.m_vertices[1], PhysVec2(2, -1));
        EXPECT_EQ(p.m_normals[1], PhysVec2(1, 0));
        EXPECT_EQ(p.m_centroid, PhysVec2(0, 0));
    }
}

TEST(PhysShapesPolygon, OutlinesWithoutAreaHaveNoNaNMass) {
    // A two-vertex outline is a segment: midpoint centroid, no mass.
    PhysPolygonShape seg;
    // Two vertices make a segment: centroid at the midpoint and the two normals opposite.
    seg.setAsVector({PhysVec2(0, 0), PhysVec2(2, 2)});
    EXPECT_EQ(seg.m_centroid, PhysVec2(1, 1));
    EXPECT_EQ(seg.m_normals[1], seg.m_normals[0].getNegative());

    // A flat box is refused and the mass record stays untouched.
    PhysPolygonShape flat;
    // A zero half width gives no area, so computeMass asserts before writing anything; md.mass
    // keeps its 7.
    flat.setAsBox(0, 1);
    PhysMassData md;
    md.mass = 7;
    expectAssert([&] { flat.computeMass(md, 1); });
    EXPECT_EQ(md.mass, 7);

    PhysPolygonShape empty;
    expectAssert([&] { empty.computeMass(md, 1); });
    PhysAABB box;
    expectAssert([&] { empty.computeAABB(box, identity()); });
    expectAssert([&] { empty.getSupport(PhysVec2(1, 0)); });
    PhysOBB obb;
    // A count of 5 over four corners is refused.
    expectAssert([&] { PhysPolygonShape::computeOBB(obb, boxCorners(1, 1), 5); });
}

TEST(PhysShapesPolygon, ArraysGrowButNeverShrink) {
    PhysPolygonShape p;
    p.setAsBox(1, 1);
    // Three vertices fit in the four-slot arrays left by the box, which keep their size.
    p.setAsVector({PhysVec2(0, 0), PhysVec2(1, 0), PhysVec2(0, 1)});
    EXPECT_EQ(p.getVertexCount(), 3);
    EXPECT_EQ(p.m_vertices.size(), 4u);
    EXPECT_EQ(p.m_vertices[3], PhysVec2(-1, 1));  // left over from the box
    PhysAABB box;
    p.computeAABB(box, identity());
    // Only the first getVertexCount vertices count: the stale (-1, 1) is ignored and the triangle
    // is widened by the 0.005 skin.
    EXPECT_EQ(box.lowerBound, PhysVec2(-0.005, -0.005));
    EXPECT_EQ(box.upperBound, PhysVec2(1.005, 1.005));
}

TEST(PhysShapesPolygon, BoundingBoxAddsTheSkinRadius) {
    PhysPolygonShape p;
    p.setAsBox(1, 1);
    PhysAABB box;
    p.computeAABB(box, identity());
    // The polygon's radius adds 0.005 on each side of the ±1 box.
    EXPECT_EQ(box.lowerBound, PhysVec2(-1.005, -1.005));
    EXPECT_EQ(box.upperBound, PhysVec2(1.005, 1.005));

    p.setAsBox(2, 1);
    // A quarter turn swaps the half extents, so x spans ±1.005 and y ±2.005 around (10, 20).
    p.computeAABB(box, placed(10, 20, kPi / 2));
    expectVec(box.lowerBound, 10 - 1.005, 20 - 2.005);
    expectVec(box.upperBound, 10 + 1.005, 20 + 2.005);
}

TEST(PhysShapesPolygon, RayCasts) {
    PhysPolygonShape p;
    p.setAsBox(1, 1);
    runRays(p, {
        {"through the box", identity(), PhysVec2(-5, 0), PhysVec2(5, 0), 1, true, 0.4, PhysVec2(-1, 0)},
        {"from above", identity(), PhysVec2(0, 5), PhysVec2(0, -5), 1, true, 0.4, PhysVec2(0, 1)},
        {"falls short", identity(), PhysVec2(-5, 0), PhysVec2(5, 0), 0.39, false, 0, PhysVec2()},
        {"starts inside", identity(), PhysVec2(0, 0), PhysVec2(5, 0), 1, false, 0, PhysVec2()},
        {"parallel outside an edge", identity(), PhysVec2(-5, 2), PhysVec2(5, 2), 1, false, 0, PhysVec2()},
        {"misses the corner", identity(), PhysVec2(-3, 0), PhysVec2(0, 3), 1, false, 0, PhysVec2()},
        {"rotated and moved box", placed(10, 0, kPi / 2), PhysVec2(10, -5), PhysVec2(10, 5), 1, true, 0.4,
         PhysVec2(0, -1)},
    });
}

TEST(PhysShapesPolygon, TestPointAndSupport) {
    PhysPolygonShape p;
    p.setAsBox(1, 1);
    struct Case { PhysVec2 point; bool inside; };
    // Points on the boundary, corner or edge, count as inside; 0.0001 outside does not.
    const Case cases[] = {{PhysVec2(1, 1), true},    {PhysVec2(0, 0), true},       {PhysVec2(1, 0.5), true},
                          {PhysVec2(1.0001, 0), false}, {PhysVec2(0, -1.0001), false}};
    for (const Case& c : cases) EXPECT_EQ(p.testPoint(identity(), c.point), c.inside) << c.point.x << "," << c.point.y;
    EXPECT_TRUE(p.testPoint(placed(5, 5, 0.3), PhysVec2(5.5, 5.5)));

    // Direction (1, 0) scores 1 for both right-hand corners; the lower index wins.
    EXPECT_EQ(p.getSupport(PhysVec2(1, 0)), 1);  // vertices 1 and 2 tie
    EXPECT_EQ(p.getSupport(PhysVec2(-1, 1)), 3);
    // getSupportVertex returns a reference into m_vertices, not a copy.
    EXPECT_EQ(&p.getSupportVertex(PhysVec2(1, 1)), &p.m_vertices[2]);
}

TEST(PhysShapesPolygon, EdgePolygon) {
    PhysPolygonShape p;
    p.setAsEdge(PhysVec2(0, 0), PhysVec2(2, 0));
    EXPECT_EQ(p.getVertexCount(), 2);
    EXPECT_EQ(p.m_centroid, PhysVec2(1, 0));
    EXPECT_EQ(p.m_normals[0], PhysVec2(0, -1));
    // -0.0 equals 0.0 under ==, so the sign of zero is not tested.
    EXPECT_EQ(p.m_normals[1], PhysVec2(-0.0, 1));
    PhysMassData md;
    md.I = 5;
    // A two-vertex polygon has no area: mass and inertia are set to 0, overwriting the 5, and the
    // centre is the centroid.
    p.computeMass(md, 1);
    EXPECT_EQ(md.mass, 0);
    EXPECT_EQ(md.center, PhysVec2(1, 0));
    EXPECT_EQ(md.I, 0);
    auto q = PhysPolygonShape::asEdge(PhysVec2(0, 0), PhysVec2(2, 0));
    EXPECT_EQ(q->m_centroid, PhysVec2(1, 0));
}

TEST(PhysShapesPolygon, OrientedBox) {
    PhysPolygonShape p;
    PhysVec2 center(2, 3);
    // Vertex (-1, -0.5) turned a quarter turn becomes (0.5, -1), then moved by (2, 3) to (2.5, 2);
    // the normals turn the same way.
    p.setAsOrientedBox(1, 0.5, center, kPi / 2);
    EXPECT_EQ(p.m_centroid, center);
    expectVec(p.m_vertices[0], 2.5, 2);
    expectVec(p.m_vertices[2], 1.5, 4);
    expectVec(p.m_normals[0], 1, 0);
    expectVec(p.m_normals[1], 0, 1);
    PhysMassData md;
    p.computeMass(md, 1);
    // Mass 2·1·1 = 2 at density 1.
    EXPECT_NEAR(md.mass, 2, kTol);
    expectVec(md.center, 2, 3, 1e-9);

    // Without a centre the box stays at the origin.
    auto q = PhysPolygonShape::asOrientedBox(1, 0.5);
    EXPECT_EQ(q->m_vertices[0], PhysVec2(-1, -0.5));
    EXPECT_EQ(q->m_centroid, PhysVec2());
}

TEST(PhysShapesPolygon, SubmergedArea) {
    PhysPolygonShape p;
    p.setAsBox(0.5, 0.5);
    PhysVec2 up(0, 1);
    PhysVec2 c(9, 9);

    // Surface through the centre: lower half of the unit box, area 0.5, centroid (0, -0.25).
    EXPECT_EQ(p.computeSubmergedArea(up, 0, identity(), c), 0.5);
    EXPECT_EQ(c, PhysVec2(0, -0.25));

    // The box spans y 3.5 to 4.5, above the surface at height 1, so nothing is submerged and the
    // centroid is kept.
    EXPECT_EQ(p.computeSubmergedArea(up, 1, placed(3, 4, 0), c), 0);  // surface below the box
    EXPECT_EQ(c, PhysVec2(0, -0.25));

    EXPECT_EQ(p.computeSubmergedArea(up, 5, placed(3, 4, 0), c), 1);
    EXPECT_EQ(c, PhysVec2(3, 4));

    // A tilted surface through the centre halves the box along a diagonal.
    PhysVec2 diag(std::sqrt(0.5), std::sqrt(0.5));
    // Below the line x + y = 0 lies the triangle (-0.5, -0.5), (0.5, -0.5), (-0.5, 0.5): area 0.5,
    // centroid at the mean of its corners.
    EXPECT_NEAR(p.computeSubmergedArea(diag, 0, identity(), c), 0.5, kTol);
    expectVec(c, -1.0 / 6.0, -1.0 / 6.0);
}

TEST(PhysShapesPolygon, OrientedBoundingBox) {
    // The first edge wins among equal areas.
    PhysOBB obb;
    // For a box, every edge gives area 8; the first edge's direction (1, 0) is kept.
    PhysPolygonShape::computeOBB(obb, boxCorners(2, 1), 4);
    EXPECT_EQ(obb.R.col1, PhysVec2(1, 0));
    EXPECT_EQ(obb.R.col2, PhysVec2(-0.0, 1));
    EXPECT_EQ(obb.center, PhysVec2(0, 0));
    EXPECT_EQ(obb.extents, PhysVec2(2, 1));

    // A rotated box is found along its own edges.
    PhysPolygonShape rotated;
    rotated.setAsOrientedBox(2, 1, PhysVec2(1, 1), 0.5);
    PhysPolygonShape::computeOBB(obb, rotated.m_vertices, 4);
    expectVec(obb.center, 1, 1, 1e-9);
    expectVec(obb.extents, 2, 1, 1e-9);
    EXPECT_NEAR(obb.R.getAngle(), 0.5, 1e-9);

    // A later edge within 5 % of the best does not replace it: the first,
    // slightly tilted edge gives a box of about 4.02; the upright edges give
    // 4, which is not small enough.
    std::vector<PhysVec2> quad = {PhysVec2(0, 0), PhysVec2(4, 0.1), PhysVec2(4, 1), PhysVec2(0, 1)};
    PhysPolygonShape::computeOBB(obb, quad, 4);
    double len = std::sqrt(16.01);
    expectVec(obb.R.col1, 4 / len, 0.1 / len);
    // Area is 4·extents.x·extents.y; more than 4 shows the tilted first edge was kept over the
    // upright edges.
    EXPECT_GT(obb.extents.x * obb.extents.y * 4, 4.0);
}

TEST(PhysShapesPolygon, CopyOwnsItsGeometry) {
    PhysPolygonShape p;
    p.setAsVector({PhysVec2(0, 0), PhysVec2(3, 0), PhysVec2(0, 3)});
    p.m_radius = 0.25;
    std::unique_ptr<PhysShape> copy = p.copy();
    auto* q = dynamic_cast<PhysPolygonShape*>(copy.get());
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->getVertexCount(), 3);
    EXPECT_EQ(q->m_radius, 0.25);
    EXPECT_EQ(q->m_centroid, p.m_centroid);
    p.setAsBox(5, 5);
    // The copy owns its vertices: resetting the original to a 5 by 5 box leaves the copy's (3, 0).
    EXPECT_EQ(q->m_vertices[1], PhysVec2(3, 0));

    // Copying a smaller outline keeps the receiver's larger arrays.
    PhysPolygonShape big;
    big.setAsBox(1, 1);
    // set copies the 3 vertices into big's 4-slot arrays without shrinking them.
    big.set(*q);
    EXPECT_EQ(big.getVertexCount(), 3);
    EXPECT_EQ(big.m_vertices.size(), 4u);
}

// ---- edge ----------------------------------------------------------------

TEST(PhysShapesEdge, ConstructionDerivesDirectionNormalAndCores) {
    PhysEdgeShape e(PhysVec2(0, 0), PhysVec2(4, 0));
    EXPECT_EQ(e.getType(), PhysShape::e_edgeShape);
    // Direction is the unit vector from vertex 1 to vertex 2; the normal (0, -1) is that direction
    // turned clockwise.
    EXPECT_EQ(e.getDirectionVector(), PhysVec2(1, 0));
    EXPECT_EQ(e.getLength(), 4);
    EXPECT_EQ(e.getNormalVector(), PhysVec2(0, -1));
    // Core vertices are the endpoints moved 0.04 inward along the edge and 0.04 against the
    // normal.
    EXPECT_EQ(e.getCoreVertex1(), PhysVec2(0.04, 0.04));
    EXPECT_DOUBLE_EQ(e.getCoreVertex2().x, 3.96);
    EXPECT_EQ(e.getCoreVertex2().y, 0.04);
    EXPECT_EQ(e.getCorner1Vector(), e.getNormalVector());
    EXPECT_EQ(e.getCorner2Vector(), PhysVec2(-0.0, 1));
    EXPECT_FALSE(e.corner1IsConvex());
    EXPECT_FALSE(e.m_hasVertex0);
    EXPECT_EQ(e.getPrevEdge(), nullptr);
    EXPECT_EQ(e.m_radius, PhysSettings::phys_linearSlop);

    PhysEdgeShape dot(PhysVec2(1, 1), PhysVec2(1, 1));
    EXPECT_EQ(dot.getLength(), 0);
    // A zero-length edge gets a zero direction rather than a division by zero.
    EXPECT_EQ(dot.getDirectionVector(), PhysVec2(0, 0));
}

TEST(PhysShapesEdge, MassBoxAndPointTest) {
    PhysEdgeShape e(PhysVec2(0, 0), PhysVec2(4, 0));
    PhysMassData md;
    md.mass = 3;
    md.I = 3;
    // An edge has no mass: mass, inertia and centre are all set to zero, the centre not to the
    // midpoint.
    e.computeMass(md, 1);
    EXPECT_EQ(md.mass, 0);
    EXPECT_EQ(md.I, 0);
    EXPECT_EQ(md.center, PhysVec2(0, 0));

    PhysAABB box;
    e.computeAABB(box, identity());
    EXPECT_EQ(box.lowerBound, PhysVec2(0, 0));
    // The box is the endpoints alone, without the radius.
    EXPECT_EQ(box.upperBound, PhysVec2(4, 0));

    // A point on the segment itself still tests outside.
    EXPECT_FALSE(e.testPoint(identity(), PhysVec2(2, 0)));
}

TEST(PhysShapesEdge, OneSidedRayCasts) {
    PhysEdgeShape e(PhysVec2(0, 0), PhysVec2(4, 0));
    runRays(e, {
        {"normal side", identity(), PhysVec2(2, -1), PhysVec2(2, 1), 1, true, 0.5, PhysVec2(0, -1)},
        {"back side", identity(), PhysVec2(2, 1), PhysVec2(2, -1), 1, false, 0, PhysVec2()},
        {"past the end", identity(), PhysVec2(5, -1), PhysVec2(5, 1), 1, false, 0, PhysVec2()},
        {"exactly at the first end", identity(), PhysVec2(0, -1), PhysVec2(0, 1), 1, true, 0.5, PhysVec2(0, -1)},
        {"exactly at the second end", identity(), PhysVec2(4, -1), PhysVec2(4, 1), 1, true, 0.5, PhysVec2(0, -1)},
        {"along the edge", identity(), PhysVec2(-1, 0), PhysVec2(5, 0), 1, false, 0, PhysVec2()},
        {"short of the edge", identity(), PhysVec2(2, -1), PhysVec2(2, 1), 0.49, false, 0, PhysVec2()},
        {"hit exactly at maxFraction", identity(), PhysVec2(2, -1), PhysVec2(2, 1), 0.5, true, 0.5, PhysVec2(0, -1)},
        {"moved and turned", placed(0, 10, kPi), PhysVec2(-2, 12), PhysVec2(-2, 8), 1, true, 0.5, PhysVec2(0, 1)},
    });
}

TEST(PhysShapesEdge, SupportPicksTheFartherCoreVertex) {
    PhysEdgeShape e(PhysVec2(0, 0), PhysVec2(4, 0));
    PhysTransform xf = placed(1, 2, 0);
    // The result aliases s_supportVec, so a later call rewrites what s shows; copy it to keep it.
    const PhysVec2& s = e.support(xf, 1, 0);
    EXPECT_EQ(&s, &e.s_supportVec);
    // Core vertices (0.04, 0.04) and (3.96, 0.04) moved by (1, 2); direction (1, 0) picks the
    // second.
    expectVec(s, 4.96, 2.04);
    // Both core vertices have the same height, so the tie goes to the second.
    expectVec(e.support(xf, 0, 1), 4.96, 2.04);  // tie: the second core vertex
    expectVec(e.support(xf, -1, 0), 1.04, 2.04);
    expectVec(e.getFirstVertex(xf), 1.04, 2.04);
}

TEST(PhysShapesEdge, SubmergedShares) {
    PhysVec2 up(0, 1);
    PhysVec2 c(9, 9);

    PhysEdgeShape low(PhysVec2(0, 0), PhysVec2(4, 0));
    EXPECT_EQ(low.computeSubmergedArea(up, -1, identity(), c), 0);
    EXPECT_EQ(c, PhysVec2(9, 9));
    // The share is the triangle of the edge with (0, 1), the surface point offset along up: area
    // 4·1/2 = 2, centroid the mean of the three points.
    EXPECT_EQ(low.computeSubmergedArea(up, 1, identity(), c), 2);
    expectVec(c, 4.0 / 3.0, 1.0 / 3.0);

    PhysEdgeShape rising(PhysVec2(0, 0), PhysVec2(2, 2));
    // The edge is cut at (1, 1) where it crosses the surface; triangle (0, 0), (1, 1), (0, 1) has
    // area 0.5.
    EXPECT_EQ(rising.computeSubmergedArea(up, 1, identity(), c), 0.5);
    expectVec(c, 1.0 / 3.0, 2.0 / 3.0);

    // Summed over a closed loop the shares give the polygon's submerged area.
    PhysPolygonShape box;
    box.setAsBox(0.5, 0.5);
    PhysTransform xf = placed(0.25, 0.1, 0.3);
    PhysVec2 tilted(std::sin(0.2), std::cos(0.2));
    double expected = box.computeSubmergedArea(tilted, 0.15, xf, c);
    double total = 0;
    for (int i = 0; i < 4; ++i) {
        // Edges taken in the box's own counter-clockwise order, closing from vertex 3 back to 0.
        PhysEdgeShape edge(box.m_vertices[i], box.m_vertices[(i + 1) % 4]);
        total += edge.computeSubmergedArea(tilted, 0.15, xf, c);
    }
    EXPECT_NEAR(total, expected, kTol);
}

TEST(PhysShapesEdge, CopyKeepsGhostVerticesButNoLinks) {
    PhysEdgeShape e(PhysVec2(0, 0), PhysVec2(4, 0));
    PhysEdgeShape prev(PhysVec2(-1, 1), PhysVec2(0, 0));
    e.m_v0.set(-1, 1);
    e.m_v3.set(5, 1);
    e.m_hasVertex0 = true;
    e.m_hasVertex3 = true;
    e.m_radius = 0.2;
    // setPrevEdge stores the link, replaces core vertex 1 with the given point and records corner
    // 1 as convex.
    e.setPrevEdge(&prev, PhysVec2(0.1, 0.1), PhysVec2(0.5, 0.5), true);
    EXPECT_EQ(e.getPrevEdge(), &prev);
    EXPECT_TRUE(e.corner1IsConvex());
    EXPECT_EQ(e.getCoreVertex1(), PhysVec2(0.1, 0.1));

    std::unique_ptr<PhysShape> copy = e.copy();
    auto* c = dynamic_cast<PhysEdgeShape*>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->m_hasVertex0);
    EXPECT_TRUE(c->m_hasVertex3);
    EXPECT_EQ(c->m_v0, PhysVec2(-1, 1));
    EXPECT_EQ(c->m_v3, PhysVec2(5, 1));
    EXPECT_EQ(c->getVertex1(), e.getVertex1());
    EXPECT_EQ(c->getVertex2(), e.getVertex2());
    EXPECT_EQ(c->m_radius, 0.2);
    // A copy keeps the ghost vertices, endpoints and radius but drops both links.
    EXPECT_EQ(c->getPrevEdge(), nullptr);
    EXPECT_EQ(c->getNextEdge(), nullptr);
    EXPECT_FALSE(c->corner1IsConvex());
    // Without a link, corner 1 is not convex and core vertex 1 is recomputed from the endpoints.
    EXPECT_EQ(c->getCoreVertex1(), PhysVec2(0.04, 0.04));
}
