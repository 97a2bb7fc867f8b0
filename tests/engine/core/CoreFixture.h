#pragma once
// A headless engine on the manual clock over the small content of fixtures/core.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/data/Data.h"
#include "engine/graphics/shaders/ShaderHost.h"
#include "engine/graphics/transitions/Transition.h"
#include "engine/input/Input.h"
#include "engine/io/AssetSource.h"
#include "engine/models/GameModel.h"
#include "engine/models/actor/Actor.h"
#include "engine/models/actor/Animation.h"
#include "engine/models/actor/Collision.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"
#include "runtime/Clock.h"
#include "runtime/Random.h"
#include "runtime/Trace.h"
#include "support/Scenario.h"

#include "engine/models/Scene.h"

namespace coretest {

using tessark::Engine;

inline void resetAll() { testsupport::Scenario::resetAll(); }

class CoreTest : public ::testing::Test {
protected:
    runtime::ManualClock clock{1000};
    std::unique_ptr<runtime::ScopedClock> scopedClock;
    runtime::TraceCapture traces;
    std::shared_ptr<platform::Sprite> root = std::make_shared<platform::Sprite>();
    std::unique_ptr<Engine> engine;

    void SetUp() override {
        resetAll();
        scopedClock = std::make_unique<runtime::ScopedClock>(clock);
        tessark::io::AssetSource::setCurrent(
            std::make_shared<tessark::io::FolderAssetSource>(std::string(ONDRIC_FIXTURES) + "/core"));
    }
    void TearDown() override {
        engine.reset();
        tessark::io::AssetSource::setCurrent(nullptr);
        scopedClock.reset();
        resetAll();
    }

    Engine& start(Engine::Settings s = Engine::Settings()) {
        s.initSceneID = s.initSceneID == 28 ? 0 : s.initSceneID;
        engine = std::make_unique<Engine>(root, s);
        return *engine;
    }
    // Makes sure the engine runs a scene (the fixture's scenes have no files and run empty).
    void giveScene() {
        if (!engine->scene) engine->scene = std::make_shared<tessark::models::Scene>(0, "Test");
        engine->frameHandlerActive = true;
    }
    // One frame `ms` after the previous one; returns the number of logic steps it ran.
    int frame(std::int64_t ms) {
        double before = engine->acc;
        clock.advance(ms);
        double elapsed = std::min<double>(double(ms), 200.0);
        engine->onUpdate();
        return int((before + elapsed - engine->acc) / Engine::STEP_SIZE + 0.5);
    }
};

}  // namespace coretest
