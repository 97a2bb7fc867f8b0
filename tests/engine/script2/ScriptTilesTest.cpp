#include <gtest/gtest.h>

#include "engine/behavior/ScriptTiles.h"
#include "engine/models/collision/Grid.h"
#include "engine/models/scene/Tile.h"
#include "engine/models/scene/TileLayer.h"
#include "engine/models/scene/Tileset.h"
#include "platform/BitmapData.h"

using namespace tessark::models::scene;
namespace tiles = tessark::behavior::tiles;

namespace {

class ScriptTiles : public ::testing::Test {
protected:
    void SetUp() override {
        set.push_back(std::make_shared<Tile>(0, 3, "solid", 0, std::vector<int>{0}, nullptr));
        set.push_back(std::make_shared<Tile>(1, -1, "air", 1, std::vector<int>{0}, nullptr));
        auto water = std::make_shared<Tile>(2, -1, "water", 2, std::vector<int>{100, 100}, nullptr);
        water->pixels = std::make_shared<platform::BitmapData>(64, 32);
        set.push_back(water);
        layer = std::make_shared<TileLayer>(1, 0, nullptr, 10, 8);
        layer->grid = std::make_shared<tessark::models::collision::Grid>(320, 256, 32, 32);
    }
    std::vector<std::shared_ptr<Tile>> set;
    std::shared_ptr<Tile> at(int id) { return id < int(set.size()) ? set[std::size_t(id)] : nullptr; }
    std::shared_ptr<TileLayer> layer;
    tiles::AnimatedTiles animated;
    bool updated = false;
};

}  // namespace

TEST_F(ScriptTiles, SetAndRemoveKeepTheGridInStep) {
    tiles::setTileAt(*layer, 4, 7, at(0), animated, updated);
    EXPECT_TRUE(updated);
    ASSERT_NE(layer->getTileAt(4, 7), nullptr);
    EXPECT_EQ(layer->getTileAt(4, 7)->metadata, "solid");
    EXPECT_TRUE(layer->grid->getTile(7, 4));  // column first
    EXPECT_FALSE(layer->grid->getTile(4, 7));

    // A tile without collision over a solid cell clears it.
    tiles::setTileAt(*layer, 4, 7, at(1), animated, updated);
    EXPECT_FALSE(layer->grid->getTile(7, 4));

    tiles::setTileAt(*layer, 2, 3, at(0), animated, updated);
    updated = false;
    tiles::removeTileAt(*layer, 2, 3, updated);
    EXPECT_TRUE(updated);
    EXPECT_EQ(layer->getTileAt(2, 3), nullptr);
    EXPECT_FALSE(layer->grid->getTile(3, 2));

    // Removing from an empty cell changes nothing.
    updated = false;
    tiles::removeTileAt(*layer, 2, 3, updated);
    EXPECT_FALSE(updated);

    // A tile ID outside the tileset empties the cell.
    tiles::setTileAt(*layer, 1, 1, at(0), animated, updated);
    tiles::setTileAt(*layer, 1, 1, at(9), animated, updated);
    EXPECT_EQ(layer->getTileAt(1, 1), nullptr);
    EXPECT_FALSE(layer->grid->getTile(1, 1));
}

TEST_F(ScriptTiles, AnAnimatedTileIsListedOnce) {
    tiles::setTileAt(*layer, 0, 0, at(2), animated, updated);
    tiles::setTileAt(*layer, 0, 1, at(2), animated, updated);
    tiles::setTileAt(*layer, 0, 2, at(0), animated, updated);
    ASSERT_EQ(animated.size(), 1u);
    EXPECT_EQ(animated[0]->tileID, 2);
}

TEST(ScriptTilePosition, FloorsByTileSize) {
    struct Case {
        int axis;
        double value;
        int want;
    } cases[] = {{0, 95, 2}, {0, -1, -1}, {1, 64, 4}, {1, 63.9, 3}, {7, 32, 2}};
    for (auto c : cases) EXPECT_EQ(tiles::getTilePosition(c.axis, c.value, 32, 16), c.want) << c.axis << " " << c.value;
}
