#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "runtime/ToInt.h"

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

struct Case {
    double v;
    int trunc, floor;
};

// Numbers a save or a script may hold: the cast's own results inside the int range (up to
// its very ends), 0 for NaN, the bounds beyond it.
const Case CASES[] = {
    {0.0, 0, 0},
    {-0.0, 0, 0},
    {2.9, 2, 2},
    {-2.9, -2, -3},
    {-0.5, 0, -1},
    {7.0, 7, 7},
    {-7.0, -7, -7},
    {2147483646.5, 2147483646, 2147483646},
    {2147483647.0, INT_MAX, INT_MAX},
    {2147483647.9, INT_MAX, INT_MAX},
    {-2147483647.5, -2147483647, INT_MIN},
    {-2147483648.0, INT_MIN, INT_MIN},
    {-2147483648.5, INT_MIN, INT_MIN},
    {1e308, INT_MAX, INT_MAX},
    {-1e308, INT_MIN, INT_MIN},
    {INF, INT_MAX, INT_MAX},
    {-INF, INT_MIN, INT_MIN},
    {NaN, 0, 0},
    {-NaN, 0, 0},
    {std::numeric_limits<double>::denorm_min(), 0, 0},
    {-std::numeric_limits<double>::denorm_min(), 0, -1},
};

TEST(ToInt, TruncatesAndFloorsInRangeAndStopsAtTheBoundsOutside) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(runtime::truncToInt(c.v), c.trunc);
        EXPECT_EQ(runtime::floorToInt(c.v), c.floor);
    }
}

// Inside the range both give exactly what the cast and std::floor give.
TEST(ToInt, MatchesTheCastEverywhereInsideTheRange) {
    for (double v = -3e9; v <= 3e9; v += 1234567.891) {
        if (v <= INT_MIN || v >= INT_MAX) continue;
        ASSERT_EQ(runtime::truncToInt(v), int(v)) << v;
        ASSERT_EQ(runtime::floorToInt(v), int(std::floor(v))) << v;
    }
}

}  // namespace
