/*
 * Checks that building the data singleton from the "basic" fixture fills the ID-keyed resource and
 * behavior tables, the name table and the per-type queries, and releases the raw list documents
 * once they are read. It then checks that atlas activation drives resource graphics loads and
 * unloads once per state change, that graphic assets are cached only when found, and that loaded
 * resources answer field and method calls by name. Each test starts from the state DataTest
 * resets, and calls load() so the fixture asset source and the test loader are in place before the
 * first Data::get.
 */
#include <gtest/gtest.h>

#include "engine/behavior/Behavior.h"
#include "engine/models/Font.h"
#include "engine/models/Resource.h"
#include "engine/models/Sound.h"
#include "engine/models/actor/ActorType.h"
#include "engine/models/actor/Animation.h"
#include "engine/models/actor/Sprite.h"
#include "engine/data/DataTestSupport.h"
#include "platform/BitmapData.h"
#include "runtime/ClassRegistry.h"
#include "runtime/TextError.h"
#include "runtime/Trace.h"

using namespace tessark;
using namespace tessark::models;
using namespace tessark::models::actor;

namespace {

// Counts graphics loads and unloads instead of doing graphic work, so the atlas test can show that
// repeated loadAtlas or unloadAtlas calls reach each member resource only once.
struct CountingResource : Resource {
    CountingResource(int id) : Resource(id, "Counter", 1) {}
    int loads = 0, unloads = 0;
    void loadGraphics() override { ++loads; }
    void unloadGraphics() override { ++unloads; }
};

// No reader ever creates this type, so a query for it must come back empty rather than matching
// the base class.
struct NeverBuilt : Resource {
    NeverBuilt() : Resource(0, "", 0) {}
};

class DataLoader : public datatest::DataTest {};

}  // namespace

TEST_F(DataLoader, BuildsTheResourceAndNameTables) {
    Data* data = load();
    // A second get hands back the same pointer load obtained, so the data is built once and then
    // reused.
    EXPECT_EQ(Data::get(), data);  // read once

    std::vector<int> ids;
    // The table iterates in ascending ID order, which is why the expected IDs are listed sorted;
    // ID 31 is kept as a key even though its value is null.
    for (const auto& [id, r] : data->resources) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int>{10, 11, 20, 21, 30, 31, 32, 50, 51}));
    EXPECT_EQ(data->resources.at(31), nullptr);  // no reader accepts "widget"
    EXPECT_EQ(data->resourceMap.count("Odd"), 0u);

    EXPECT_TRUE(std::dynamic_pointer_cast<Sprite>(data->resources.at(10)));
    EXPECT_TRUE(std::dynamic_pointer_cast<ActorType>(data->resources.at(11)));
    EXPECT_TRUE(std::dynamic_pointer_cast<Sound>(data->resources.at(20)));
    EXPECT_TRUE(std::dynamic_pointer_cast<Font>(data->resources.at(30)));
    EXPECT_EQ(data->resources.at(21)->atlasID, 0);  // no atlasID attribute

    // Two resources named "Ship": the table keeps one, both stay under their IDs.
    ASSERT_EQ(data->resourceMap.count("Ship"), 1u);
    // The entry kept under "Ship" is resource 32, not the actor type 11 whose toString below is
    // also "Ship".
    EXPECT_EQ(data->resourceMap.at("Ship")->ID, 32);
    EXPECT_EQ(data->resourceMap.at("ShipSprite")->ID, 10);

    // Nine IDs less the null entry 31 gives 8; the three sprites are 10, 50 and 51.
    EXPECT_EQ(data->getResourcesOfType<Resource>().size(), 8u);
    EXPECT_EQ(data->getResourcesOfType<Sprite>().size(), 3u);
    EXPECT_TRUE(data->getResourcesOfType<NeverBuilt>().empty());
    ASSERT_EQ(data->getAllActorTypes().size(), 1u);
    EXPECT_EQ(data->getAllActorTypes()[0]->ID, 11);

    // A sprite's text joins ID and name with a comma, while an actor type's is its name alone; the
    // same sprite text is read back later as the sID field.
    EXPECT_EQ(data->resources.at(10)->toString(), "10,ShipSprite");
    EXPECT_EQ(data->resources.at(11)->toString(), "Ship");

    std::vector<int> behaviorIDs;
    for (const auto& [id, b] : data->behaviors) behaviorIDs.push_back(id);
    EXPECT_EQ(behaviorIDs, (std::vector<int>{4, 12, 13}));

    // The lists are dropped once read; the game model has taken the game description.
    EXPECT_FALSE(data->resourceListXML);
    EXPECT_FALSE(data->behaviorListXML);
    EXPECT_FALSE(data->gameXML);
    EXPECT_TRUE(data->sceneListXML);
    ASSERT_TRUE(data->scenesXML);
    EXPECT_EQ(data->scenesXML->at(0), "Title");
}

