/*
 * DataTest gives each test a clean slate: SetUp and TearDown clear every class-level singleton and
 * the current asset source, and useFixture installs a TestAssets rooted at one fixture folder
 * together with a loader factory, which must happen before Data::get first builds the data. load
 * joins those two steps, model builds a game model straight from XML, and game and gameWith
 * compose minimal game descriptions that tests break one part at a time.
 */
#pragma once
// Shared by the data, model and reader tests: a fixture asset source that can
// override or hide files and records what was asked, a stand-in asset loader,
// and a test base that resets every class-level state.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/data/AssetLoader.h"
#include "engine/data/Data.h"
#include "engine/io/AssetSource.h"
#include "engine/io/XmlReader.h"
#include "engine/models/Font.h"
#include "engine/models/GameModel.h"
#include "engine/models/Sound.h"
#include "engine/models/actor/Animation.h"

namespace datatest {

class TestAssets : public tessark::io::FolderAssetSource {
public:
    explicit TestAssets(std::string root) : FolderAssetSource(std::move(root)) {}

    std::map<std::string, std::string> texts;  // replaces the file's text
    std::set<std::string> hidden;              // reads as missing
    std::vector<std::string> requested;        // image and sound paths, in order

    // Hiding wins over an override, so a path that is both hidden and overridden reads as missing.
    std::optional<std::string> getText(const std::string& path) override {
        if (hidden.count(path)) return std::nullopt;
        if (auto it = texts.find(path); it != texts.end()) return it->second;
        return FolderAssetSource::getText(path);
    }
    std::shared_ptr<platform::BitmapData> getBitmapData(const std::string& path, bool useCache) override {
        // The request is recorded before the hidden check, so asks for hidden files are counted
        // too.
        requested.push_back(path);
        return hidden.count(path) ? nullptr : FolderAssetSource::getBitmapData(path, useCache);
    }
    std::shared_ptr<platform::Sound> getSound(const std::string& path, bool useCache) override {
        requested.push_back(path);
        return hidden.count(path) ? nullptr : FolderAssetSource::getSound(path, useCache);
    }
    // Counts how often one path was asked for; two failed asks for the same missing image give 2.
    int count(const std::string& path) const {
        int n = 0;
        for (const auto& p : requested) n += p == path;
        return n;
    }
};

// Loads what the game's asset loader would for the fixture: font descriptions and pages.
class TestLoader : public tessark::AssetLoader {
public:
    std::vector<int> fonts;
    void loadScenes(std::map<int, std::string>& scenes, const Progress&) override { scenes[0] = "Title"; }
    // For each font ID, registers "<id>.fnt" as text and "<id>.png" as bitmap under the current
    // image base; with base "1x" and ID 30 the description path is assets/graphics/1x/font-30.fnt.
    void loadResources(ResourceAssets& assets, const Progress&) override {
        for (int id : fonts) {
            const std::string base = "assets/graphics/" + tessark::Engine::IMG_BASE + "/font-" + std::to_string(id);
            assets.setText(std::to_string(id) + ".fnt", base + ".fnt");
            assets.setBitmap(std::to_string(id) + ".png", base + ".png");
        }
    }
};

// Every singleton and static table is cleared, so state built by one test or loop case cannot leak
// into the next.
inline void resetAll() {
    tessark::Data::resetStatics();
    tessark::models::GameModel::resetStatics();
    tessark::models::actor::Animation::resetStatics();
    tessark::models::Font::resetStatics();
    tessark::models::Sound::resetStatics();
    tessark::Engine::resetStatics();
    tessark::io::AssetSource::setCurrent(nullptr);
}

class DataTest : public ::testing::Test {
protected:
    std::shared_ptr<TestAssets> assets;

    void SetUp() override {
        resetAll();
        // These are set after the reset, which clears Engine's statics, so the test keeps them.
        tessark::Engine::IMG_BASE = "1x";
        tessark::Engine::NO_PHYSICS = true;
    }
    void TearDown() override { resetAll(); }

    TestAssets& useFixture(const std::string& name) {
        assets = std::make_shared<TestAssets>(std::string(ONDRIC_FIXTURES) + "/data/" + name);
        tessark::io::AssetSource::setCurrent(assets);
        // Data builds its loader through this factory, so the factory must be in place before
        // Data::get runs.
        tessark::Data::loaderFactory = [] {
            auto loader = std::make_shared<TestLoader>();
            loader->fonts = {30};
            return loader;
        };
        return *assets;
    }

    tessark::Data* load(const std::string& name = "basic") {
        useFixture(name);
        return tessark::Data::get();
    }

    // A game model from a game description alone (no data loader).
    tessark::models::GameModel* model(const std::string& xml) {
        // Sets the model singleton directly, bypassing Data and any loader, so only the given game
        // description is read.
        auto doc = tessark::io::XmlDocument::parse(xml, "game.xml");
        tessark::models::GameModel::instance = std::make_unique<tessark::models::GameModel>(doc->root());
        return tessark::models::GameModel::instance.get();
    }

    // Supplies the five root attributes the reader requires, and appends the caller's attributes
    // after them.
    static std::string game(const std::string& rootAttributes, const std::string& children) {
        return "<game width=\"1024\" height=\"640\" awidth=\"1024\" aheight=\"640\" scale=\"1\" " + rootAttributes +
               ">" + children + "</game>";
    }
    static std::string gameWith(const std::string& groups, const std::string& cgroups, const std::string& atlases = "",
                                const std::string& attributes = "") {
        // Provides each of the five child elements the reader requires, so a test can leave out or
        // break just one.
        return game("", "<collisions/><atlases>" + atlases + "</atlases><groups>" + groups + "</groups><cgroups>" +
                            cgroups + "</cgroups><attributes>" + attributes + "</attributes>");
    }
};

}  // namespace datatest
