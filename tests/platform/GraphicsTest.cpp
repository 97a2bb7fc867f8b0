/*
 * Checks how Graphics records drawing commands and turns them into a triangle mesh. It covers
 * command fields and clearing, tile data from a Tilesheet, concave fills, outlines over fills,
 * rounded shapes and curves, and tile flags and blend. Mesh checks go through areaOf, which sums
 * triangle areas by colour, so a shape passes when its triangles cover its true area within a
 * tolerance that allows for curve approximation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/BitmapData.h"
#include "platform/Graphics.h"
#include "platform/Tilesheet.h"

namespace platform {
namespace {

// Total area of the triangles of runs drawn in a colour (r, g, b multipliers).
double areaOf(const GraphicsMesh& m, float r, float g, float b) {
    // Takes vertices three at a time from run.first and counts each triangle under the colour of
    // its first vertex. The area is half the absolute cross product, so (0, 0), (10, 0), (0, 10)
    // gives 50.
    double area = 0;
    for (const MeshRun& run : m.runs)
        for (uint32_t i = run.first; i + 2 < run.first + run.count + 0; i += 3) {
            const MeshVertex &p = m.vertices[i], &q = m.vertices[i + 1], &s = m.vertices[i + 2];
            if (p.r != r || p.g != g || p.b != b) continue;
            area += std::abs((q.x - p.x) * (s.y - p.y) - (q.y - p.y) * (s.x - p.x)) / 2;
        }
    return area;
}

TEST(Graphics, RecordsCommandsForInspection) {
    Graphics g;
    g.lineStyle(2, 0x123456, 0.5);
    g.beginFill(0xFF0000, 0.25);
    g.drawRect(1, 2, 3, 4);
    g.endFill();
    // lineStyle, beginFill, drawRect and endFill each record one command. lineStyle keeps its
    // thickness in a, and drawRect keeps its x, y, width and height in a to d.
    ASSERT_EQ(g.commands().size(), 4u);
    const GraphicsCommand& line = g.commands()[0];
    EXPECT_EQ(line.op, GraphicsOp::LineStyle);
    EXPECT_EQ(line.a, 2);
    EXPECT_EQ(line.color, 0x123456u);
    EXPECT_EQ(g.commands()[1].alpha, 0.25);
    const GraphicsCommand& rect = g.commands()[2];
    EXPECT_EQ(rect.op, GraphicsOp::DrawRect);
    EXPECT_EQ((std::vector<double>{rect.a, rect.b, rect.c, rect.d}), (std::vector<double>{1, 2, 3, 4}));
    // clear must raise the version as well as empty the commands, and it must leave the mesh
    // empty.
    uint64_t v = g.version();
    g.clear();
    EXPECT_TRUE(g.commands().empty());
    EXPECT_GT(g.version(), v);
    EXPECT_TRUE(g.mesh().vertices.empty());

    Tilesheet sheet(std::make_shared<BitmapData>(8, 8));
    sheet.addTileRect({0, 0, 8, 8});
    std::vector<double> data{1, 2, 0, 0.5};
    // With TILE_ALPHA a group is x, y, index, alpha, so the four numbers make one tile. drawTiles
    // records them as a single command that carries the raw numbers and the flags.
    sheet.drawTiles(g, data, true, Tilesheet::TILE_ALPHA);
    ASSERT_EQ(g.commands().size(), 1u);
    auto numbers = g.numbers(g.commands()[0]);
    EXPECT_EQ(std::vector<double>(numbers.begin(), numbers.end()), data);
    EXPECT_EQ(g.commands()[0].flags, Tilesheet::TILE_ALPHA);
}

TEST(Graphics, ConcavePolygonFillCoversExactlyItsArea) {
    Graphics g;
    g.beginFill(0xFF0000);
    // An L of area 30 × 10 + 10 × 30, drawn from its inner corner.
    const double pts[][2] = {{40, 50}, {20, 50}, {20, 80}, {10, 80}, {10, 40}, {40, 40}};
    g.moveTo(pts[0][0], pts[0][1]);
    // Every point goes to lineTo, the first included, so the outline returns to (40, 50) before
    // endFill.
    for (auto& p : pts) g.lineTo(p[0], p[1]);
    g.endFill();
    // The arm from x 10 to 40 between y 40 and 50 gives 300, and the arm from y 50 to 80 between x
    // 10 and 20 gives another 300. The bounds span x 10 to 40 and y 40 to 80.
    EXPECT_NEAR(areaOf(g.mesh(), 1, 0, 0), 30 * 10 + 10 * 30, 1e-3);
    Rectangle b = g.bounds();
    EXPECT_EQ(b, Rectangle(10, 40, 30, 40));
}

TEST(Graphics, FilledShapesAreOutlinedOverTheirFillWhenALineStyleIsSet) {
    Graphics g;
    g.lineStyle(2, 0x0000FF);
    g.beginFill(0xFF0000);
    g.drawRect(0, 0, 10, 10);
    g.endFill();
    const GraphicsMesh& m = g.mesh();
    EXPECT_NEAR(areaOf(m, 1, 0, 0), 100, 1e-3);
    // Four sides of length 10 and thickness 2 give at least 80 of blue; the corners may add more.
    EXPECT_GT(areaOf(m, 0, 0, 1), 4 * 10 * 2 - 1e-3);
    // The outline comes after the fill, so it is drawn over it.
    ASSERT_FALSE(m.vertices.empty());
    EXPECT_EQ(m.vertices.front().r, 1);
    EXPECT_EQ(m.vertices.back().b, 1);

    Graphics none;
    none.lineStyle(2, 0x0000FF);
    // lineStyle with no arguments turns the line off, so no blue is drawn. The circle's π × 100 is
    // matched within 3 to allow for its polygon approximation.
    none.lineStyle();  // no line
    none.beginFill(0xFF0000);
    none.drawCircle(0, 0, 10);
    EXPECT_EQ(areaOf(none.mesh(), 0, 0, 1), 0);
    EXPECT_NEAR(areaOf(none.mesh(), 1, 0, 0), 3.14159 * 100, 3.0) << "an unclosed fill still fills";
}

TEST(Graphics, RoundedShapesAndCurvesCoverTheirArea) {
    Graphics g;
    g.beginFill(0xFF0000);
    g.drawRoundRect(0, 0, 40, 20, 10);  // corners of radius 5
    g.endFill();
    // An ellipse size of 10 gives radius 5, so each corner loses a 25-unit square less a quarter
    // circle: 800 − (4 − π) × 25 ≈ 778.5.
    EXPECT_NEAR(areaOf(g.mesh(), 1, 0, 0), 40 * 20 - (4 - 3.14159) * 25, 2.0);

    Graphics e;
    e.beginFill(0x00FF00);
    e.drawEllipse(10, 10, 40, 20);
    // drawEllipse takes a box, so 40 × 20 gives half axes of 20 and 10 and an area of about 628.
    EXPECT_NEAR(areaOf(e.mesh(), 0, 1, 0), 3.14159 * 20 * 10, 8.0);
    EXPECT_NEAR(e.bounds().x, 10, 1e-3);
    EXPECT_NEAR(e.bounds().width, 40, 1e-3);

    // A quadratic arch over a flat base: 2/3 of the control triangle's box.
    Graphics c;
    c.beginFill(0x0000FF);
    c.moveTo(0, 0);
    c.curveTo(10, -20, 20, 0);
    c.lineTo(0, 0);
    c.endFill();
    // The curve peaks at y = -10, half the control point's height, so the box is 20 × 10 and the
    // expected area about 133.3.
    EXPECT_NEAR(areaOf(c.mesh(), 0, 0, 1), 2.0 / 3.0 * 20 * 10, 2.0);
}

TEST(Graphics, TileDataGroupsFlagsAndBlend) {
    auto img = std::make_shared<BitmapData>(16, 8);
    Tilesheet sheet(img);
    sheet.addTileRect({0, 0, 8, 8});
    sheet.addTileRect({8, 0, 8, 8}, Point(4, 4));
    Graphics g;
    // x, y, index, scale, alpha; then an unknown index; then an incomplete group.
    sheet.drawTiles(g, std::vector<double>{0, 0, 1, 2, 0.5, 5, 5, 9, 1, 1, 3, 3}, false,
                    Tilesheet::TILE_SCALE | Tilesheet::TILE_ALPHA | Tilesheet::TILE_BLEND_ADD);
    // With SCALE and ALPHA a group is five numbers. The second group names tile 9, which does not
    // exist, and the last two numbers form no group, so one quad of six vertices is left.
    const GraphicsMesh& m = g.mesh();
    ASSERT_EQ(m.vertices.size(), 6u);
    ASSERT_EQ(m.runs.size(), 1u);
    EXPECT_EQ(m.runs[0].look.texture, img.get());
    EXPECT_TRUE(m.runs[0].look.ownBlend);
    EXPECT_EQ(m.runs[0].look.blend, BlendMode::ADD);
    // Centre (4, 4) scaled by 2 sits at (0, 0): the tile covers -8..8.
    EXPECT_EQ(m.bounds, Rectangle(-8, -8, 16, 16));
    EXPECT_FLOAT_EQ(m.vertices[0].a, 0.5f);
    // Tile 1 starts at x 8 of the 16-wide image, so its left texture coordinate is 0.5. The alpha
    // of 0.5 is carried on the vertices.
    EXPECT_FLOAT_EQ(m.vertices[0].u, 0.5f);
}

}  // namespace
}  // namespace platform
