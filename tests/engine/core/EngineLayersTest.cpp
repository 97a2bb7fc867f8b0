#include <climits>
#include <vector>

#include "CoreFixture.h"
#include "engine/models/scene/Layer.h"
#include "engine/utils/Utils.h"
#include "engine/graphics/G.h"
#include "platform/Graphics.h"
#include "engine/models/scene/layers/RegularLayer.h"

namespace coretest {

using tessark::models::Actor;
using tessark::models::Scene;
using tessark::models::scene::Layer;
using tessark::models::scene::layers::RegularLayer;

namespace {

std::shared_ptr<RegularLayer> actorLayer(int id, int order) {
    return std::make_shared<Layer>(id, "L" + std::to_string(id), order, 1, 1, 1, std::nullopt, nullptr);
}
std::shared_ptr<RegularLayer> plainLayer(int id, int order) {
    return std::make_shared<RegularLayer>(id, "B" + std::to_string(id), order, 1, 1, 1, std::nullopt);
}

}  // namespace

class LayersTest : public CoreTest {
protected:
    // Scene orders as the file gives them (0 = front).
    void loadLayers(const std::vector<std::shared_ptr<RegularLayer>>& list) {
        auto sc = std::make_shared<Scene>(5, "Layers");
        sc->layers = std::make_shared<Scene::LayerMap>();
        for (const auto& l : list) sc->layers->set(l->ID, l);
        engine->scene = sc;
        tessark::utils::Utils::removeAllChildren(engine->master.get());
        engine->initLayers();
    }
    int positionOf(int id) {
        auto* l = engine->layers.find(id);
        return l ? engine->master->getChildIndex(l->get()) : -1;
    }
};

TEST_F(LayersTest, LoadingRenumbersFromTheBack) {
    Engine& e = start();
    // Positions after loading: 0 plain, 1 actor, 2 plain, 3 actor, 4 actor.
    loadLayers({plainLayer(10, 4), actorLayer(11, 3), plainLayer(12, 2), actorLayer(13, 1), actorLayer(14, 0)});
    EXPECT_EQ(e.layers.get(10)->order, 0);
    EXPECT_EQ(e.layers.get(14)->order, 4);
    EXPECT_EQ(positionOf(10), 0);
    EXPECT_EQ(positionOf(14), 4);
    EXPECT_EQ(e.getBottomLayer(), 11);
    EXPECT_EQ(e.getMiddleLayer(), 13);
    EXPECT_EQ(e.getTopLayer(), 14);
    EXPECT_EQ(e.defaultGroup, std::static_pointer_cast<Layer>(e.layers.get(14))->actorContainer);
    EXPECT_EQ(e.interactiveLayers.size(), 3u);
    EXPECT_EQ(e.getNumberOfLayers(), 5);
}

TEST_F(LayersTest, MiddleRule) {
    Engine& e = start();
    struct Case {
        int actorLayers;
        int middleID;
    };
    // n actor layers from the rear (IDs 0..n-1 from the back): the middle one is index floor(n / 2).
    for (Case c : {Case{1, 0}, Case{2, 1}, Case{3, 1}, Case{4, 2}}) {
        std::vector<std::shared_ptr<RegularLayer>> list;
        for (int i = 0; i < c.actorLayers; ++i) list.push_back(actorLayer(i, c.actorLayers - 1 - i));
        loadLayers(list);
        EXPECT_EQ(e.getMiddleLayer(), c.middleID) << c.actorLayers;
    }
}

TEST_F(LayersTest, InsertShiftsPositionsButNotOrders) {
    Engine& e = start();
    loadLayers({plainLayer(10, 4), actorLayer(11, 3), plainLayer(12, 2), actorLayer(13, 1), actorLayer(14, 0)});
    int top = e.topLayer, middle = e.middleLayer, bottom = e.bottomLayer;
    e.insertLayer(plainLayer(20, 0), 0);
    EXPECT_EQ(e.topLayer, top + 1);
    EXPECT_EQ(e.middleLayer, middle + 1);
    EXPECT_EQ(e.bottomLayer, bottom + 1);
    EXPECT_EQ(e.layers.get(10)->order, 0);  // unchanged
    EXPECT_EQ(e.getLayer(1, "B20"), e.layers.get(20).get());
    EXPECT_EQ(e.getNextLayerID(), 21);
}

TEST_F(LayersTest, RemovedLayerLeavesTheDrawingTable) {
    Engine& e = start();
    loadLayers({actorLayer(1, 2), actorLayer(2, 1), actorLayer(3, 0)});
    e.removeLayer(e.layers.get(3));
    EXPECT_EQ(e.layersToDraw.count(2), 0u);
    EXPECT_EQ(e.getTopLayer(), 2);
    EXPECT_EQ(e.getLayer(0, "3"), nullptr);
    EXPECT_EQ(e.getLayer(1, "L3"), nullptr);
}

TEST_F(LayersTest, MovingALayerComparesWithWhereItStandsNow) {
    Engine& e = start();
    loadLayers({actorLayer(1, 2), actorLayer(2, 1), actorLayer(3, 0)});
    // Layer 1 stands at 0 with order 0. Move it to the front, then back to 0:
    // its order still says 0, but it is at 2 and must move.
    e.moveLayerToOrder(0, "1", 99);
    EXPECT_EQ(positionOf(1), 2);
    e.moveLayerToOrder(0, "1", 0);
    EXPECT_EQ(positionOf(1), 0);
    EXPECT_EQ(e.getBottomLayer(), 1);
    e.moveLayerToOrder(0, "1", -5);
    EXPECT_EQ(positionOf(1), 0);
}

TEST_F(LayersTest, ASceneWithoutActorLayersGetsAFreshDefaultLayer) {
    Engine& e = start();
    loadLayers({actorLayer(1, 1), actorLayer(2, 0)});
    auto earlier = e.defaultGroup;
    loadLayers({plainLayer(7, 0)});
    EXPECT_NE(e.defaultGroup, earlier);
    EXPECT_EQ(e.defaultGroup->parent(), e.master.get());
    EXPECT_EQ(e.master->getChildIndex(e.defaultGroup.get()), 1);
    EXPECT_EQ(e.topLayer, 1);
    EXPECT_EQ(e.bottomLayer, 1);
    EXPECT_EQ(e.middleLayer, 1);
}

TEST_F(LayersTest, ActorLayerMovesSkipOtherKinds) {
    Engine& e = start();
    loadLayers({plainLayer(10, 4), actorLayer(11, 3), plainLayer(12, 2), actorLayer(13, 1), actorLayer(14, 0)});
    Actor::Args args;
    args.engine = &e;
    args.layerID = 11;
    auto a = std::make_shared<Actor>(args);
    e.bringForward(a.get());
    EXPECT_EQ(a->layerID, 13);
    e.bringForward(a.get());
    e.bringForward(a.get());
    EXPECT_EQ(a->layerID, 14);  // stays on the front-most actor layer
    e.sendToBack(a.get());
    EXPECT_EQ(a->layerID, 11);
    e.sendBackward(a.get());
    EXPECT_EQ(a->layerID, 11);
    e.moveToLayer(a.get(), 0, "12");  // not an actor layer
    EXPECT_EQ(a->layerID, 11);
    e.moveToLayer(a.get(), 1, "L13");
    EXPECT_EQ(a->layerID, 13);
    e.bringToFront(a.get());
    EXPECT_EQ(a->layerID, 14);
}

// A layer move leaves the orders of the load behind; the actor moves still walk those
// orders through the drawing table, not the display positions.
TEST_F(LayersTest, ActorLayerMovesGoByTheLayersOrder) {
    Engine& e = start();
    // Orders (= load positions): 1 actor at 0, 2 plain at 1, 3 actor at 2.
    loadLayers({actorLayer(1, 2), plainLayer(2, 1), actorLayer(3, 0)});
    e.moveLayerToOrder(0, "3", 0);  // positions now: 3, 1, 2
    ASSERT_EQ(positionOf(3), 0);
    ASSERT_EQ(e.layers.get(3)->order, 2);
    Actor::Args args;
    args.engine = &e;
    struct Case {
        int from;
        bool forward;
        int to;
    };
    // Forward from 3 (order 2): nothing at 3, it stays (by position it would reach 1).
    // Backward from 1 (order 0): nothing at -1, it stays (by position it would reach 3).
    // Forward from 1 (order 0): the table's entry 1 is layer 1 itself, an actor layer.
    for (Case c : {Case{3, true, 3}, Case{1, false, 1}, Case{1, true, 1}, Case{3, false, 1}}) {
        args.layerID = c.from;
        auto a = std::make_shared<Actor>(args);
        a->selfRef = a;  // owned as the engine owns its actors
        e.moveActorToLayer(a.get(), c.from);
        if (c.forward)
            e.bringForward(a.get());
        else
            e.sendBackward(a.get());
        EXPECT_EQ(a->layerID, c.to) << c.from << (c.forward ? " forward" : " backward");
        auto* layer = std::static_pointer_cast<Layer>(e.layers.get(c.to)).get();
        EXPECT_EQ(a->parent(), layer->actorContainer.get());
        e.removeActorFromLayer(a.get(), a->layerID);
    }
}

// Orders at the ends of the int range: loading walks the layers there are, and actor
// moves stop at the ends of the table instead of wrapping around.
TEST_F(LayersTest, ExtremeOrdersLoadAndMoveSafely) {
    Engine& e = start();
    loadLayers({actorLayer(1, INT_MAX), plainLayer(2, 7), actorLayer(3, 0)});
    EXPECT_EQ(e.layers.get(1)->order, 0);
    EXPECT_EQ(e.layers.get(2)->order, INT_MAX - 7);
    EXPECT_EQ(e.layers.get(3)->order, INT_MAX);
    EXPECT_EQ(positionOf(1), 0);
    EXPECT_EQ(positionOf(2), 1);
    EXPECT_EQ(positionOf(3), 2);
    EXPECT_EQ(e.getBottomLayer(), 1);
    EXPECT_EQ(e.getTopLayer(), 3);
    Actor::Args args;
    args.engine = &e;
    args.layerID = 3;
    auto a = std::make_shared<Actor>(args);
    e.bringForward(a.get());
    EXPECT_EQ(a->layerID, 3);
    args.layerID = 1;
    auto b = std::make_shared<Actor>(args);
    e.sendBackward(b.get());
    EXPECT_EQ(b->layerID, 1);
}

TEST_F(LayersTest, ScrollFactorsAndActorCounts) {
    Engine& e = start();
    loadLayers({actorLayer(1, 1), plainLayer(2, 0)});
    e.setScrollFactor(1, 0.5);
    EXPECT_EQ(e.layers.get(1)->scrollFactorX, 0.5);
    EXPECT_EQ(e.layers.get(1)->scrollFactorY, 0.5);
    EXPECT_EQ(e.getNumberOfActorsWithinLayer(0, "2"), 0);
    EXPECT_EQ(e.getNumberOfActorsWithinLayer(0, "99"), 0);
    EXPECT_EQ(e.getOrderOfLayer(0, "x"), 0);  // not a number: layer 0 (none here)
}

}  // namespace coretest

