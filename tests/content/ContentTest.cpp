// The generated content: complete, consistent with the manifest and the
// compiled-in load list, readable by the game's readers without a trace of a
// missing file or attribute, and the same bytes on every run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/DefaultAssetLibrary.h"
#include "engine/behavior/Behavior.h"
#include "engine/behavior/BehaviorInstance.h"
#include "engine/core/Engine.h"
#include "engine/data/Data.h"
#include "engine/io/AssetSource.h"
#include "engine/io/XmlReader.h"
#include "engine/models/Font.h"
#include "engine/models/GameModel.h"
#include "engine/models/Scene.h"
#include "engine/models/Sound.h"
#include "engine/models/actor/ActorType.h"
#include "engine/models/actor/Animation.h"
#include "engine/models/actor/Sprite.h"
#include "engine/models/background/BackgroundLayer.h"
#include "engine/models/background/ImageBackground.h"
#include "engine/models/scene/ActorInstance.h"
#include "engine/models/scene/Layer.h"
#include "engine/models/scene/TileLayer.h"
#include "engine/models/scene/Tileset.h"
#include "platform/BitmapData.h"
#include "runtime/Trace.h"
#include "scripts/MyAssets.h"

namespace fs = std::filesystem;
using namespace tessark;

namespace {

// Reads the whole file as bytes, so the comparisons in the tests are byte for byte.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The folder name joins the process id and a tag, so concurrent runs do not share a folder. The
// folder is removed first, so leftover files cannot count. A failing generator only marks the test
// as failed, and the folder is still returned.
fs::path generate(const std::string& tag) {
    const fs::path dir = fs::temp_directory_path() / ("ondric-content-" + std::to_string(getpid()) + "-" + tag);
    fs::remove_all(dir);
    const std::string cmd = std::string("\"") + ONDRIC_BUILD_DIR + "/content/ondric_content\" \"" + dir.string() + "\"";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return dir;
}

// Every regular file below the folder, by its path relative to it.
std::set<std::string> filesBelow(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out.insert(fs::relative(e.path(), dir).generic_string());
    return out;
}

// Resets every static that the loaders and the scene readers touch. SetUp and TearDown both call
// it, so no loaded data survives from one test to the next.
void resetAll() {
    Data::resetStatics();
    models::GameModel::resetStatics();
    models::actor::Animation::resetStatics();
    models::Font::resetStatics();
    models::Sound::resetStatics();
    Engine::resetStatics();
    io::AssetSource::setCurrent(nullptr);
    DefaultAssetLibrary::resetStatics();
    scripts::MyAssets::resetStatics();
}

class ContentTest : public ::testing::Test {
protected:
    static inline fs::path dir;

    // The build writes the content beside the game; the tests read that copy.
    static void SetUpTestSuite() {
        // The asset classes are registered once for the whole suite, before any loading.
        DefaultAssetLibrary::registerClasses();
        dir = fs::path(ONDRIC_BUILD_DIR);
    }

    void SetUp() override {
        resetAll();
        // The loaders read these values, so they are set before any data is read.
        Engine::IMG_BASE = "1x";
        Engine::NO_PHYSICS = true;
        Engine::screenWidth = 1024;
        Engine::screenHeight = 640;
    }
    void TearDown() override { resetAll(); }