TEST_F(DataLoader, LoadsGraphicsOfActiveAtlasesAtCreation) {
    Data* data = load();
    auto sprite = [&](int id) { return std::static_pointer_cast<Sprite>(data->resources.at(id)); };
    // Only animations of sprites in an atlas that starts active get image data while the data is
    // built; an atlas ID the game does not define counts as inactive.
    EXPECT_TRUE(sprite(50)->animations.at(0)->imgData);     // atlas 2 starts active
    EXPECT_FALSE(sprite(10)->animations.at(0)->imgData);    // atlas 1 does not
    EXPECT_FALSE(sprite(51)->animations.at(0)->imgData);    // atlas 7 does not exist
    // Animation assets are keyed "<sprite id>-<animation index>.png", and a key exists only once
    // that animation's image was loaded.
    EXPECT_TRUE(data->resourceAssets.count("50-0.png"));
    EXPECT_FALSE(data->resourceAssets.count("10-0.png"));
    // Both font entries come from TestLoader, which the fixture configures with font 30.
    EXPECT_TRUE(data->resourceAssets.at("30.fnt").text);
    EXPECT_TRUE(data->resourceAssets.at("30.png").image);
}

// No Data::get is called here; asking for the game model first must still build the data, so
// Data::instance is set afterwards.
TEST_F(DataLoader, GameModelAskedForBeforeTheDataLoadsBoth) {
    useFixture("basic");
    GameModel* model = GameModel::get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->width, 1024);
    EXPECT_NE(Data::instance, nullptr);
}

TEST_F(DataLoader, LoadsAndUnloadsEachAtlasOnce) {
    Data* data = load();
    auto a = std::make_shared<CountingResource>(10);
    auto b = std::make_shared<CountingResource>(20);
    // Counters replace resources 10 and 20; the null entry 31 and the absent ID 999 that atlas 1
    // also lists must be skipped without a crash.
    data->resources[10] = a;
    data->resources[20] = b;  // atlas 1 also lists 31 (null) and 999 (no resource)

    runtime::TraceCapture traces;
    // The second call finds the atlas already active and loads nothing more, so each counter stays
    // at 1.
    data->loadAtlas(1);
    data->loadAtlas(1);
    EXPECT_EQ(a->loads, 1);
    EXPECT_EQ(b->loads, 1);
    EXPECT_TRUE(GameModel::get()->atlases.at(1)->active);

    data->unloadAtlas(1);
    data->unloadAtlas(1);
    EXPECT_EQ(a->unloads, 1);
    EXPECT_EQ(b->unloads, 1);
    EXPECT_FALSE(GameModel::get()->atlases.at(1)->active);

    // Atlas 2 starts active, so this only traces; unloading the unknown atlas 42 likewise traces
    // without throwing.
    data->loadAtlas(2);  // active from the start: nothing to load
    data->unloadAtlas(42);
    std::vector<std::string> atlasLines;
    for (const std::string& t : traces.texts())
        if (t.find("Atlas: ") != std::string::npos) atlasLines.push_back(t);
    // Every call traces a line, repeats and the unknown ID included, so six calls give six lines
    // in call order.
    EXPECT_EQ(atlasLines, (std::vector<std::string>{"Load Atlas: 1", "Load Atlas: 1", "Unload Atlas: 1",
                                                          "Unload Atlas: 1", "Load Atlas: 2", "Unload Atlas: 42"}));
}