namespace coretest {

// Which atlases stay loaded across scene loads.
TEST_F(CoreTest, AtlasAlgebra) {
    Engine& e = start();
    giveScene();
    e.enter = nullptr;
    auto keys = [&] { return e.loadedAtlases.keys(); };
    EXPECT_EQ(keys(), (std::vector<int>{0}));  // marked for all scenes
    auto enterAgain = [&] {
        e.switchScene(e.scene->ID);
        frame(16);
    };
    e.scene->atlases = {1};
    enterAgain();
    EXPECT_EQ(keys(), (std::vector<int>{0, 1}));
    // An explicit unload wins, even over "all scenes".
    e.atlasesToUnload.set(0, 0);
    enterAgain();
    EXPECT_EQ(keys(), (std::vector<int>{1}));
    // A scene that retains atlases keeps what is loaded and adds only requests.
    e.scene->atlases = {};
    e.scene->retainsAtlases = true;
    e.atlasesToLoad.set(0, 0);
    enterAgain();
    EXPECT_EQ(keys(), (std::vector<int>{1, 0}));
    EXPECT_TRUE(e.atlasesToLoad.empty());
    // Not retaining, listing nothing: only the all-scenes atlas stays.
    e.scene->retainsAtlases = false;
    enterAgain();
    EXPECT_EQ(keys(), (std::vector<int>{0}));
}

}  // namespace coretest

