// The broad phase's list of an actor's entry ids: inline while there is one.
#include <gtest/gtest.h>

#include <vector>

#include "engine/models/collision/EntryIds.h"

namespace {

using tessark::models::collision::EntryIds;

std::vector<int> listed(const EntryIds& ids) { return std::vector<int>(ids.begin(), ids.end()); }

TEST(EntryIds, FollowsAPlainListThroughGrowthAndShrinking) {
    // Each step adds an id (>= 0) or drops one (< 0: drops -id - 1); the list must read as the reference does.
    const std::vector<int> steps = {5, 7, -6, 9, 11, -10, -12, -8, 3, 4, 5, -4, -6, -5, 8, -9};
    EntryIds ids;
    std::vector<int> reference;
    for (int step : steps) {
        if (step >= 0) {
            ids.push_back(step);
            reference.push_back(step);
        } else {
            int id = -step - 1;
            ids.eraseIf([id](int x) { return x == id; });
            std::erase(reference, id);
        }
        ASSERT_EQ(listed(ids), reference) << "after step " << step;
        ASSERT_EQ(ids.size(), reference.size());
        ASSERT_EQ(ids.empty(), reference.empty());
    }
    ids.clear();
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(ids.begin(), ids.end());
    ids.push_back(42);
    EXPECT_EQ(listed(ids), std::vector<int>{42});
}

TEST(EntryIds, DropsEveryMatchAndVisitsEachIdOnce) {
    EntryIds ids;
    for (int id : {1, 2, 1, 3}) ids.push_back(id);
    std::vector<int> visited;
    ids.eraseIf([&](int x) {
        visited.push_back(x);
        return x == 1;
    });
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 1, 3}));
    EXPECT_EQ(listed(ids), (std::vector<int>{2, 3}));
}

}  // namespace