    // Points the current asset source at the build folder and makes the loader factory build
    // MyAssets without its initialisation. Data::get then answers with the data read through them.
    Data* loadData() {
        io::AssetSource::setCurrent(std::make_shared<io::FolderAssetSource>(dir.string()));
        Data::loaderFactory = [] { return std::make_shared<scripts::MyAssets>(runtime::NoInit{}); };
        return Data::get();
    }
};

TEST_F(ContentTest, ManifestListsExactlyTheGeneratedFilesWithTheirKinds) {
    ASSERT_TRUE(DefaultAssetLibrary::readManifest(readFile(dir / "manifest")));
    std::set<std::string> listed;
    for (const auto& [id, entry] : DefaultAssetLibrary::entries()) {
        SCOPED_TRACE(id);
        EXPECT_EQ(entry.path, id);
        EXPECT_TRUE(fs::is_regular_file(dir / entry.path));
        ASSERT_TRUE(entry.type.has_value());
        AssetType expected = AssetType::IMAGE;
        // The extension checks come before the folder checks, so any .xml or .fnt file counts as
        // text wherever it lies. Anything that matches no rule must at least end in .png.
        if (id.ends_with(".xml") || id.ends_with(".fnt")) expected = AssetType::TEXT;
        else if (id.ends_with(".scn")) expected = AssetType::BINARY;
        else if (id.starts_with("assets/music/")) expected = AssetType::MUSIC;
        else if (id.starts_with("assets/sfx/")) expected = AssetType::SOUND;
        else EXPECT_TRUE(id.ends_with(".png"));
        EXPECT_EQ(int(*entry.type), int(expected));
        listed.insert(id);
    }
    // The files on disk are listed relative to assets and then given the "assets/" prefix to match
    // the ids. The manifest itself lies outside assets and is not in the set.
    std::set<std::string> onDisk = filesBelow(dir / "assets");
    std::set<std::string> expected;
    for (const std::string& f : onDisk) expected.insert("assets/" + f);
    onDisk = expected;
    // The sets must be equal: no listed id is missing from disk, and no file on disk is left out
    // of the manifest.
    EXPECT_EQ(listed, onDisk);
}

TEST_F(ContentTest, EveryFileOfTheCompiledInLoadListIsAReadableImageOrText) {
    int files = 0;
    for (const auto& group : scripts::MyAssets::resourceGroups())
        for (const auto& row : group) {
            // filePart is joined to the 1x folder by plain string concatenation, so it must begin
            // with a separator to land inside that folder.
            const fs::path p = dir / ("assets/graphics/1x" + row.filePart);
            SCOPED_TRACE(p.string());
            ASSERT_TRUE(fs::is_regular_file(p));
            // Text rows are font descriptions and must contain a char entry with id 48; image rows
            // must decode to an image with a positive width.
            if (row.text) {
                EXPECT_NE(readFile(p).find("<char id=\"48\""), std::string::npos);
            } else {
                auto image = platform::BitmapData::load(p.string());
                ASSERT_TRUE(image);
                EXPECT_GT(image->width(), 0);
            }
            ++files;
        }
    // The total over every group of the load list.
    EXPECT_EQ(files, 404);
}

TEST_F(ContentTest, ReadersLoadEveryResourceAndSceneWithoutTraces) {
    // The capture starts before loading, so any trace written while reading counts against the
    // test.
    runtime::TraceCapture capture;
    Data* data = loadData();
    models::GameModel* model = models::GameModel::get();
    // Null resource entries are skipped.
    for (const auto& [id, r] : data->resources)
        if (r) r->loadGraphics();

    // Images, fonts and the tileset all arrived.
    int actorTypes = 0;
    for (const auto& type : data->getAllActorTypes()) {
        ++actorTypes;
        auto* sprite = dynamic_cast<models::actor::Sprite*>(data->getResource(type->spriteID));
        ASSERT_TRUE(sprite) << type->ID;
        // Each sprite's ID is its type's ID plus one; for example, type 10 would use sprite 11.
        EXPECT_EQ(type->spriteID, type->ID + 1);
        for (const auto& [animID, anim] : sprite->animations) {
            ASSERT_TRUE(anim->imgData) << type->ID << "-" << animID;
            // Colliding types carry a box in every animation; the ship is group 0.
            const bool colliding = type->groupID != 2 && type->groupID != 3;
            EXPECT_EQ(anim->simpleShapes.size(), colliding ? 1u : 0u) << type->ID;
        }
    }
    EXPECT_EQ(actorTypes, 237);
    for (int font : {750, 751, 875, 887, 977, 994, 1064})
        EXPECT_TRUE(dynamic_cast<models::Font&>(*data->getResource(font)).font) << font;
    EXPECT_TRUE(dynamic_cast<models::scene::Tileset&>(*data->getResource(1065)).pixels);

    // Attributes the scripts read, spelled as they spell them.
    const runtime::Map& attrs = *model->gameAttributes;
    EXPECT_EQ(attrs.get(runtime::Value("Multipier")).asNumber(), 1.1);
    EXPECT_EQ(attrs.get(runtime::Value("music")).asNumber(), 1);
    EXPECT_EQ(attrs.get(runtime::Value("FSlot")).asNumber(), 2);
    EXPECT_TRUE(attrs.get(runtime::Value("M1unlock")).asBool());
    EXPECT_FALSE(attrs.get(runtime::Value("M2unlock")).asBool());
    EXPECT_TRUE(attrs.find(runtime::Value("M6best")));
    EXPECT_EQ(attrs.count(), 84);  // with the five web addresses of the menu links

    // The pairs the scripts rely on, and none between enemies and their shots.
    auto meets = [&](int a, int b) {
        auto list = model->collidesWith(a);
        return list && std::find(list->begin(), list->end(), b) != list->end();
    };
    for (auto [a, b] : {std::pair{0, 8}, {7, 9}, {7, 11}, {7, 14}, {7, 16}, {7, 20}, {7, 4}, {8, 18}, {8, 17}, {0, 5}})
        EXPECT_TRUE(meets(a, b) && meets(b, a)) << a << "-" << b;
    EXPECT_FALSE(meets(7, 8));
    EXPECT_FALSE(meets(2, 7));

    // Every scene of the list loads.
    auto scenes = models::Scene::readScenes(data->sceneListXML->root());
    EXPECT_EQ(scenes.size(), 11u);
    for (auto& [id, scene] : scenes) {
        SCOPED_TRACE(id);
        ASSERT_NO_THROW(scene->load());
        // A scene's event ID is 20000 plus its ID; scene 28, for example, has event 20028.
        EXPECT_EQ(scene->eventID, 20000 + id);
        int actorLayers = 0;
        for (const auto& e : *scene->layers) actorLayers += dynamic_cast<models::scene::Layer*>(e.value.get()) != nullptr;
        // Scenes lower than 9500 are not missions and hold exactly one actor layer.
        if (scene->sceneHeight < 9500) {
            EXPECT_EQ(actorLayers, 1);
            continue;
        }
        // Missions: three actor layers, the camera anchor and one ship.
        EXPECT_EQ(actorLayers, 3);
        // The instance keyed 8 must be of type 78, and exactly one instance is of type 2.
        ASSERT_TRUE(scene->actors->find(8));
        EXPECT_EQ((*scene->actors->find(8))->actorID, 78);
        int ships = 0;
        for (const auto& e : *scene->actors) ships += e.value->actorID == 2;
        EXPECT_EQ(ships, 1);
        for (const auto& e : *scene->layers) {
            // Every background layer must point at a scrolling background resource.
            if (auto* bg = dynamic_cast<models::background::BackgroundLayer*>(e.value.get())) {
                EXPECT_TRUE(dynamic_cast<models::background::ScrollingBackground*>(data->getResource(bg->resourceID)))
                    << bg->layerName;
            }
        }
    }
    // Traces are tolerated only when every one of them mentions "Atlas". On failure, every
    // captured trace is printed.
    EXPECT_TRUE(capture.lines().empty() || [&] {
        for (const auto& t : capture.texts())
            if (t.find("Atlas") == std::string::npos) return false;
        return true;
    }()) << [&] {
        std::string all;
        for (const auto& t : capture.texts()) all += t + "\n";
        return all;
    }();
}

// Types no script creates run only where the scene data places them: each stands in a
// mission, and the decorations drift down the view with the always-active behaviour.
// The trailing enemies carry their own flight direction; mission 1 shows the bubbles.
TEST_F(ContentTest, DesignerPlacedTypesStandInTheMissions) {
    Data* data = loadData();
    // The game model is built before the scenes load, since the scenes are read against it.
    models::GameModel::get();
    std::set<int> placed;
    std::vector<std::string> headings;
    std::map<int, std::set<std::string>> sceneBehaviors;
    for (int id : {24, 8, 22, 21, 25, 29}) {
        models::Scene scene(id, "mission");
        scene.load();
        for (const auto& e : *scene.behaviorValues) sceneBehaviors[id].insert(e.key);
        for (const auto& e : *scene.actors) {
            const models::scene::ActorInstance& p = *e.value;
            placed.insert(p.actorID);
            // Type 925 is the only type whose instances may be customised; every other placement
            // must use its type's values.
            if (p.actorID != 925) {
                EXPECT_FALSE(p.isCustomized) << p.actorID;
                continue;
            }
            // Its own values stand in for the type's: the blink and its own script, with the heading.
            ASSERT_TRUE(p.isCustomized && p.behaviorValues);
            EXPECT_TRUE(p.behaviorValues->contains("477"));
            auto* own = p.behaviorValues->find("10925");
            ASSERT_TRUE(own && *own);
            const behavior::Behavior& script = *data->behaviors.at(10925);
            // The script's field "0" must be named _facingvector and not hidden; each placement's
            // heading is read from that field as text.
            auto* field = script.attributes.find("0");
            ASSERT_TRUE(field && *field);
            EXPECT_EQ((*field)->fieldName, "_facingvector");
            EXPECT_FALSE((*field)->hidden);
            headings.push_back((*own)->values->get(runtime::Value("0")).text());
        }
    }
    // The two headings, in the order the missions are visited.
    EXPECT_EQ(headings, (std::vector<std::string>{"30", "150"}));
    const std::set<int> decorations = {929, 939, 941, 1034, 1038};
    for (int type : {448, 450, 534, 508, 540, 787, 925, 346, 398, 929, 937, 939, 941, 1034, 1038, 29, 58, 76, 82, 84,
                     88, 130, 318, 706, 781, 849}) {
        EXPECT_TRUE(placed.count(type)) << type;
        auto* actorType = dynamic_cast<models::actor::ActorType*>(data->getResource(type));
        ASSERT_TRUE(actorType) << type;
        // Behaviour "7" is present on a type exactly when the type is one of the decorations.
        EXPECT_EQ(actorType->behaviorValues.contains("7"), decorations.count(type) == 1) << type;
    }
    // Scene behaviour "40" appears in scene 24 only.
    for (int id : {24, 8, 22, 21, 25, 29}) EXPECT_EQ(sceneBehaviors[id].count("40"), id == 24 ? 1u : 0u) << id;
}

TEST_F(ContentTest, EndSceneHasTheGlowTilesOnItsRearActorLayer) {
    loadData();
    models::GameModel::get();
    models::Scene scene(21, "end");
    scene.load();
    const models::scene::Layer* end4 = nullptr;
    for (const auto& e : *scene.layers)
        if (e.value->layerName == "end4") end4 = dynamic_cast<models::scene::Layer*>(e.value.get());
    ASSERT_TRUE(end4);
    int tiles = 0;
    for (int r = 0; r < end4->tiles->numRows; ++r)
        for (int c = 0; c < end4->tiles->numCols; ++c) tiles += end4->tiles->getTileAt(r, c) != nullptr;
    EXPECT_GT(tiles, 0);
}

TEST_F(ContentTest, ASecondRunWritesTheSameBytes) {
    const fs::path other = generate("again");
    std::set<std::string> files = filesBelow(other);
    // The second run's folder holds the manifest beside assets, hence the one extra file.
    EXPECT_EQ(filesBelow(dir / "assets").size() + 1, files.size());
    // Each file of the second run, by its relative path, must have the same bytes as the build's
    // copy.
    for (const std::string& f : files) EXPECT_TRUE(readFile(dir / f) == readFile(other / f)) << f;
    fs::remove_all(other);
}

}  // namespace
