// The tiles of a loaded scene collide: each tile layer's grid becomes the "Terrain"
// actor, and an actor moving into solid tiles stops against them.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/models/GameModel.h"
#include "engine/models/actor/Actor.h"
#include "engine/models/actor/Collision.h"
#include "engine/models/actor/Group.h"
#include "engine/models/scene/TileLayer.h"
#include "engine/utils/Utils.h"
#include "support/Scenario.h"

using namespace tessark;
using models::Actor;
using models::GameModel;

namespace {

// The "terrain" fixture: 10 x 4 tiles of 32 pixels, a solid wall in column 6
// (x 192 to 224), a tile without collision in column 3, and a 32 x 32 box (actor 1)
// at the left.
class TileTerrainTest : public ::testing::Test {
protected:
    static Engine::Settings sceneOne() {
        Engine::Settings s;
        s.initSceneID = 1;
        return s;
    }
    testsupport::Scenario sc{"terrain", sceneOne()};
    Engine& engine = sc.engine();
};

TEST_F(TileTerrainTest, SolidTilesStopAnActor) {
    models::actor::Group* terrainGroup = engine.getGroup(GameModel::TERRAIN_ID);
    ASSERT_NE(terrainGroup, nullptr);
    ASSERT_EQ(terrainGroup->list.size(), 1u);
    Actor* terrain = terrainGroup->list[0];
    EXPECT_EQ(terrain->ID, utils::Utils::INTEGER_MAX);
    EXPECT_EQ(terrain->name, "Terrain");
    EXPECT_EQ(terrain->typeID, -1);
    EXPECT_FALSE(terrain->visible);
    EXPECT_TRUE(terrain->ignoreGravity);
    EXPECT_EQ(engine.getActor(utils::Utils::INTEGER_MAX), nullptr);  // not a scene actor

    Actor* box = engine.getActor(1);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->getWidth(), 32);
    struct Hit {
        Actor* other;
        bool tile, fromRight;
    };
    std::vector<Hit> hits;
    box->collisionListeners.add([&](models::actor::Collision* c, auto&) {
        hits.push_back({c->otherActor, c->thisCollidedWithTile, c->thisFromRight});
    });
    box->collisionListenerCount = 1;
    box->setXVelocity(50);  // 5 pixels a step
    sc.step(60);
    // Through the tile without collision, and against the wall's left side.
    EXPECT_EQ(box->getX() + box->getWidth(), 192);
    EXPECT_EQ(box->getXVelocity(), 0);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().other, terrain);
    EXPECT_TRUE(hits.front().tile);
    EXPECT_TRUE(hits.front().fromRight);
}

TEST_F(TileTerrainTest, LayerWithoutAGridMakesNoActor) {
    models::scene::TileLayer layer(9, 0, engine.scene.get(), 2, 2);
    layer.mountGrid();
    EXPECT_EQ(layer.terrain, nullptr);
    EXPECT_EQ(engine.getGroup(GameModel::TERRAIN_ID)->list.size(), 1u);
}

}  // namespace
