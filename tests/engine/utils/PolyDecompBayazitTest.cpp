#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/utils/PolyDecompBayazit.h"
#include "runtime/Trace.h"

using tessark::utils::PolyDecompBayazit;
using Point = PolyDecompBayazit::Point;
using Points = std::vector<Point>;

namespace {

// Signed area (y up: counter-clockwise is positive).
double signedArea(const Points& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Point& u = p[i];
        const Point& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

bool isConvexCCW(const Points& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        const Point& a = p[(i + p.size() - 1) % p.size()];
        if (PolyDecompBayazit::right(a, p[i], p[(i + 1) % p.size()])) return false;
    }
    return true;
}

std::vector<Points> decompose(const Points& input) {
    std::vector<Points> pieces;
    PolyDecompBayazit poly(input);
    poly.decompose([&](PolyDecompBayazit& piece) { pieces.push_back(piece.points); });
    return pieces;
}

void expectPoints(const Points& actual, const Points& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(actual[i].x, expected[i].x) << "point " << i;
        EXPECT_DOUBLE_EQ(actual[i].y, expected[i].y) << "point " << i;
    }
}

}  // namespace

TEST(PolyDecompBayazit, OrientationTestsAndIntersections) {
    Point o{0, 0}, ex{1, 0}, ey{0, 1};
    EXPECT_EQ(PolyDecompBayazit::area(o, ex, ey), 1);
    EXPECT_TRUE(PolyDecompBayazit::left(o, ex, ey));
    EXPECT_TRUE(PolyDecompBayazit::right(o, ey, ex));
    EXPECT_TRUE(PolyDecompBayazit::leftOn(o, ex, Point{2, 0}));
    EXPECT_TRUE(PolyDecompBayazit::rightOn(o, ex, Point{2, 0}));
    EXPECT_FALSE(PolyDecompBayazit::left(o, ex, Point{2, 0}));
    EXPECT_EQ(PolyDecompBayazit::sqdist(Point{1, 1}, Point{4, 5}), 25);

    auto cross = PolyDecompBayazit::getIntersection(Point{-1, 0}, Point{1, 0}, Point{0, -3}, Point{0, 2});
    ASSERT_TRUE(cross);
    EXPECT_EQ(cross->x, 0);
    EXPECT_EQ(cross->y, 0);
    EXPECT_FALSE(PolyDecompBayazit::getIntersection(o, ex, ey, Point{1, 1}));
    double nan = std::nan("");
    EXPECT_FALSE(PolyDecompBayazit::getIntersection(o, ex, ey, Point{nan, 1}));
}

