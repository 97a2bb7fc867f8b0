/*
 * Unit tests for the axis-aligned box. They cover union through combine (including a box combined
 * with itself), overlap and containment that count shared edges, extents, centre, validity, and
 * the slab ray cast's fractions and normals. A local helper builds each box from two corners, and
 * the table-driven tests stream a case label into each failure message. The last test checks the
 * defaults of the ray-cast input and the oriented box.
 */
#include <gtest/gtest.h>

#include <limits>

#include "physics/collision/PhysAABB.h"
#include "physics/collision/PhysOBB.h"
#include "physics/collision/PhysRayCastInput.h"
#include "physics/collision/PhysRayCastOutput.h"
#include "physics/common/math/PhysMath.h"

using namespace physics::collision;
using namespace physics::common::math;

namespace {

// Sets the corners exactly as given with no reordering, so box(1, 0, 0, 1) yields the inverted box
// that isValid must reject.
PhysAABB box(double lx, double ly, double ux, double uy) {
    PhysAABB b;
    b.lowerBound.set(lx, ly);
    b.upperBound.set(ux, uy);
    return b;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(PhysShapesAABB, CombineIsTheUnionAndMayTakeItself) {
    PhysAABB a = box(0, 0, 4, 4);
    PhysAABB inner = box(1, 1, 2, 2);
    PhysAABB r;
    // The inner box lies within a, so the union must equal a exactly.
    r.combine(a, inner);
    EXPECT_EQ(r.lowerBound, a.lowerBound);
    EXPECT_EQ(r.upperBound, a.upperBound);

    PhysAABB self = box(0, 0, 1, 1);
    // The receiver is also the first argument. The union of (0,0)-(1,1) with (-1,0.5)-(0.5,3)
    // takes the smaller lower and larger upper coordinates, giving (-1,0)-(1,3).
    self.combine(self, box(-1, 0.5, 0.5, 3));
    EXPECT_EQ(self.lowerBound, PhysVec2(-1, 0));
    EXPECT_EQ(self.upperBound, PhysVec2(1, 3));
    self.combine(self, self);
    EXPECT_EQ(self.lowerBound, PhysVec2(-1, 0));
}

TEST(PhysShapesAABB, OverlapCountsTouchingBoxes) {
    PhysAABB a = box(0, 0, 1, 1);
    struct Case { PhysAABB other; bool overlap; };
    // Touching counts as overlap: a shared edge at x = 1 or a shared corner at (1,1) is true. A
    // gap of 1e-6 on either axis is false.
    const Case cases[] = {
        {box(0.5, 0.5, 2, 2), true},
        {box(1, 0, 2, 1), true},      // shared edge
        {box(1, 1, 2, 2), true},      // shared corner
        {box(1.000001, 0, 2, 1), false},
        {box(0, -2, 1, -0.000001), false},
        {box(-3, -3, 3, 3), true},    // around
    };
    for (const Case& c : cases) {
        EXPECT_EQ(a.testOverlap(c.other), c.overlap) << c.other.lowerBound.x << "," << c.other.lowerBound.y;
        // Overlap must be symmetric, so every case is checked in both orders.
        EXPECT_EQ(c.other.testOverlap(a), c.overlap);
    }
}

TEST(PhysShapesAABB, ContainsIncludesEdges) {
    PhysAABB a = box(0, 0, 4, 4);
    EXPECT_TRUE(a.contains(a));
    EXPECT_TRUE(a.contains(box(1, 1, 2, 2)));
    // Edges are inclusive, but exceeding the upper bound by 1e-7 or the lower bound by 1e-9
    // already fails containment.
    EXPECT_FALSE(a.contains(box(1, 1, 4.0000001, 2)));
    EXPECT_FALSE(a.contains(box(-1e-9, 1, 2, 2)));
}

TEST(PhysShapesAABB, ExtentsCentreAndValidity) {
    PhysAABB a = box(0, 0, 4, 2);
    // For (0,0)-(4,2), the extents are half the size, (2,1), and the centre is the midpoint, also
    // (2,1).
    EXPECT_EQ(a.getExtents(), PhysVec2(2, 1));
    EXPECT_EQ(a.getCenter(), PhysVec2(2, 1));

    EXPECT_TRUE(box(1, 1, 1, 1).isValid());
    EXPECT_FALSE(box(1, 0, 0, 1).isValid());
    EXPECT_FALSE(box(0, 0, kNaN, 1).isValid());
    EXPECT_FALSE(box(-std::numeric_limits<double>::infinity(), 0, 1, 1).isValid());
}

TEST(PhysShapesAABB, SlabRayCast) {
    struct Case {
        const char* name;
        PhysAABB b;
        PhysVec2 p1, p2;
        double maxFraction;
        bool hit;
        double fraction;
        PhysVec2 normal;
    };
    // Traced cases. For "left face", the ray runs from x = -1 to 3, a span of 4, so it enters x =
    // 0 at 1/4. For "beyond maxFraction", it enters x = 2 at 3/4, which is past 0.5 but is still
    // reported as a hit. For "going down", y runs from 3 toward 1.5 and reaches y = 1 at 2/1.5 =
    // 4/3. For "starts inside", it reaches x = 0 at (0 - 0.5)/2 = -0.25.
    const Case cases[] = {
        {"left face", box(0, 0, 1, 1), PhysVec2(-1, 0.5), PhysVec2(3, 0.5), 1, true, 0.25, PhysVec2(-1, 0)},
        {"beyond maxFraction still hits", box(2, 0, 3, 1), PhysVec2(-1, 0.5), PhysVec2(3, 0.5), 0.5, true, 0.75,
         PhysVec2(-1, 0)},
        {"right face", box(0, 0, 1, 1), PhysVec2(3, 0.5), PhysVec2(-1, 0.5), 1, true, 0.5, PhysVec2(1, 0)},
        {"vertical going up", box(0, 0, 1, 1), PhysVec2(0.5, -2), PhysVec2(0.5, 2), 1, true, 0.5, PhysVec2(0, -1)},
        {"vertical going down", box(0, 0, 1, 1), PhysVec2(0.5, 3), PhysVec2(0.5, 1.5), 1, true, 4.0 / 3.0,
         PhysVec2(0, 1)},
        {"starts inside: negative fraction", box(0, 0, 1, 1), PhysVec2(0.5, 0.5), PhysVec2(2.5, 0.5), 1, true, -0.25,
         PhysVec2(-1, 0)},
        {"vertical outside", box(0, 0, 1, 1), PhysVec2(5, -1), PhysVec2(5, 2), 1, false, 0, PhysVec2()},
        {"misses above", box(0, 0, 1, 1), PhysVec2(-1, 2), PhysVec2(3, 1.5), 1, false, 0, PhysVec2()},
    };
    for (const Case& c : cases) {
        PhysRayCastOutput out;
        PhysRayCastInput in(c.p1, c.p2, c.maxFraction);
        bool hit = c.b.rayCast(out, in);
        EXPECT_EQ(hit, c.hit) << c.name;
        // Fraction and normal are only meaningful when both the case and the cast report a hit.
        if (!c.hit || !hit) continue;
        EXPECT_NEAR(out.fraction, c.fraction, 1e-12) << c.name;
        EXPECT_EQ(out.normal, c.normal) << c.name;
    }
}

TEST(PhysShapesAABB, RayParallelToBothSlabsFromInsideKeepsTheNormal) {
    PhysRayCastOutput out;
    // A sentinel normal shows that no face was chosen when the ray is parallel to both slabs.
    out.normal.set(7, 7);
    PhysRayCastInput in(PhysVec2(0.5, 0.5), PhysVec2(0.5, 0.5));
    EXPECT_TRUE(box(0, 0, 1, 1).rayCast(out, in));
    EXPECT_EQ(out.normal, PhysVec2(7, 7));
    // With no slab crossed, the fraction stays at its initial lowest value.
    EXPECT_EQ(out.fraction, -PhysMath::MAX_VALUE);
}

TEST(PhysShapesAABB, RecordsStartEmptyAndCopyTheirPoints) {
    PhysRayCastInput empty;
    // A default input has maxFraction 1 and both points at the origin.
    EXPECT_EQ(empty.maxFraction, 1);
    EXPECT_EQ(empty.p1, PhysVec2());
    EXPECT_EQ(empty.p2, PhysVec2());

    PhysVec2 p1(1, 2);
    PhysRayCastInput in(p1, PhysVec2(3, 4));
    // Changing the source vector afterwards must not change the stored p1.
    p1.set(9, 9);
    EXPECT_EQ(in.p1, PhysVec2(1, 2));

    PhysOBB obb;
    EXPECT_EQ(obb.R.col1, PhysVec2(0, 1));
    EXPECT_EQ(obb.center, PhysVec2());
}
