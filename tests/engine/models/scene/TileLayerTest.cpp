// Tile layers: cells, the drawn tile batch for a view offset, blend flags, tile animation timing.
#include <climits>

#include "SceneTestSupport.h"
#include "engine/models/collision/Grid.h"
#include "platform/Graphics.h"
#include "platform/Tilesheet.h"

using namespace tessark;
using models::scene::Tile;
using models::scene::TileLayer;

namespace {

struct Drawn {
    double x, y, index;
    const platform::TileSet* sheet;
    int flags;
};

// Every tile the layer's graphics would draw, in order.
std::vector<Drawn> drawnTiles(const TileLayer& layer) {
    std::vector<Drawn> out;
    for (const auto& c : layer.graphics.commands()) {
        if (c.op != platform::GraphicsOp::DrawTiles) continue;
        auto n = layer.graphics.numbers(c);
        for (std::size_t i = 0; i + 3 <= n.size(); i += 3)
            out.push_back({n[i], n[i + 1], n[i + 2], c.tiles.get(), c.flags});
    }
    return out;
}

class TileLayerTest : public scenetest::SceneTest {
protected:
    std::unique_ptr<models::Scene> scene;
    void SetUp() override {
        SceneTest::SetUp();
        loadData();
        scene = sizedScene(3200, 2000, 32, 32);  // 100 x 62
    }
    std::shared_ptr<TileLayer> filled(Tile* tile) {
        auto layer = std::make_shared<TileLayer>(1, 0, scene.get(), 100, 62);
        for (int r = 0; r < 62; ++r)
            for (int c = 0; c < 100; ++c) layer->setTileAt(r, c, tile);
        return layer;
    }
};

}  // namespace

TEST_F(TileLayerTest, CellsOutsideTheLayerAreIgnored) {
    TileLayer layer(1, 0, scene.get(), 4, 3);
    Tile* t = tileset().tiles[0].get();
    for (auto [r, c] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 4}}) {
        layer.setTileAt(r, c, t);
        EXPECT_EQ(layer.getTileAt(r, c), nullptr);
    }
    EXPECT_TRUE(layer.noTiles);
    layer.setTileAt(2, 3, t);
    EXPECT_FALSE(layer.noTiles);
    layer.setTileAt(2, 3, nullptr);
    EXPECT_FALSE(layer.noTiles);  // emptied, but it still clears on draw
    EXPECT_EQ(layer.getTileAt(2, 3), nullptr);
}

TEST_F(TileLayerTest, DrawsTheVisibleRangeForAViewOffset) {
    auto layer = filled(tileset().tiles[1].get());
    // 1024 x 640 screen, 32-pixel tiles: 32 + 2 columns, 20 + 2 rows from the first visible cell.
    layer->draw(-35, -70);
    auto tiles = drawnTiles(*layer);
    ASSERT_EQ(tiles.size(), 34u * 22u);
    EXPECT_EQ(tiles.front().x, 32);  // column 1
    EXPECT_EQ(tiles.front().y, 64);  // row 2
    EXPECT_EQ(tiles.back().x, 34 * 32);
    EXPECT_EQ(tiles.back().y, 23 * 32);
    EXPECT_EQ(tiles.front().index, tileset().sheetIndex(1));
    EXPECT_EQ(tiles.front().sheet, tiles.back().sheet);
    // Consecutive tiles of one sheet go out in one call.
    int calls = 0;
    for (const auto& c : layer->graphics.commands()) calls += c.op == platform::GraphicsOp::DrawTiles;
    EXPECT_EQ(calls, 1);
    // A positive offset selects the same range.
    layer->draw(35, 70);
    auto again = drawnTiles(*layer);
    ASSERT_EQ(again.size(), tiles.size());
    EXPECT_EQ(again.front().x, tiles.front().x);
}

TEST_F(TileLayerTest, EndColumnStopsAtTheLayerEdge) {
    auto scene10 = sizedScene(320, 320, 32, 32);
    TileLayer layer(1, 0, scene10.get(), 10, 10);
    for (int c = 0; c < 10; ++c) layer.setTileAt(0, c, tileset().tiles[0].get());
    layer.draw(-9 * 32, 0);
    auto tiles = drawnTiles(layer);
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0].x, 9 * 32);
    // At scale 2 the offset is in display pixels: column 9 starts at 9 * 32 * 2.
    Engine::SCALE = 2;
    layer.draw(-9 * 64, 0);
    tiles = drawnTiles(layer);
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0].x, 9 * 64);
}

