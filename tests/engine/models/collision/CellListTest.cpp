// The ids listed in one cell of the broad phase's grid: inline while there are few.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/models/collision/CellList.h"

namespace {

using tessark::models::collision::CellList;

std::vector<int> sorted(const CellList& cell) {
    std::vector<int> ids(cell.begin(), cell.end());
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST(CellList, HoldsTheSameIdsAsAPlainListThroughSpillingAndShrinking) {
    // Each step adds an id (>= 0) or drops one copy (< 0: drops -id - 1); the cell must
    // hold what the reference holds, inline or spilled, and again inline after shrinking.
    const std::vector<int> steps = {5, 7, 9, 11, 13, 15, -8, 7, 2, -3, -12, -16, -6, -10, 4, -14, -1, 6, 6, -7, -7};
    CellList cell;
    std::vector<int> reference;
    for (int step : steps) {
        if (step >= 0) {
            cell.push_back(step);
            reference.push_back(step);
        } else {
            int id = -step - 1;
            bool listed = std::find(reference.begin(), reference.end(), id) != reference.end();
            ASSERT_EQ(cell.removeSwap(id), listed) << "dropping " << id;
            if (listed) reference.erase(std::find(reference.begin(), reference.end(), id));
        }
        std::vector<int> expected = reference;
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(sorted(cell), expected) << "after step " << step;
        ASSERT_EQ(cell.size(), reference.size());
        ASSERT_EQ(cell.empty(), reference.empty());
    }
}

TEST(CellList, DropsOneCopyOfARepeatedId) {
    CellList cell;
    for (int id : {3, 3, 1, 3, 2, 3}) cell.push_back(id);  // spilled
    EXPECT_TRUE(cell.removeSwap(3));
    EXPECT_TRUE(cell.removeSwap(3));
    EXPECT_EQ(sorted(cell), (std::vector<int>{1, 2, 3, 3}));  // back inline
    EXPECT_FALSE(cell.removeSwap(9));
    EXPECT_EQ(cell.size(), 4u);
}

}  // namespace
