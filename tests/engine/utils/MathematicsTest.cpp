/*
 * Checks the numeric helpers in Mathematics through tables of inputs and expected results. round
 * sends halves away from zero, and both round and truncate saturate at the int limits beyond 32
 * bits and return 0 for NaN. clamp and fclamp let the lower bound win when the bounds are swapped,
 * and fclamp passes NaN through. The tests share no state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/utils/Mathematics.h"

using tessark::utils::Mathematics;

TEST(Mathematics, RoundTakesHalvesAwayFromZero) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { double x; int expected; };
    // Worked cases: 2.5 gives 3 and -2.5 gives -3, while -0.4, -0.0 and NaN all give plain 0.
    for (auto c : {Case{2.5, 3}, Case{-2.5, -3}, Case{-0.4, 0}, Case{0.49, 0}, Case{0.5, 1},
                   Case{-0.5, -1}, Case{1.4999, 1}, Case{-7.6, -8}, Case{0.0, 0}, Case{-0.0, 0},
                   Case{nan, 0}}) {
        EXPECT_EQ(Mathematics::round(c.x), c.expected) << c.x;
    }
}

TEST(Mathematics, RoundAndTruncateSaturateOutside32Bits) {
    EXPECT_EQ(Mathematics::round(1e12), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathematics::round(-1e12), std::numeric_limits<int>::min());
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { double x; int expected; };
    for (auto c : {Case{2.9, 2}, Case{-2.9, -2}, Case{1e12, std::numeric_limits<int>::max()},
                   Case{-inf, std::numeric_limits<int>::min()}, Case{std::numeric_limits<double>::quiet_NaN(), 0}})
        EXPECT_EQ(Mathematics::truncate(c.x), c.expected) << c.x;
}

TEST(Mathematics, ClampLetsMinWinWhenBoundsAreSwapped) {
    struct Case { int value, min, max, expected; };
    // With bounds 10 and 0, the value 5 comes back as 10: the lower bound is checked last, so it
    // beats the upper one.
    for (auto c : {Case{5, 10, 0, 10}, Case{-1, 0, 10, 0}, Case{11, 0, 10, 10}, Case{4, 0, 10, 4},
                   Case{0, 0, 10, 0}, Case{10, 0, 10, 10}}) {
        EXPECT_EQ(Mathematics::clamp(c.value, c.min, c.max), c.expected)
            << c.value << " in " << c.min << ".." << c.max;
    }
}

TEST(Mathematics, FclampKeepsNaNAndMinWins) {
    EXPECT_EQ(Mathematics::fclamp(-1, 0, 1), 0);
    EXPECT_EQ(Mathematics::fclamp(1.5, 0, 1), 1);
    EXPECT_EQ(Mathematics::fclamp(0.25, 0, 1), 0.25);
    EXPECT_EQ(Mathematics::fclamp(5, 10, 0), 10);
    EXPECT_TRUE(std::isnan(Mathematics::fclamp(std::numeric_limits<double>::quiet_NaN(), 0, 1)));
}