TEST_F(DataLoader, AtlasChangesReloadSheetImagesFromTheirFiles) {
    Data* data = load();
    auto fly = std::static_pointer_cast<Sprite>(data->resources.at(10))->animations.at(0);
    const std::string path = "assets/graphics/1x/sprite-10-0.png";

    // Sprite 10 and actor type 11 both load the same sheet; the second finds it in resourceAssets,
    // so the file is requested once.
    data->loadAtlas(1);  // the sprite and its actor type are both members
    ASSERT_TRUE(fly->imgData);
    EXPECT_EQ(fly->imgData->width(), 4);
    EXPECT_EQ(assets->count(path), 1);  // the second load found it cached

    // Unloading swaps the sheet for a placeholder and removes its asset key, so the next load must
    // request the file again and the count goes to 2.
    data->unloadAtlas(1);
    ASSERT_TRUE(fly->imgData);
    EXPECT_EQ(fly->imgData->width(), 2);  // placeholder: frames across x 1
    EXPECT_EQ(fly->imgData->height(), 1);
    EXPECT_FALSE(data->resourceAssets.count("10-0.png"));

    data->loadAtlas(1);
    EXPECT_EQ(fly->imgData->width(), 4);
    EXPECT_EQ(assets->count(path), 2);
}

TEST_F(DataLoader, MissingImagesAreNotCachedAndAreRetried) {
    Data* data = load();
    const std::string path = "assets/graphics/1x/nothing.png";
    // A missing file yields null and is not stored under the key, so the second call asks the
    // source again and the path is requested twice.
    EXPECT_EQ(data->getGraphicAsset("x.png", path), nullptr);
    EXPECT_EQ(data->getGraphicAsset("x.png", path), nullptr);
    EXPECT_FALSE(data->resourceAssets.count("x.png"));
    EXPECT_EQ(assets->count(path), 2);
}

TEST_F(DataLoader, ResourcesAreReadAndCalledByName) {
    Data* data = load();
    // Class names must be registered before findClass can see them.
    models::registerClasses();
    EXPECT_TRUE(runtime::ClassRegistry::global().findClass("com.tessark.models.actor.Animation"));

    auto sprite = data->resources.at(10);
    EXPECT_EQ(sprite->className(), "com.tessark.models.actor.Sprite");
    EXPECT_EQ(sprite->getField("sID").text(), "10,ShipSprite");
    EXPECT_EQ(sprite->getField("defaultAnimation").asInt(), 1);
    auto fly = std::static_pointer_cast<Sprite>(sprite)->animations.at(0);
    EXPECT_TRUE(fly->getField("sync").boolValue());
    // Calling loadGraphics by name loads the sheet even though atlas 1 is inactive.
    sprite->callMethod("loadGraphics");
    EXPECT_TRUE(fly->imgData);
    fly->setField("sharedFrameIndex", runtime::Value(1));
    EXPECT_EQ(fly->sharedFrameIndex, 1);

    auto font = data->resources.at(30);
    // Passing 2.9 leaves a letter spacing of 2: the fractional part is dropped.
    font->callMethod("setLetterSpacing", std::vector<runtime::Value>{runtime::Value(2.9)});
    EXPECT_EQ(font->getField("letterSpacing").asInt(), 2);
    // Writing a field the class does not declare throws TextError instead of being ignored.
    EXPECT_THROW(font->setField("nothing", runtime::Value(1)), runtime::TextError);
}
