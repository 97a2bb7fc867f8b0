#pragma once
// A scene script in a running scene 1 of the scene fixture: background "Sky" (ID 0)
// behind the actor layers "Ground" (1), "Front" (2) and "Empty" (4), front last.
#include <gtest/gtest.h>

#include <memory>

#include "engine/behavior/SceneScript.h"
#include "support/Scenario.h"

class SceneOneScript : public ::testing::Test {
protected:
    static tessark::Engine::Settings sceneOne() {
        tessark::Engine::Settings s;
        s.initSceneID = 1;
        return s;
    }
    testsupport::Scenario sc{"scene", sceneOne()};
    tessark::Engine& engine = sc.engine();
    std::shared_ptr<tessark::behavior::SceneScript> script =
        std::make_shared<tessark::behavior::SceneScript>(&engine);

    void SetUp() override { ASSERT_TRUE(engine.scene && engine.layers.contains(1)) << "scene 1 did not load"; }
};