namespace coretest {

TEST_F(LayersTest, ActorsDrawOnTheirLayerOrElseOnTheDefaultLayer) {
    Engine& e = start();
    loadLayers({actorLayer(1, 1), actorLayer(2, 0)});
    auto l1 = std::static_pointer_cast<Layer>(e.layers.get(1));
    auto l2 = std::static_pointer_cast<Layer>(e.layers.get(2));
    Actor::Args args;
    args.engine = &e;
    args.ID = 5;
    args.layerID = 1;
    auto onOne = std::make_shared<Actor>(args);
    args.ID = 6;
    args.layerID = 99;  // names no layer
    auto lost = std::make_shared<Actor>(args);
    args.ID = 7;
    args.layerID = 1;
    auto quiet = std::make_shared<Actor>(args);  // no drawing listeners
    std::vector<platform::Graphics*> seen;
    for (auto& a : {onOne, lost}) {
        e.allActors.set(a->ID, a);
        a->colX = 3;
        a->colY = 4;
        a->whenDrawingListeners.add([&](tessark::graphics::G* g, double, double, auto&) {
            seen.push_back(g->graphics);
            EXPECT_EQ(g->x, 3);
            EXPECT_EQ(g->y, 4);
        });
    }
    e.allActors.set(quiet->ID, quiet);
    e.draw();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], &l1->overlay->graphics);
    EXPECT_EQ(seen[1], &l2->overlay->graphics);  // the front-most actor layer holds the default container
    EXPECT_TRUE(l1->drawnOn);
    EXPECT_TRUE(l2->drawnOn);
}

}  // namespace coretest
