/*
 * Tests the closest-distance query, the separating function and time of impact between convex
 * shapes. Query bundles two proxies, their transforms and a simplex cache that persists between
 * runs, so a second run starts from the first run's result. Fixed tables cover circles,
 * overlapping and separated squares, proxy indexing and touching overlap. A seeded random test
 * compares polygon distances against an exhaustive vertex-to-edge search. The time-of-impact table
 * sweeps circle B along x toward a fixed circle A.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "physics/collision/PhysDistance.h"
#include "physics/collision/PhysSeparationFunction.h"
#include "physics/collision/PhysTimeOfImpact.h"
#include "physics/collision/shapes/PhysCircleShape.h"
#include "physics/collision/shapes/PhysEdgeShape.h"
#include "physics/collision/shapes/PhysPolygonShape.h"
#include "physics/common/PhysSettings.h"
#include "physics/common/math/PhysMath.h"
#include "runtime/TextError.h"

using namespace physics::collision;
using namespace physics::collision::shapes;
using namespace physics::common::math;

namespace {

// Builds a transform from a position and a rotation angle; the angle defaults to zero.
PhysTransform placed(double x, double y, double angle = 0) { return PhysTransform(PhysVec2(x, y), PhysMat22::fromAngle(angle)); }

// The cache is default-initialised once and reused by every run call, so repeated runs warm-start
// from the previous simplex.
struct Query {
    PhysDistanceProxy a, b;
    PhysTransform xfA, xfB;
    PhysSimplexCache cache;
    PhysDistanceOutput out;

    Query(const PhysShape& sa, PhysTransform ta, const PhysShape& sb, PhysTransform tb) : xfA(ta), xfB(tb) {
        a.set(sa);
        b.set(sb);
    }
    // The input points into this object's own proxies and transforms, rebuilt on each call; with
    // useRadii false the circle table shows centre points being measured instead of surfaces.
    PhysDistanceOutput& run(bool useRadii) {
        PhysDistanceInput in;
        in.proxyA = &a;
        in.proxyB = &b;
        in.transformA = &xfA;
        in.transformB = &xfB;
        in.useRadii = useRadii;
        PhysDistance::distance(out, cache, in);
        return out;
    }
};

PhysCircleShape circle(double r) { return PhysCircleShape(r); }

PhysPolygonShape square(double h) {
    PhysPolygonShape p;
    p.setAsBox(h, h);
    return p;
}

// Projects p onto segment ab, clamps the parameter to [0, 1] so the nearest point stays on the
// segment, and measures to it. For p (1, 1), a (0, 0), b (2, 0): t = 2/4 = 0.5, nearest point (1,
// 0), distance 1.
double segmentPointDistance(const PhysVec2& p, const PhysVec2& a, const PhysVec2& b) {
    PhysVec2 ab = PhysMath::subtractVV(b, a);
    double t = PhysMath::clamp(PhysMath::dot(PhysMath::subtractVV(p, a), ab) / PhysMath::dot(ab, ab), 0, 1);
    return PhysMath::distance(p, PhysVec2(a.x + t * ab.x, a.y + t * ab.y));
}

// Separating-axis overlap test of two world polygons.
bool polygonsOverlap(const std::vector<PhysVec2>& p, const std::vector<PhysVec2>& q) {
    // Each edge normal of both polygons is a candidate axis; if the two polygons' projections onto
    // any of them do not meet, they are separate. Equal end points count as overlap because the
    // comparisons are strict.
    for (const auto* poly : {&p, &q}) {
        for (size_t i = 0; i < poly->size(); ++i) {
            PhysVec2 e = PhysMath::subtractVV((*poly)[(i + 1) % poly->size()], (*poly)[i]);
            // Edge vector turned a quarter turn; it need not be unit length since only the order
            // of projections is compared.
            PhysVec2 n(e.y, -e.x);
            double minP = 1e300, maxP = -1e300, minQ = 1e300, maxQ = -1e300;
            for (auto& v : p) minP = std::min(minP, PhysMath::dot(v, n)), maxP = std::max(maxP, PhysMath::dot(v, n));
            for (auto& v : q) minQ = std::min(minQ, PhysMath::dot(v, n)), maxQ = std::max(maxQ, PhysMath::dot(v, n));
            if (maxP < minQ || maxQ < minP) return false;
        }
    }
    return true;
}

// Overlapping polygons give 0; otherwise the shortest gap between disjoint convex polygons runs
// from a vertex of one to an edge of the other, so every vertex is tested against every edge in
// both directions.
double bruteDistance(const std::vector<PhysVec2>& p, const std::vector<PhysVec2>& q) {
    if (polygonsOverlap(p, q)) return 0;
    double best = 1e300;
    for (size_t i = 0; i < p.size(); ++i)
        for (size_t j = 0; j < q.size(); ++j) {
            best = std::min(best, segmentPointDistance(p[i], q[j], q[(j + 1) % q.size()]));
            best = std::min(best, segmentPointDistance(q[j], p[i], p[(i + 1) % p.size()]));
        }
    return best;
}

}  // namespace

TEST(PhysDistance, CirclesTable) {
    struct Case {
        double gap;
        bool radii;
        double distance;
        PhysVec2 pointA, pointB;
    };
    // Two unit circles with centres gap apart. Gap 5 with radii: 5 − 1 − 1 = 3, witness points on
    // the surfaces at x 1 and 4; without radii the centres 0 and 5 are used. Gap 1.5 with radii
    // overlaps, so the distance is 0 and both points sit at the midpoint 0.75.
    const Case cases[] = {
        {5, true, 3, PhysVec2(1, 0), PhysVec2(4, 0)},
        {5, false, 5, PhysVec2(0, 0), PhysVec2(5, 0)},
        {1.5, true, 0, PhysVec2(0.75, 0), PhysVec2(0.75, 0)},
    };
    for (const auto& c : cases) {
        PhysCircleShape a = circle(1), b = circle(1);
        Query q(a, placed(0, 0), b, placed(c.gap, 0));
        auto& out = q.run(c.radii);
        EXPECT_NEAR(out.distance, c.distance, 1e-12) << c.gap;
        EXPECT_NEAR(out.pointA.x, c.pointA.x, 1e-12);
        EXPECT_NEAR(out.pointB.x, c.pointB.x, 1e-12);
        // Each pair of circle proxies is expected to finish in a single iteration.
        EXPECT_EQ(out.iterations, 1);
    }
}

TEST(PhysDistance, OverlappingSquaresEndInATriangle) {
    PhysPolygonShape a = square(1), b = square(1);
    Query q(a, placed(0, 0), b, placed(0.1, 0.05));
    auto& out = q.run(false);
    // Without radii the squares overlap deeply, so the expected distance is exactly zero.
    EXPECT_EQ(out.distance, 0);
    EXPECT_EQ(out.pointA, out.pointB);
    EXPECT_LE(out.iterations, 20);
    // A three-vertex cache records that the final simplex is a triangle.
    EXPECT_EQ(q.cache.count, 3);
}

TEST(PhysDistance, AStaleCacheIsDiscarded) {
    PhysPolygonShape a = square(1), b = square(1);
    // Unit half-size squares with centres 5 apart in x face each other across 5 − 1 − 1 = 3.
    Query q(a, placed(0, 0), b, placed(5, 0.5));
    q.run(false);
    // The closest features are two parallel faces, leaving a two-vertex simplex.
    ASSERT_EQ(q.cache.count, 2);
    // Pretend the cached edge was ten times longer: the query starts from vertex 0.
    q.cache.metric *= 10;
    auto& out = q.run(false);
    EXPECT_NEAR(out.distance, 3, 1e-12);
    // More than one iteration shows the cached simplex was not reused.
    EXPECT_GT(out.iterations, 1);
}

TEST(PhysDistance, ProxyChecksAndSupportTies) {
    PhysPolygonShape sq = square(1);
    PhysDistanceProxy proxy;
    proxy.set(sq);
    // Index m_count is one past the last vertex and must throw.
    EXPECT_THROW(proxy.getVertex(proxy.m_count), runtime::TextError);
    // (0, -1) is equally good for vertices 0 and 1: the lower index wins.
    EXPECT_EQ(proxy.getSupport(PhysVec2(0, -1)), 0);
    EXPECT_EQ(proxy.getSupport(PhysVec2(1, 0)), 1);
    PhysCircleShape bare(1);
    bare.m_type = PhysShape::e_unknownShape;
    // A shape of unknown type cannot be turned into a proxy.
    EXPECT_THROW(proxy.set(bare), runtime::TextError);
    PhysEdgeShape edge(PhysVec2(0, 0), PhysVec2(2, 0));
    proxy.set(edge);
    EXPECT_EQ(proxy.m_count, 2);
    EXPECT_EQ(proxy.getVertex(1), PhysVec2(2, 0));
}

TEST(PhysDistance, ShapeOverlapTable) {
    struct Case {
        double gap;
        bool overlap;
    };
    // Unit circles touch at gap 2, which still counts as overlap; 2.001 does not; 0.5 clearly
    // overlaps.
    for (auto c : {Case{2, true}, Case{2.001, false}, Case{0.5, true}}) {
        PhysCircleShape a = circle(1), b = circle(1);
        EXPECT_EQ(PhysShape::testOverlap(a, placed(0, 0), b, placed(c.gap, 0)), c.overlap) << c.gap;
    }
}

TEST(PhysDistance, SeededPolygonDistancesMatchBruteForce) {
    // A fixed seed makes every run check the same 300 cases.
    std::mt19937 rng(2024);
    std::uniform_real_distribution<double> unit(0, 1);
    auto randomPolygon = [&]() {
        // rng() % 6 gives 0 to 5, so polygons have 3 to 8 vertices, with radius between 0.3 and
        // 2.3.
        int n = 3 + static_cast<int>(rng() % 6);
        double r = 0.3 + 2 * unit(rng);
        std::vector<PhysVec2> vs;
        for (int i = 0; i < n; ++i) {
            // Each vertex angle moves forward by at most 0.3 of its angular step, so vertices stay
            // in order around a circle and the polygon stays convex.
            double a = 2 * physics::common::PhysSettings::phys_pi * (i + 0.3 * unit(rng)) / n;
            vs.emplace_back(r * std::cos(a), r * std::sin(a));
        }
        PhysPolygonShape p;
        p.setAsVector(vs);
        return p;
    };
    int apart = 0;
    for (int t = 0; t < 300; ++t) {
        PhysPolygonShape a = randomPolygon(), b = randomPolygon();
        // Centres in [−4, 4] on both axes and angles in [0, 6.3), so pairs range from deep overlap
        // to well apart.
        PhysTransform ta = placed(8 * unit(rng) - 4, 8 * unit(rng) - 4, 6.3 * unit(rng));
        PhysTransform tb = placed(8 * unit(rng) - 4, 8 * unit(rng) - 4, 6.3 * unit(rng));
        std::vector<PhysVec2> wa, wb;
        // World-space vertices for the brute-force reference, built with the same transforms the
        // query gets.
        for (int i = 0; i < a.m_vertexCount; ++i) wa.push_back(PhysMath::mulX(ta, a.m_vertices[i]));
        for (int i = 0; i < b.m_vertexCount; ++i) wb.push_back(PhysMath::mulX(tb, b.m_vertices[i]));
        Query q(a, ta, b, tb);
        auto& out = q.run(false);
        double expected = bruteDistance(wa, wb);
        if (expected > 0) ++apart;
        EXPECT_NEAR(out.distance, expected, 1e-9) << "trial " << t;
        EXPECT_LE(out.iterations, 20);
        // The witness points lie on the shapes and are as far apart as reported.
        EXPECT_NEAR(PhysMath::distance(out.pointA, out.pointB), out.distance, 1e-9);
    }
    // More than 100 separated pairs keeps the comparison from resting mostly on the zero-distance
    // case.
    EXPECT_GT(apart, 100);
}

TEST(PhysTimeOfImpact, Table) {
    PhysCircleShape a = circle(0.5), b = circle(0.5);
    // A sweep whose centre moves along x from x0 to x1, with no rotation set.
    auto sweepOf = [](double x0, double x1) {
        PhysSweep s;
        s.c0.set(x0, 0);
        s.c.set(x1, 0);
        return s;
    };
    struct Case {
        const char* name;
        double startB, endB;
        double expected;
    };
    const Case cases[] = {
        {"overlapping at the start", 0.5, 0.5, 1.0},
        {"never close", 10, 8, 1.0},
        {"starting within half a tolerance of the target", 0.9975, 0.9975, 1.0},
    };
    // Each case expects exactly 1.0: the pair already overlapping, B never closer than 7 units
    // surface to surface, and B held still 0.9975 from A.
    for (const auto& c : cases) {
        PhysSweep sa = sweepOf(0, 0), sb = sweepOf(c.startB, c.endB);
        PhysTOIInput in;
        in.proxyA.set(a);
        in.proxyB.set(b);
        in.sweepA = &sa;
        in.sweepB = &sb;
        in.tolerance = 0.005;
        EXPECT_EQ(PhysTimeOfImpact::timeOfImpact(in), c.expected) << c.name;
    }

    // Head-on: the centres end 0.995 apart, to within 0.025 tolerance.
    PhysSweep sa = sweepOf(0, 0), sb = sweepOf(10, 0);
    PhysTOIInput in;
    in.proxyA.set(a);
    in.proxyB.set(b);
    in.sweepA = &sa;
    in.sweepB = &sb;
    in.tolerance = 0.005;
    double t = PhysTimeOfImpact::timeOfImpact(in);
    // B moves linearly from x 10 to 0, so at fraction t its centre is 10(1 − t) from A's; the
    // allowed error is 0.025 × 0.005 = 1.25e-4.
    EXPECT_NEAR(10 * (1 - t), 0.995, 0.025 * 0.005);

    sb.t0 = 0.5;
    // Setting B's sweep start time to 0.5 makes the query throw.
    EXPECT_THROW(PhysTimeOfImpact::timeOfImpact(in), runtime::TextError);
}

TEST(PhysTimeOfImpact, ParallelFacesGiveAUnitAxisFromAToB) {
    PhysPolygonShape a = square(1), b = square(1);
    PhysDistanceProxy pa, pb;
    pa.set(a);
    pb.set(b);
    // Faces at x 1 and x 2 leave a gap of 1 between the squares.
    PhysTransform ta = placed(0, 0), tb = placed(3, 0.5);
    PhysSimplexCache cache;
    cache.count = 2;
    cache.indexA[0] = 1, cache.indexA[1] = 2;  // A's right face
    cache.indexB[0] = 3, cache.indexB[1] = 0;  // B's left face
    PhysSeparationFunction f;
    // Built from a hand-made cache of two vertices on each side rather than from a distance query.
    f.initialize(cache, pa, ta, pb, tb);
    EXPECT_NEAR(f.m_axis.length(), 1, 1e-12);
    // The axis is unit length, and evaluating at the same transforms reports the face gap of 1.
    EXPECT_NEAR(f.evaluate(ta, tb), 1, 1e-12);
    cache.count = 3;
    // A three-vertex cache is refused.
    EXPECT_THROW(f.initialize(cache, pa, ta, pb, tb), runtime::TextError);
}
