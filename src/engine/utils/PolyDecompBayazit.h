#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "platform/Point.h"

namespace tessark::utils {

// Splits a simple polygon into convex pieces (Bayazit's method). The point list
// is cleaned (coincident and collinear vertices) and oriented counter-clockwise
// (y up) on construction.
class PolyDecompBayazit {
public:
    using Point = platform::Point;
    using Callback = std::function<void(PolyDecompBayazit&)>;

    // Squared distances and determinants at or below this count as zero.
    static constexpr double EPSILON = 2.2250738585072014e-308;
    static constexpr double MAX_DISTANCE = 1.7976931348623157e308;

    std::vector<Point> points;

    explicit PolyDecompBayazit(std::vector<Point> points);

    // Twice the signed area of the triangle a, b, c.
    static double area(const Point& a, const Point& b, const Point& c);
    static bool left(const Point& a, const Point& b, const Point& c) { return area(a, b, c) > 0; }
    static bool leftOn(const Point& a, const Point& b, const Point& c) { return area(a, b, c) >= 0; }
    static bool right(const Point& a, const Point& b, const Point& c) { return area(a, b, c) < 0; }
    static bool rightOn(const Point& a, const Point& b, const Point& c) { return area(a, b, c) <= 0; }
    static double sqdist(const Point& a, const Point& b);
    // Where the line through p1, p2 meets the line through q1, q2; none when parallel.
    static std::optional<Point> getIntersection(const Point& p1, const Point& p2, const Point& q1,
                                                const Point& q2);

    // The vertex at i, wrapping around the ring (any i); (0, 0) when there are no points.
    const Point& at(int i) const;
    bool isReflex(int i) const { return right(at(i - 1), at(i), at(i + 1)); }
    void makeCCW();
    void combineClosePoints();
    void combineColinearPoints();
    // A new polygon from vertices lower..upper, wrapping past the end when lower >= upper.
    PolyDecompBayazit polyFromRange(int lower, int upper) const;

    // Calls back once per convex piece, depth-first, smaller piece of every cut first.
    // A polygon that is not simple may not resolve: the work stops after
    // cutLimit(n) cuts (or at a reflex vertex with no cut) and is traced.
    void decompose(const Callback& callback);

    // Cuts allowed for a polygon of n vertices; a simple one needs fewer than n.
    static int cutLimit(int n) { return 2 * n + 16; }

private:
    bool decompose(const Callback& callback, int& cutsLeft);
};

}  // namespace tessark::utils
