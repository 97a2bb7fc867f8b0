#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>
#include <utility>

#include "runtime/IdPairSet.h"

using runtime::IdPairSet;

namespace {
std::pair<int, int> unordered(int a, int b) { return a < b ? std::pair{a, b} : std::pair{b, a}; }
}  // namespace

// Random pairs over a small ID range (many repeats, either order), including the
// IDs whose pair coincides with the table's empty marker, checked against std::set
// through several growths and a clear.
TEST(IdPairSet, AgreesWithAnOrderedSetOfUnorderedPairs) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> id(-3, 300);
    IdPairSet set;
    std::set<std::pair<int, int>> expected;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 20000; ++i) {
            int a = id(random), b = id(random);
            if (i % 97 == 0) a = b = -1;  // the pair whose key is the empty marker
            bool fresh = expected.insert(unordered(a, b)).second;
            ASSERT_EQ(set.contains(b, a), !fresh) << a << "," << b;
            ASSERT_EQ(set.insert(a, b), fresh) << a << "," << b;
            ASSERT_TRUE(set.contains(a, b) && set.contains(b, a));
        }
        EXPECT_EQ(set.size(), expected.size());
        set.clear();
        expected.clear();
        EXPECT_EQ(set.size(), 0u);
        EXPECT_FALSE(set.contains(-1, -1));
        EXPECT_FALSE(set.contains(INT_MIN, INT_MAX));
    }
}
