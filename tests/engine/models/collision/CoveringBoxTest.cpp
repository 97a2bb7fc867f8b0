// The single-precision boxes the broad phase tests first: they must cover the exact ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/models/collision/CoveringBox.h"

namespace {

using tessark::models::collision::CoveringBox;

TEST(CoveringBox, CoversTheExactBoxSoThatNoTouchIsMissed) {
    // Edges that single precision cannot hold, far out, and at the limits of its range.
    const double inf = std::numeric_limits<double>::infinity();
    // Zero and magnitudes below single precision's least step, too.
    const std::vector<double> edges = {0.1,   -0.1,   1.0 / 3, 3036.123456789, -2999.000000001, 16777217.0, 0.0,
                                       1e-50, -1e-50, 1e300,   -1e300,         3.4e38,          -3.4e38,    inf,
                                       -inf};
    for (double a : edges) {
        for (double b : edges) {
            const double l = std::min(a, b), r = std::max(a, b);
            const CoveringBox c = CoveringBox::covering(l, l, r, r);
            EXPECT_LE(double(c.left), l) << l;
            EXPECT_LE(double(c.top), l) << l;
            EXPECT_GE(double(c.right), r) << r;
            EXPECT_GE(double(c.bottom), r) << r;
            // Boxes that meet exactly at an edge still touch through their copies.
            EXPECT_TRUE(c.touches(CoveringBox::covering(r, r, r + 1, r + 1))) << l << " " << r;
            EXPECT_TRUE(CoveringBox::covering(l - 1, l - 1, l, l).touches(c)) << l << " " << r;
        }
    }
    // A box with no place (NaN) touches nothing, as the exact test finds.
    const double nan = std::nan("");
    const CoveringBox lost = CoveringBox::covering(nan, 0, 10, 10);
    EXPECT_FALSE(lost.touches(CoveringBox::covering(0, 0, 10, 10)));
    EXPECT_FALSE(CoveringBox::covering(0, 0, 10, 10).touches(lost));
}

}  // namespace