TEST(PolyDecompBayazit, ConstructionCleansAndOrients) {
    // A square given clockwise (y up) is reversed; counter-clockwise is kept.
    Points ccw{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Points cw{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    expectPoints(PolyDecompBayazit(ccw).points, ccw);
    expectPoints(PolyDecompBayazit(cw).points, {{1, 0}, {1, 1}, {0, 1}, {0, 0}});

    // A point on the segment between its neighbours goes.
    expectPoints(PolyDecompBayazit({{0, 0}, {1, 0}, {2, 0}, {0, 2}}).points, {{0, 0}, {2, 0}, {0, 2}});
    // So does the tip of a spike that doubles back.
    expectPoints(PolyDecompBayazit({{0, 0}, {4, 0}, {4, 2}, {6, 2}, {5, 2}, {4, 4}, {0, 4}}).points,
                 {{0, 0}, {4, 0}, {4, 2}, {5, 2}, {4, 4}, {0, 4}});

    // Of two equal neighbours only the second is kept (the list is not otherwise touched).
    Points twins{{0, 0}, {1, 0}, {1, 0}, {0, 1}};
    expectPoints(PolyDecompBayazit(twins).points, {{0, 0}, {1, 0}, {0, 1}});
    EXPECT_EQ(twins.size(), 4u);

    // Nothing left after clean-up: nothing to orient, nothing reported.
    PolyDecompBayazit empty({{1, 1}, {1, 1}, {1, 1}});
    EXPECT_TRUE(empty.points.empty());
    EXPECT_EQ(empty.at(3), Point(0, 0));
    int calls = 0;
    empty.decompose([&](PolyDecompBayazit&) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(PolyDecompBayazit, AtWrapsAndPolyFromRangeRunsPastTheEnd) {
    PolyDecompBayazit poly({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    EXPECT_EQ(poly.at(-1).y, 4);
    EXPECT_EQ(poly.at(4).x, 0);
    EXPECT_EQ(poly.at(6).x, 4);
    expectPoints(poly.polyFromRange(0, 2).points, {{0, 0}, {4, 0}, {4, 4}});
    expectPoints(poly.polyFromRange(2, 0).points, {{4, 4}, {0, 4}, {0, 0}});
    // lower == upper gives the whole ring from there, the repeated vertex merged by clean-up.
    expectPoints(poly.polyFromRange(1, 1).points, {{4, 0}, {4, 4}, {0, 4}, {0, 0}});
}

TEST(PolyDecompBayazit, ConvexPolygonIsOnePiece) {
    auto pieces = decompose({{0, 0}, {0, 3}, {3, 0}});
    ASSERT_EQ(pieces.size(), 1u);
    expectPoints(pieces[0], {{3, 0}, {0, 3}, {0, 0}});
    EXPECT_GT(signedArea(pieces[0]), 0);
}

TEST(PolyDecompBayazit, LShapeCutsAtTheReflexVertex) {
    // One reflex vertex at (1, 1): both rays hit the edges next to (0, 0), so the cut goes
    // to that vertex. Both pieces have four points, so the upper one comes first.
    auto pieces = decompose({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    ASSERT_EQ(pieces.size(), 2u);
    expectPoints(pieces[0], {{0, 0}, {2, 0}, {2, 1}, {1, 1}});
    expectPoints(pieces[1], {{1, 1}, {1, 2}, {0, 2}, {0, 0}});
}

TEST(PolyDecompBayazit, SevenPointExample) {
    Points input{{1.86, 0.11}, {2.33, 0.3},   {-2.68, 3.89}, {-3.82, 2.12},
                 {-1.69, 1.62}, {-4.08, -0.72}, {2.9, -0.33}};
    auto pieces = decompose(input);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].size(), 3u);
    EXPECT_EQ(pieces[1].size(), 4u);
    EXPECT_EQ(pieces[2].size(), 5u);
    // The last two share the new cut point.
    EXPECT_NEAR(pieces[1].back().x, 0.38964, 1e-5);
    EXPECT_NEAR(pieces[1].back().y, 1.69039, 1e-5);
    EXPECT_EQ(pieces[1].back().x, pieces[2].back().x);
    EXPECT_EQ(pieces[1].back().y, pieces[2].back().y);
    double total = 0;
    for (auto& piece : pieces) {
        EXPECT_TRUE(isConvexCCW(piece));
        total += signedArea(piece);
    }
    EXPECT_NEAR(total, 14.4678, 5e-5);
    EXPECT_NEAR(total, std::fabs(signedArea(input)), 1e-9);
}

TEST(PolyDecompBayazit, SimplePolygonsEndWithTheirAreaWhateverTheStart) {
    // Star-shaped polygons around the origin: simple by construction, usually with
    // several reflex vertices. Every rotation of the list must decompose fully.
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> radius(1.0, 10.0);
    for (int shape = 0; shape < 40; ++shape) {
        int n = 5 + shape % 12;
        Points star;
        for (int k = 0; k < n; ++k) {
            double a = 2 * M_PI * k / n;
            double r = radius(rng);
            star.push_back({r * std::cos(a), r * std::sin(a)});
        }
        double expected = std::fabs(signedArea(star));
        for (int start = 0; start < n; ++start) {
            Points rotated(star.begin() + start, star.end());
            rotated.insert(rotated.end(), star.begin(), star.begin() + start);
            runtime::TraceCapture traces;
            double total = 0;
            bool convex = true;
            for (auto& piece : decompose(rotated)) {
                convex = convex && isConvexCCW(piece);
                total += signedArea(piece);
            }
            EXPECT_TRUE(traces.lines().empty()) << "shape " << shape << " start " << start;
            EXPECT_TRUE(convex) << "shape " << shape << " start " << start;
            EXPECT_NEAR(total, expected, 1e-9 * expected) << "shape " << shape << " start " << start;
        }
    }
}

TEST(PolyDecompBayazit, CrossedPolygonStopsWithATrace) {
    // Edges that cross can make the cutting repeat itself without end.
    for (const Points& crossed : {Points{{1, 1}, {3, 5}, {6, 6}, {0, 3}},
                                  Points{{6, 2}, {3, 1}, {3, 0}, {0, 2}, {1, 0}},
                                  Points{{6, 4}, {1, 2}, {3, 6}, {6, 1}, {0, 5}, {4, 1}, {6, 5}}}) {
        runtime::TraceCapture traces;
        auto pieces = decompose(crossed);
        ASSERT_EQ(traces.lines().size(), 1u) << crossed.size() << " points";
        EXPECT_TRUE(traces.contains("Polygon decomposition stopped")) << traces.texts()[0];
        EXPECT_LE(pieces.size(), static_cast<size_t>(PolyDecompBayazit::cutLimit(crossed.size()) + 1));
    }
}

TEST(PolyDecompBayazit, ALongOutlineWithNoCutStopsAtOnce) {
    // A random walk of 5000 points crosses itself; its first reflex vertex finds no
    // vertex to cut to but itself. Repeating that cut ran through every allowed cut,
    // copying the whole outline each time: seconds for one scene file.
    Points walk;
    std::uint32_t state = 2;
    auto step = [&] {
        state = state * 1664525u + 1013904223u;
        return double(state >> 16) / 65536.0 - 0.5;
    };
    double x = 0, y = 0;
    for (int k = 0; k < 5000; ++k) {
        x += step();
        y += step();
        walk.push_back({x, y});
    }
    runtime::TraceCapture traces;
    const auto start = std::chrono::steady_clock::now();
    auto pieces = decompose(walk);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 1.0);
    EXPECT_TRUE(pieces.empty());
    ASSERT_EQ(traces.lines().size(), 1u);
    EXPECT_TRUE(traces.contains("Polygon decomposition stopped: no cut from a reflex vertex"));
}
