#include <gtest/gtest.h>

#include "engine/behavior/SceneScript.h"
#include "engine/models/GameModel.h"
#include "engine/models/Scene.h"
#include "engine/models/actor/Collision.h"
#include "engine/models/actor/CollisionPoint.h"
#include "engine/models/collision/Grid.h"
#include "engine/models/scene/Tile.h"
#include "engine/models/scene/TileLayer.h"
#include "physics/collision/shapes/PhysPolygonShape.h"
#include "platform/BitmapData.h"
#include "runtime/TextError.h"
#include "support/Scenario.h"

using namespace tessark;
using models::scene::Tile;

namespace {

// The scene fixture: 320 x 200 with 32-pixel tiles; actor layers 1 "Ground",
// 2 "Front" and 4 "Empty", background 0 "Sky". Tileset 5: tile 0 without
// collision, tile 1 "solid" (collision 1), tile 2 (collision 0), tile 3 animated.
class ScriptTiles : public ::testing::Test {
protected:
    static Engine::Settings level() {
        Engine::Settings s;
        s.initSceneID = 1;
        return s;
    }
    void SetUp() override {
        ASSERT_NE(engine.scene, nullptr);
        ASSERT_EQ(engine.scene->tileWidth, 32);
        // Collision 1 has a shape; collision 0 has none.
        models::GameModel::get()->shapes[1] = std::make_shared<physics::collision::shapes::PhysPolygonShape>();
        // Clean cells to work in.
        for (const char* layer : {"1", "2"})
            for (int row = 0; row < 6; ++row)
                for (int col = 0; col < 10; ++col) script->removeTileAt(row, col, 0, layer);
        engine.tileUpdated = false;
    }
    models::collision::Grid& grid(const char* layer) { return *script->getTileLayerAt(0, layer)->grid; }

    testsupport::Scenario sc{"scene", level()};
    Engine& engine = sc.engine();
    std::shared_ptr<behavior::SceneScript> script = std::make_shared<behavior::SceneScript>(&engine);
};

}  // namespace

TEST_F(ScriptTiles, SetAndRemoveKeepTheGridInStep) {
    script->setTileAt(4, 7, 0, "1", 5, 1);
    EXPECT_TRUE(engine.tileUpdated);
    EXPECT_EQ(script->getTileDataAt(4, 7, 1, "Ground"), "solid");
    EXPECT_TRUE(grid("1").getTile(7, 4));  // column first
    EXPECT_FALSE(grid("1").getTile(4, 7));

    // A tile without collision over a solid cell clears it.
    script->setTileAt(4, 7, 0, "1", 5, 0);
    EXPECT_FALSE(grid("1").getTile(7, 4));
    // A collision ID without a shape makes no solid cell.
    script->setTileAt(4, 7, 0, "1", 5, 2);
    EXPECT_EQ(script->getTileColIDAt(4, 7, 0, "1"), 0);
    EXPECT_FALSE(grid("1").getTile(7, 4));

    script->setTileAt(2.9, 3.2, 0, "1", 5, 1);
    ASSERT_TRUE(grid("1").getTile(3, 2));
    engine.tileUpdated = false;
    script->removeTileAt(2, 3, 0, "1");
    EXPECT_TRUE(engine.tileUpdated);
    EXPECT_FALSE(script->tileExistsAt(2, 3, 0, "1"));
    EXPECT_FALSE(grid("1").getTile(3, 2));

    // Removing from an empty cell changes nothing.
    engine.tileUpdated = false;
    script->removeTileAt(2, 3, 0, "1");
    EXPECT_FALSE(engine.tileUpdated);

    // A tile ID outside the tileset empties the cell.
    script->setTileAt(1, 1, 0, "1", 5, 1);
    script->setTileAt(1, 1, 0, "1", 5, 9);
    EXPECT_FALSE(script->tileExistsAt(1, 1, 0, "1"));
    EXPECT_FALSE(grid("1").getTile(1, 1));

    // Cells outside the layer are ignored.
    script->setTileAt(-1, 50, 0, "1", 5, 1);
    EXPECT_FALSE(script->tileExistsAt(-1, 50, 0, "1"));
}

TEST_F(ScriptTiles, ReadersAnswerForTheCellOrNothing) {
    script->setTileAt(2, 3, 1, "Ground", 5, 1);
    struct Case {
        double row, col;
        int refType;
        const char* ref;
        int tileID, colID, tilesetID;
        const char* data;
    } cases[] = {
        {2, 3, 0, "1", 1, 1, 5, "solid"},
        {2.9, 3.2, 1, "Ground", 1, 1, 5, "solid"},  // truncated
        {2, 4, 0, "1", -1, -1, -1, ""},              // empty cell
        {2, 3, 0, "2", -1, -1, -1, ""},              // another layer
        {2, 3, 0, "0", -1, -1, -1, ""},              // a background layer has no tiles
        {2, 3, 1, "Nowhere", -1, -1, -1, ""},
        {-0.5, 3, 0, "1", -1, -1, -1, ""},           // row 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col) + " " + c.ref);
        EXPECT_EQ(script->getTileIDAt(c.row, c.col, c.refType, c.ref), c.tileID);
        EXPECT_EQ(script->getTileColIDAt(c.row, c.col, c.refType, c.ref), c.colID);
        EXPECT_EQ(script->getTilesetIDAt(c.row, c.col, c.refType, c.ref), c.tilesetID);
        EXPECT_EQ(script->getTileDataAt(c.row, c.col, c.refType, c.ref), c.data);
        EXPECT_EQ(script->tileExistsAt(c.row, c.col, c.refType, c.ref), c.tileID != -1);
        EXPECT_EQ(script->tileCollisionAt(c.row, c.col, c.refType, c.ref), c.colID != -1);
    }
    script->setTileAt(0, 3, 0, "1", 5, 0);
    EXPECT_EQ(script->getTileIDAt(-0.5, 3, 0, "1"), 0);
    EXPECT_EQ(script->getTileLayerAt(0, "0"), nullptr);

    // Changes on a background layer or a missing one do nothing.
    script->setTileAt(0, 0, 0, "0", 5, 1);
    script->setTileAt(0, 0, 1, "Nowhere", 5, 1);
    script->removeTileAt(0, 0, 0, "0");

    EXPECT_EQ(script->getTilesetIDByName("Ground"), 5);
    EXPECT_EQ(script->getTilesetIDByName("Sky"), -1);  // a background
    EXPECT_THROW(script->setTileAt(0, 0, 0, "1", 20, 0), runtime::TextError);
}

