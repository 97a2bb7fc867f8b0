/*
 * Tests the asset loader script: the files its resource list requests and the keys it stores them
 * under, the progress values it reports, the scene names it fills in, the controls it defines when
 * created by name, and its statics as exposed through reflection. A fake resource sink records
 * each request in order. The fixture resets engine, input, event-pump and loader statics before
 * and after each test, so values one test changes (IMG_BASE, scaleMode, the stage pointer) never
 * reach the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "platform/EventPump.h"
#include "platform/Stage.h"
#include "runtime/ClassRegistry.h"
#include "scripts/MyAssets.h"

using scripts::MyAssets;

namespace {

// Records what the load list asks for; paths in `missing` load nothing.
struct FakeAssets : tessark::AssetLoader::ResourceAssets {
    // One recorded request: the path asked for, whether it came through setText rather than
    // setBitmap, and whether that path was absent from `missing`.
    struct Entry {
        std::string path;
        bool text;
        bool loaded;
    };
    // Keyed by resource key, so a repeated key overwrites its earlier entry while `keys` still
    // grows; the tests detect duplicate keys by comparing the two sizes.
    std::map<std::string, Entry> map;
    std::vector<std::string> keys;  // in load order
    // Kept parallel to `keys`: index i of both describes the same request.
    std::vector<std::string> paths;
    std::set<std::string> missing;

    // Both overrides go through here, so bitmaps and texts share one ordered record.
    void store(const std::string& key, const std::string& path, bool text) {
        keys.push_back(key);
        paths.push_back(path);
        // loaded is false only for paths listed in `missing`, so `missing` must be filled before
        // loadResources runs.
        map[key] = {path, text, !missing.count(path)};
    }
    void setBitmap(const std::string& key, const std::string& path) override { store(key, path, false); }
    void setText(const std::string& key, const std::string& path) override { store(key, path, true); }
};

struct MyAssetsTest : ::testing::Test {
    // A 1024 by 640 stage, shared by the input layer and the engine in every test.
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1024, 640);

    // Statics are reset before the stage is wired in, so the pointers set here are not wiped;
    // IMG_BASE is set to "1x" last, and the path expectations depend on it.
    void SetUp() override {
        tessark::Engine::resetStatics();
        platform::resetEventPump();
        tessark::Input::resetStatics();
        platform::setInputStage(stage.get());
        tessark::Engine::stage = stage.get();
        MyAssets::resetStatics();
        tessark::Engine::IMG_BASE = "1x";
    }
    // Clears the same statics, so no static pointer outlives this fixture's stage.
    void TearDown() override {
        tessark::Input::resetStatics();
        platform::resetEventPump();
        tessark::Engine::resetStatics();
        MyAssets::resetStatics();
    }

    // Sends a synthetic SDL key event through the platform input handler, the route real key
    // presses take.
    static void key(SDL_Keycode sym, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sym;
        platform::handleInputEvent(e);
    }
};

}  // namespace

// Sprite 3-5 is marked missing to show that a failed load still registers its key.
TEST_F(MyAssetsTest, ResourceListLoadsEveryFileUnderItsKeyWithProgressPerGroup) {
    MyAssets assets;
    FakeAssets files;
    files.missing.insert("assets/graphics/1x/sprite-3-5.png");
    std::vector<int> progress;
    assets.loadResources(files, [&](int p) { progress.push_back(p); });

    // 404 requests in all; an equal map size means no key was requested twice.
    ASSERT_EQ(files.keys.size(), 404u);
    EXPECT_EQ(files.map.size(), 404u);  // keys are unique
    int texts = 0;
    for (const auto& [key, e] : files.map) texts += e.text;
    // 18 of the requests are text, one .fnt per font group.
    EXPECT_EQ(texts, 18);

    // Keys drop the folder and the kind prefix: background-0-0.png is stored as 0-0.png, and
    // sprite-3-0.png as 3-0.png.
    EXPECT_EQ(std::vector<std::string>(files.keys.begin(), files.keys.begin() + 3),
              (std::vector<std::string>{"0-0.png", "3-0.png", "3-1.png"}));
    EXPECT_EQ(std::vector<std::string>(files.paths.begin(), files.paths.begin() + 3),
              (std::vector<std::string>{"assets/graphics/1x/background-0-0.png", "assets/graphics/1x/sprite-3-0.png",
                                        "assets/graphics/1x/sprite-3-1.png"}));
    EXPECT_EQ(files.keys.back(), "964-2.png");
    EXPECT_TRUE(files.map.at("43.fnt").text);
    EXPECT_FALSE(files.map.at("43.png").text);
    // Font keys keep only the number, so font-43.fnt is stored as 43.fnt.
    EXPECT_EQ(files.map.at("43.fnt").path, "assets/graphics/1x/font-43.fnt");
    // A font's description comes right before its page image.
    auto fnt = std::find(files.keys.begin(), files.keys.end(), "1064.fnt");
    ASSERT_NE(fnt, files.keys.end());
    EXPECT_EQ(*(fnt + 1), "1064.png");
    // The missing file still has its key, with nothing loaded.
    EXPECT_FALSE(files.map.at("3-5.png").loaded);
    // The neighbouring frame 3-4 still loads, so only the listed path is affected.
    EXPECT_TRUE(files.map.at("3-4.png").loaded);
    // Sprites that list animation 1 only.
    for (int id : {651, 824, 1015, 1019, 1021}) {
        // Each of these five sprite IDs has an animation 1 entry but no animation 0.
        EXPECT_TRUE(files.map.count(std::to_string(id) + "-1.png")) << id;
        EXPECT_FALSE(files.map.count(std::to_string(id) + "-0.png")) << id;
    }
    // Two long animation runs reach indexes 8 and 12.
    EXPECT_EQ(files.map.count("946-8.png") + files.map.count("3-12.png"), 2u);

    // 285 progress calls, one per group, matching resourceGroups().size().
    ASSERT_EQ(progress.size(), 285u);
    // Values never decrease. The first 12 groups report 15, and the values climb to 40 by the last
    // two groups.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 15), 12);
    EXPECT_EQ(progress.front(), 15);
    EXPECT_EQ(progress[283], 40);
    EXPECT_EQ(progress[284], 40);
    EXPECT_EQ(progress[282], 39);
    // First groups to reach each value.
    for (auto [value, k] : {std::pair{16, 12}, {20, 57}, {25, 113}, {30, 170}, {35, 226}, {40, 283}})
        EXPECT_EQ(std::find(progress.begin(), progress.end(), value) - progress.begin(), k) << value;
}

TEST_F(MyAssetsTest, ResourceGroupsHaveTheListedShape) {
    const auto& groups = MyAssets::resourceGroups();
    ASSERT_EQ(groups.size(), 285u);
    std::map<std::string, int> groupsOfKind, rowsOfKind;
    std::map<std::size_t, int> spriteSizes;
    for (const auto& g : groups) {
        // Kind name from the first row's file part: skip its first character and cut at the first
        // dash, giving background, font or sprite.
        std::string kind = g[0].filePart.substr(1, g[0].filePart.find('-') - 1);
        ++groupsOfKind[kind];
        rowsOfKind[kind] += int(g.size());
        if (kind == "sprite") ++spriteSizes[g.size()];
    }
    EXPECT_EQ(groupsOfKind, (std::map<std::string, int>{{"background", 30}, {"font", 18}, {"sprite", 237}}));
    // Font groups have two rows each (36 over 18 groups); sprites spread 338 rows over 237 groups.
    EXPECT_EQ(rowsOfKind, (std::map<std::string, int>{{"background", 30}, {"font", 36}, {"sprite", 338}}));
    // 181 sprite groups have one row; only two groups run long, with 9 and 13 rows.
    EXPECT_EQ(spriteSizes, (std::map<std::size_t, int>{{1, 181}, {2, 27}, {3, 27}, {9, 1}, {13, 1}}));
}

TEST_F(MyAssetsTest, KeysDoNotDependOnTheImageFolder) {
    MyAssets assets;
    FakeAssets one, two;
    assets.loadResources(one, {});
    tessark::Engine::IMG_BASE = "2x";
    assets.loadResources(two, {});
    // Keys are the same with IMG_BASE set to 1x or 2x; only the folder inside the path changes.
    EXPECT_EQ(one.keys, two.keys);
    EXPECT_EQ(two.paths[1], "assets/graphics/2x/sprite-3-0.png");
}

TEST_F(MyAssetsTest, SceneNamesAndTheirProgress) {
    MyAssets assets;
    std::map<int, std::string> scenes;
    std::vector<int> progress;
    assets.loadScenes(scenes, [&](int p) { progress.push_back(p); });
    // Eleven scene names keyed by scene ID.
    EXPECT_EQ(scenes.size(), 11u);
    EXPECT_EQ(scenes.at(24), "ondricing");
    EXPECT_EQ(scenes.at(25), "boss alley");
    EXPECT_EQ(scenes.at(29), "Onsl");
    EXPECT_EQ(scenes.at(28), "epilepsy");
    // One progress call per scene: the first two report 90, then each scene adds one, up to 99.
    EXPECT_EQ(progress, (std::vector<int>{90, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99}));
}

TEST_F(MyAssetsTest, CreatedByNameItDefinesTheControls) {
    MyAssets::registerClasses();
    runtime::ObjectRef made = runtime::ClassRegistry::global().create("scripts.MyAssets");
    // Creation by registry name gives an object usable as an AssetLoader, and enables input as a
    // side effect.
    ASSERT_TRUE(std::dynamic_pointer_cast<tessark::AssetLoader>(made));
    ASSERT_TRUE(tessark::Input::_enabled);

    struct Case {
        SDL_Keycode key;
        std::vector<std::string> held;  // controls reported held while the key is down
    };
    // The controls polled after each key press, in this order, so each expected list follows it.
    const std::vector<std::string> names = {"up",    "down",  "left",  "right", "action1", "action2",
                                            "enter", "Key 0", "Key 1", "Key 2", "esc"};
    // Return holds both action2 and enter, and x also gives action2; w and the up arrow both give
    // up.
    for (const Case& c : {Case{SDLK_RETURN, {"action2", "enter"}},
                          {SDLK_x, {"action2"}},
                          {SDLK_w, {"up"}},
                          {SDLK_UP, {"up"}},
                          {SDLK_a, {"left"}},
                          {SDLK_SPACE, {"action1"}},
                          {SDLK_r, {"Key 0"}},
                          {SDLK_v, {"Key 2"}},
                          {SDLK_ESCAPE, {"esc"}}}) {
        // Each key is released before the next one, so only one key is ever down.
        key(c.key, true);
        std::vector<std::string> held;
        for (const auto& n : names)
            if (tessark::Input::check(n)) held.push_back(n);
        EXPECT_EQ(held, c.held) << c.key;
        key(c.key, false);
    }
}

TEST_F(MyAssetsTest, SettingsByName) {
    const runtime::ClassInfo& info = MyAssets::staticClassInfo();
    EXPECT_EQ(info.name(), "scripts.MyAssets");
    // 29 statics are exposed by name.
    EXPECT_EQ(info.statics().size(), 29u);
    EXPECT_EQ(info.getStatic("scaleMode"), runtime::Value(2));
    EXPECT_EQ(info.getStatic("stageWidth"), runtime::Value(1024));
    EXPECT_EQ(info.getStatic("initSceneID"), runtime::Value(28));
    EXPECT_EQ(info.getStatic("gameImageBase"), runtime::Value("1x"));
    EXPECT_EQ(info.getStatic("startInFullScreen"), runtime::Value(true));
    // Each of these is exposed as a string value, not as null or a number.
    for (const char* name : {"whirlID", "mochiID", "cpmstarID", "newgroundsID", "newgroundsKey", "androidPublicKey"}) {
        runtime::Value v = info.getStatic(name);
        EXPECT_TRUE(v.isString()) << name;
        EXPECT_EQ(v.stringValue(), "") << name;
    }
    // Writing through the class info changes the C++ statics themselves, as the next two checks
    // read back.
    info.setStatic("scaleMode", runtime::Value(5));
    info.setStatic("maxScale", runtime::Value(2.5));
    EXPECT_EQ(MyAssets::scaleMode, 5);
    EXPECT_EQ(MyAssets::maxScale, 2.5);

    // The scene names by name, into a dynamic map.
    auto scenes = runtime::Map::makeIntMap();
    // A NoInit-built loader called by method name, with a dynamic int-keyed map as its one
    // argument, fills in the same 11 entries.
    MyAssets loader{runtime::NoInit{}};
    const runtime::Value args[] = {runtime::Value(scenes)};
    loader.callMethod("loadScenes", args);
    EXPECT_EQ(scenes->count(), 11);
    EXPECT_EQ(scenes->get(runtime::Value(25)), runtime::Value("boss alley"));
}
