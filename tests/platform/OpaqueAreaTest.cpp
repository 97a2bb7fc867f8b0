/*
 * Checks largestOpaqueRect on small images drawn as text rows, and CoverGrid's marking of 8 × 8
 * cells whose pixel centres all lie inside a covered area. Expected rectangles read as left, top,
 * right, bottom with the far edges exclusive; an empty result is all zeros.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/CoverGrid.h"
#include "platform/OpaqueArea.h"

namespace platform {
namespace {

// Rows of '#' (opaque), '+' (partly transparent) and '.' (transparent).
TexelRect largestOf(const std::vector<std::string>& rows) {
    // Pixels are laid out row by row, with the width taken from the first row. Only alpha 0xFF
    // counts as opaque, and 0xFE is one step short.
    std::vector<uint32_t> pixels;
    for (const std::string& row : rows)
        for (char c : row) pixels.push_back(c == '#' ? 0xFF123456u : c == '+' ? 0xFE123456u : 0x00123456u);
    return largestOpaqueRect(pixels.data(), rows.empty() ? 0 : int(rows[0].size()), int(rows.size()));
}

TEST(OpaqueAreaTest, FindsTheLargestOpaqueRectangle) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        TexelRect expected;
    };
    const std::vector<Case> cases = {
        {"all opaque", {"###", "###"}, {0, 0, 3, 2}},
        {"none opaque", {"++.", "..+"}, {0, 0, 0, 0}},
        {"no pixels", {}, {0, 0, 0, 0}},
        {"rounded corners", {".##.", "####", "####", "####", ".##."}, {0, 1, 4, 4}},
        {"wide beats tall", {"#.....", "#.....", "#.....", "######"}, {0, 3, 6, 4}},
        {"a gap splits the columns", {"##+###", "##.###", "##.###"}, {3, 0, 6, 3}},
        {"partly transparent is not opaque", {"+++", "+#+", "+++"}, {1, 1, 2, 2}},
    };
    // The 3 × 3 block right of the gap beats the 2 × 3 block left of it, and the full bottom row
    // of area 6 beats the column of area 4.
    for (const Case& c : cases) EXPECT_EQ(largestOf(c.rows), c.expected) << c.what;
}

// A target of 40 × 24 pixels: cells of 8 × 8, five by three.
TEST(CoverGridTest, MarksCellsWhoseEveryPixelCentreIsInside) {
    CoverGrid grid;
    grid.clear(40, 24);
    // Nothing is covered after clear, while regions wholly off the target count as covered.
    EXPECT_FALSE(grid.covered(1, 1, 2, 2));
    EXPECT_TRUE(grid.covered(-30, -30, -10, -10)) << "nothing is drawn off the target";
    EXPECT_TRUE(grid.covered(41, 0, 60, 10));

    // Along x, cell 1 has centres 8.5 to 15.5 and cell 2 has 16.5 to 23.5. The range 7.9 to 24.1
    // holds both but not cell 0's 0.5 or cell 3's 24.5, and 0.4 to 15.6 holds rows 0 and 1.
    grid.cover(7.9f, 0.4f, 24.1f, 15.6f);  // cells 1 and 2 of rows 0 and 1
    struct Case {
        float left, top, right, bottom;
        bool covered;
    };
    // A query right edge of 24 already touches cell 3, while 23.9 stays in cell 2; parts above the
    // target are ignored.
    const std::vector<Case> cases = {
        {8, 0, 23.9f, 15.9f, true},
        {8, 0, 24, 10, false},      // reaches cell 3
        {7.9f, 0, 20, 10, false},   // reaches cell 0
        {8, 16, 20, 17, false},     // row 2
        {8, -20, 20, 15, true},     // above the target counts as covered
        {10, 3, 12, 5, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid.covered(c.left, c.top, c.right, c.bottom), c.covered) << c.left << " " << c.top << " " << c.right;

    // A centre on the edge is not inside: 8.5 and 15.5 bound cell 1's centres.
    grid.clear(40, 24);
    grid.cover(8.5f, 8.4f, 16, 16);
    EXPECT_FALSE(grid.covered(8, 8, 15, 15));
    grid.cover(8.4f, 8.4f, 15.6f, 15.6f);
    EXPECT_TRUE(grid.covered(8, 8, 15, 15));
    EXPECT_FALSE(grid.covered(8, 8, 16, 15)) << "the next cell is not marked";
    // A NaN edge never counts as covered.
    EXPECT_FALSE(grid.covered(NAN, 8, 15, 15));
}

}  // namespace
}  // namespace platform
