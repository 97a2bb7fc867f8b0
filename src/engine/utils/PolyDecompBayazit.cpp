/*
 * Splits a polygon into convex pieces by cutting at reflex vertices. The constructor cleans and
 * orients the ring, so each piece built by polyFromRange is cleaned too. decompose finds the first
 * reflex vertex. It cuts either to the nearest vertex inside that vertex's wedge, or to a new
 * point between the nearest hits of its two extended edges. It then recurses into both halves,
 * with one cut budget shared by reference across the whole recursion.
 */
#include "engine/utils/PolyDecompBayazit.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "runtime/Trace.h"

namespace tessark::utils {

// Cleaning runs before orientation, so makeCCW tests a vertex whose neighbours are distinct and
// not collinear.
PolyDecompBayazit::PolyDecompBayazit(std::vector<Point> pts) : points(std::move(pts)) {
    combineClosePoints();
    combineColinearPoints();
    makeCCW();
}

double PolyDecompBayazit::area(const Point& a, const Point& b, const Point& c) {
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

double PolyDecompBayazit::sqdist(const Point& a, const Point& b) {
    double dx = b.x - a.x;
    double dy = b.y - a.y;
    return dx * dx + dy * dy;
}

std::optional<PolyDecompBayazit::Point> PolyDecompBayazit::getIntersection(const Point& p1,
                                                                            const Point& p2,
                                                                            const Point& q1,
                                                                            const Point& q2) {
    double a1 = p2.y - p1.y;
    double b1 = p1.x - p2.x;
    double c1 = a1 * p1.x + b1 * p1.y;
    double a2 = q2.y - q1.y;
    double b2 = q1.x - q2.x;
    double c2 = a2 * q1.x + b2 * q1.y;
    double det = a1 * b2 - a2 * b1;
    if (!(std::fabs(det) > EPSILON)) return std::nullopt;  // also NaN
    return Point{(b2 * c1 - b1 * c2) / det, (a1 * c2 - a2 * c1) / det};
}

const PolyDecompBayazit::Point& PolyDecompBayazit::at(int i) const {
    int n = static_cast<int>(points.size());
    if (n == 0) {
        static const Point origin;
        return origin;
    }
    int k = i % n;
    // C++ keeps the sign of i in i % n, so i = -1 with n = 5 gives -1, which is corrected to 4.
    if (k < 0) k += n;
    return points[k];
}

void PolyDecompBayazit::combineClosePoints() {
    int n = static_cast<int>(points.size());
    std::vector<Point> kept;
    kept.reserve(n);
    for (int i = 0; i < n; ++i) {
        // A vertex is dropped when its successor (wrapping from last to first) lies within EPSILON
        // squared distance, so of a run of coincident points only the last stays.
        if (sqdist(at(i), at(i + 1)) > EPSILON) kept.push_back(at(i));
    }
    points = std::move(kept);
}

void PolyDecompBayazit::combineColinearPoints() {
    int n = static_cast<int>(points.size());
    std::vector<Point> kept;
    kept.reserve(n);
    for (int i = 0; i < n; ++i) {
        // Tests read the original list through at(), so a dropped vertex still counts as a
        // neighbour for the next test. A vertex is kept only when its two edges are not parallel.
        if (getIntersection(at(i - 1), at(i), at(i), at(i + 1))) kept.push_back(at(i));
    }
    points = std::move(kept);
}

void PolyDecompBayazit::makeCCW() {
    int n = static_cast<int>(points.size());
    if (n == 0) return;
    int br = 0;
    for (int i = 1; i < n; ++i) {
        // Picks the lowest vertex, taking the rightmost among equal y. Such an extreme vertex is
        // convex, so its turn shows the ring's orientation.
        if (at(i).y < at(br).y || (at(i).y == at(br).y && at(i).x > at(br).x)) br = i;
    }
    if (!left(at(br - 1), at(br), at(br + 1))) std::reverse(points.begin(), points.end());
}

PolyDecompBayazit PolyDecompBayazit::polyFromRange(int lower, int upper) const {
    std::vector<Point> run;
    int n = static_cast<int>(points.size());
    if (n > 0) {
        if (lower < upper) {
            // With n = 7, lower 2 and upper 5 give vertices 2..5, while lower 5 and upper 1 give
            // 5, 6, 0, 1.
            for (int i = lower; i <= upper; ++i) run.push_back(at(i));
        } else {
            for (int i = lower; i < n; ++i) run.push_back(at(i));
            for (int i = 0; i <= upper; ++i) run.push_back(at(i));
        }
    }
    return PolyDecompBayazit(std::move(run));
}

void PolyDecompBayazit::decompose(const Callback& callback) {
    int cutsLeft = cutLimit(static_cast<int>(points.size()));
    decompose(callback, cutsLeft);
}

namespace {
void traceStop(const std::string& why) {
    runtime::trace("Polygon decomposition stopped: " + why);
}
}  // namespace

// Answers false when the work was stopped; the caller then stops too.
bool PolyDecompBayazit::decompose(const Callback& callback, int& cutsLeft) {
    int n = static_cast<int>(points.size());
    // Pieces of two or fewer points are dropped without a callback and count as success.
    if (n <= 2) return true;

    int i = 0;
    while (i < n && !isReflex(i)) ++i;
    if (i == n) {
        callback(*this);
        return true;
    }

    if (cutsLeft <= 0) {
        traceStop("too many cuts, the polygon is not simple (" + std::to_string(n) + " points left)");
        return false;
    }
    --cutsLeft;

    double lowerDist = MAX_DISTANCE;
    double upperDist = MAX_DISTANCE;
    int lowerIndex = 0;
    int upperIndex = 0;
    std::optional<Point> lowerInt;
    std::optional<Point> upperInt;
    const Point& before = at(i - 1);
    const Point& reflex = at(i);
    const Point& after = at(i + 1);
    for (int j = 0; j < n; ++j) {
        // Lower hit: an edge j-1..j that straddles the line through before and reflex, with its
        // crossing lying right of the line through after and reflex. The crossing nearest reflex
        // is kept.
        if (left(before, reflex, at(j)) && rightOn(before, reflex, at(j - 1))) {
            auto p = getIntersection(before, reflex, at(j), at(j - 1));
            if (p && right(after, reflex, *p)) {
                double d = sqdist(*p, reflex);
                if (d < lowerDist) {
                    lowerDist = d;
                    lowerInt = p;
                    lowerIndex = j;
                }
            }
        }
        // Upper hit: the mirror test, using the line through after and reflex and the edge j..j+1.
        if (left(after, reflex, at(j + 1)) && rightOn(after, reflex, at(j))) {
            auto p = getIntersection(after, reflex, at(j), at(j + 1));
            if (p && left(before, reflex, *p)) {
                double d = sqdist(*p, reflex);
                if (d < upperDist) {
                    upperDist = d;
                    upperInt = p;
                    upperIndex = j;
                }
            }
        }
    }

    PolyDecompBayazit lowerPoly({});
    PolyDecompBayazit upperPoly({});
    // When the nearest hits lie on adjacent edges, no existing vertex lies between them. Both
    // pieces then share a new point s midway between the hits.
    if (lowerIndex == (upperIndex + 1) % n) {
        if (!lowerInt || !upperInt) {
            traceStop("no cut from a reflex vertex, the polygon is not simple");
            return false;
        }
        Point s{(lowerInt->x + upperInt->x) / 2, (lowerInt->y + upperInt->y) / 2};
        lowerPoly = polyFromRange(i, upperIndex);
        lowerPoly.points.push_back(s);
        upperPoly = polyFromRange(lowerIndex, i);
        upperPoly.points.push_back(s);
    } else {
        // Unwraps the range so j runs forward over it; j % n maps each step back to a vertex
        // index.
        if (lowerIndex > upperIndex) upperIndex += n;
        double closestDist = MAX_DISTANCE;
        int closestIndex = 0;
        for (int j = lowerIndex; j <= upperIndex; ++j) {
            // Only vertices inside the wedge bounded by the two lines through reflex are
            // candidates, and the nearest becomes the cut's end.
            if (leftOn(before, reflex, at(j)) && rightOn(after, reflex, at(j))) {
                double d = sqdist(at(j), reflex);
                if (d < closestDist) {
                    closestDist = d;
                    closestIndex = j % n;
                }
            }
        }
        // A cut from the vertex to itself leaves the polygon whole, and cutting it
        // again would repeat the same cut until the cuts run out.
        if (closestIndex == i) {
            traceStop("no cut from a reflex vertex, the polygon is not simple");
            return false;
        }
        lowerPoly = polyFromRange(i, closestIndex);
        upperPoly = polyFromRange(closestIndex, i);
    }

    // The smaller piece goes first. && stops at the first piece that fails, so a stop anywhere
    // ends the whole decomposition.
    if (lowerPoly.points.size() < upperPoly.points.size()) {
        return lowerPoly.decompose(callback, cutsLeft) && upperPoly.decompose(callback, cutsLeft);
    }
    return upperPoly.decompose(callback, cutsLeft) && lowerPoly.decompose(callback, cutsLeft);
}

}  // namespace tessark::utils