TEST_F(ScriptTiles, CollisionOnAnyActorLayer) {
    script->setTileAt(3, 5, 0, "2", 5, 1);  // Front
    script->setTileAt(3, 6, 0, "1", 5, 0);  // no collision
    EXPECT_TRUE(script->tileCollisionAt(3, 5, 0, "-1"));
    EXPECT_FALSE(script->tileCollisionAt(3, 5, 0, "1"));
    EXPECT_FALSE(script->tileCollisionAt(3, 6, 0, "-1"));
    EXPECT_FALSE(script->tileCollisionAt(3, 5, 1, "-1"));  // a name, not the all-layers form
}

TEST_F(ScriptTiles, CollisionPointsFindTheTileTheyWerePushedFrom) {
    // Solid tiles at (row 1, col 2) on Front and (row 1, col 3) on Ground.
    script->setTileAt(1, 2, 1, "Front", 5, 1);
    script->setTileAt(1, 3, 1, "Ground", 5, 1);
    models::Actor::Args args;
    args.engine = &engine;
    auto a = std::make_shared<models::Actor>(args);
    auto b = std::make_shared<models::Actor>(args);
    models::actor::Collision event;
    event.actorA = a.get();
    event.actorB = b.get();
    struct Case {
        models::Actor* who;
        models::actor::CollisionPoint point;  // physics units
        const char* data;
    } cases[] = {
        {a.get(), {8.0, 4.0, 0, 0}, "solid"},    // (80, 40): column 2
        {a.get(), {9.6, 4.0, 0, 0}, "solid"},    // (96, 40): column 3 on the other layer
        {a.get(), {9.6, 4.0, -1, 0}, "solid"},   // pushed from the left: column 2
        {a.get(), {12.8, 4.0, -1, 0}, "solid"},  // (128, 40) from the left: column 3
        {b.get(), {12.8, 4.0, 1, 0}, "solid"},   // actor B: the normal turns round
        {a.get(), {12.8, 4.0, 1, 0}, ""},        // column 4 is empty
        {a.get(), {8.0, 6.4, 0, 0}, ""},         // (80, 64): row 2 is empty
        {a.get(), {8.0, 6.4, 0, -1}, "solid"},   // pushed from above: row 1
        {a.get(), {8.0, 6.39, 0, 0}, ""},        // 63.9 rounds to 64: row 2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y) + " n " +
                     std::to_string(c.point.normalX) + "," + std::to_string(c.point.normalY));
        EXPECT_EQ(script->getTileDataForCollision(c.who, &event, c.point), c.data);
        EXPECT_EQ(script->getTileForCollision(c.who, &event, c.point) != nullptr, *c.data != 0);
    }
}

TEST_F(ScriptTiles, AnAnimatedTileIsListedOnce) {
    script->setTileAt(0, 0, 0, "1", 5, 3);
    Tile* water = script->getTileAt(0, 0, 0, "1");
    ASSERT_NE(water, nullptr);
    engine.animatedTiles.clear();
    // Listed only once its frames are there.
    auto pixels = water->pixels;
    water->pixels = nullptr;
    script->setTileAt(0, 1, 0, "1", 5, 3);
    EXPECT_TRUE(engine.animatedTiles.empty());
    water->pixels = std::make_shared<platform::BitmapData>(64, 32);
    script->setTileAt(0, 1, 0, "1", 5, 3);
    script->setTileAt(0, 2, 0, "1", 5, 3);
    script->setTileAt(0, 3, 0, "1", 5, 1);
    ASSERT_EQ(engine.animatedTiles.size(), 1u);
    EXPECT_EQ(engine.animatedTiles[0], water);
    water->pixels = pixels;
}

TEST(ScriptTilePosition, FloorsByTileSize) {
    testsupport::Scenario sc{"behavior"};
    sc.engine().scene->tileWidth = 32;
    sc.engine().scene->tileHeight = 16;
    behavior::SceneScript script(&sc.engine());
    struct Case {
        double axis;
        double value;
        int want;
    } cases[] = {{0, 95, 2}, {0, -1, -1}, {1, 64, 4}, {1, 63.9, 3}, {7, 32, 2}};
    for (auto c : cases) EXPECT_EQ(script.getTilePosition(c.axis, c.value), c.want) << c.axis << " " << c.value;
    sc.engine().scene->tileWidth = 0;
    EXPECT_EQ(script.getTilePosition(0, 50), 0);  // no tile size: no division by zero
}