// Offsets at the ends of int, and scales that put them past every cell, draw nothing
// (and must not overflow on the way); the last cells still draw from just before the edge.
TEST_F(TileLayerTest, ViewOffsetsBeyondTheLayerDrawNothing) {
    auto layer = filled(tileset().tiles[1].get());
    const struct {
        int view;
        double scale;
        size_t tiles;
    } cases[] = {
        {INT_MIN, 1, 0},  {INT_MAX, 1, 0}, {INT_MAX, 1e-3, 0}, {-32, 1e-9, 0},
        {-98 * 32, 1, 2 * 22}, {-97 * 64, 2, 3 * 22},
    };
    for (const auto& c : cases) {
        Engine::SCALE = c.scale;
        layer->draw(c.view, 0);
        EXPECT_EQ(drawnTiles(*layer).size(), c.tiles) << c.view << " at scale " << c.scale;
    }
}

TEST_F(TileLayerTest, EmptyLayerLeavesItsGraphicsAlone) {
    TileLayer layer(1, 0, scene.get(), 4, 4);
    layer.graphics.drawRect(0, 0, 1, 1);
    layer.draw(0, 0);
    EXPECT_EQ(layer.graphics.commands().size(), 1u);
    layer.setTileAt(0, 0, tileset().tiles[0].get());
    layer.setTileAt(0, 0, nullptr);
    layer.draw(0, 0);
    EXPECT_TRUE(layer.graphics.commands().empty());
}

TEST_F(TileLayerTest, AnimatedTilesDrawFromTheirOwnStripAndClearTheirFlag) {
    auto& ts = tileset();
    Tile* water = ts.tiles[3].get();
    TileLayer layer(1, 0, scene.get(), 4, 4);
    layer.setTileAt(0, 0, ts.tiles[0].get());
    layer.setTileAt(0, 1, water);
    layer.setTileAt(0, 2, ts.tiles[0].get());
    layer.setTileAt(3, 3, nullptr);
    water->currFrame = 1;
    water->updateSource = true;
    layer.draw(0, 0);
    auto tiles = drawnTiles(layer);
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tiles[1].index, 1);
    EXPECT_NE(tiles[1].sheet, tiles[0].sheet);
    EXPECT_EQ(tiles[2].sheet, tiles[0].sheet);
    EXPECT_FALSE(water->updateSource);
    // Without its strip it falls back to its still image; without the sheet nothing draws.
    water->unloadGraphics();
    layer.draw(0, 0);
    tiles = drawnTiles(layer);
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tiles[1].sheet, tiles[0].sheet);
    EXPECT_EQ(tiles[1].index, ts.sheetIndex(3));
    ts.unloadGraphics();
    layer.draw(0, 0);
    EXPECT_TRUE(drawnTiles(layer).empty());
}

TEST_F(TileLayerTest, OnlyExactUpperCaseBlendNamesSelectAFlag) {
    TileLayer layer(1, 0, scene.get(), 2, 2);
    layer.setTileAt(0, 0, tileset().tiles[0].get());
    const std::pair<const char*, int> cases[] = {
        {"ADD", platform::Tilesheet::TILE_BLEND_ADD},
        {"MULTIPLY", platform::Tilesheet::TILE_BLEND_MULTIPLY},
        {"SCREEN", platform::Tilesheet::TILE_BLEND_SCREEN},
        {"add", 0},
        {"NORMAL", 0},
        {"null", 0},
    };
    for (auto [name, flags] : cases) {
        layer.blendName = name;
        layer.draw(0, 0);
        auto tiles = drawnTiles(layer);
        ASSERT_EQ(tiles.size(), 1u);
        EXPECT_EQ(tiles[0].flags, flags) << name;
    }
}

TEST_F(TileLayerTest, AnimatedTileTiming) {
    models::scene::Tileset& ts = tileset();
    Tile tile(9, -1, "", 0, {100, 200}, &ts);
    std::vector<int> switches;  // update numbers at which the frame changed
    for (int step = 1; step <= 45; ++step) {
        const int before = tile.currFrame;
        tile.update(10);
        if (tile.currFrame != before) switches.push_back(step);
    }
    EXPECT_EQ(switches, (std::vector<int>{11, 31, 41}));
    EXPECT_EQ(tile.currFrame, 1);
    EXPECT_TRUE(tile.updateSource);

    Tile still(8, -1, "", 0, {100}, &ts);
    for (int i = 0; i < 50; ++i) still.update(10);
    EXPECT_EQ(still.currFrame, 0);
    EXPECT_FALSE(still.updateSource);
}
