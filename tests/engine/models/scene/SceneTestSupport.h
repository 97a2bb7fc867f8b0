/*
 * Gives every scene-model test the same starting point: SetUp clears all class-level state and
 * then fixes the image base, the physics switch and a 1024 x 640 screen, and TearDown clears it
 * all again. Tests that need game data call loadData, which installs the fixture assets and a test
 * loader before Data::get builds the data. sizedScene makes an unloaded scene with only its sizes
 * set, for feeding tile files straight to the reader.
 */
#pragma once
// Shared by the scene-model tests: loads the scene fixture's game data and
// resets every class-level state around each test.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/data/Data.h"
#include "engine/data/DataTestSupport.h"
#include "engine/graphics/BlendModes.h"
#include "engine/graphics/Smoothing.h"
#include "engine/models/Scene.h"
#include "engine/models/scene/Tile.h"
#include "engine/models/scene/TileLayer.h"
#include "engine/models/scene/Tileset.h"
#include "runtime/TextError.h"
#include "runtime/Trace.h"

namespace scenetest {

inline void resetAll() {
    datatest::resetAll();
    tessark::graphics::BlendModes::resetStatics();
    tessark::graphics::Smoothing::resetStatics();
}

class SceneTest : public ::testing::Test {
protected:
    std::shared_ptr<datatest::TestAssets> assets;

    void SetUp() override {
        resetAll();
        tessark::Engine::IMG_BASE = "1x";
        // Physics stays off unless a test turns it on, and the next SetUp turns it off again.
        tessark::Engine::NO_PHYSICS = true;
        tessark::Engine::screenWidth = 1024;
        tessark::Engine::screenHeight = 640;
    }
    void TearDown() override { resetAll(); }

    tessark::Data* loadData() {
        assets = std::make_shared<datatest::TestAssets>(std::string(ONDRIC_FIXTURES) + "/scene");
        tessark::io::AssetSource::setCurrent(assets);
        tessark::Data::loaderFactory = [] { return std::make_shared<datatest::TestLoader>(); };
        return tessark::Data::get();
    }

    // Resource 5 is the fixture's tileset; the reference cast throws std::bad_cast if the ID names
    // anything else.
    tessark::models::scene::Tileset& tileset(int id = 5) {
        return dynamic_cast<tessark::models::scene::Tileset&>(*tessark::Data::get()->getResource(id));
    }

    // A scene with sizes set but nothing loaded, for the tile-file readers.
    static std::unique_ptr<tessark::models::Scene> sizedScene(int width, int height, int tileWidth, int tileHeight) {
        auto scene = std::make_unique<tessark::models::Scene>(9, "Sized");
        scene->sceneWidth = width;
        scene->sceneHeight = height;
        scene->tileWidth = tileWidth;
        scene->tileHeight = tileHeight;
        return scene;
    }
};

}  // namespace scenetest
