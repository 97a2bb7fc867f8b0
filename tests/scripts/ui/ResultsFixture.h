#pragma once
// Every game script registered over the generated content; scenes are entered at
// once (or with an enter fade of a given length) and key releases are fed in.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/behavior/Script.h"
#include "engine/graphics/transitions/FadeInTransition.h"
#include "engine/graphics/transitions/FadeOutTransition.h"
#include "engine/graphics/transitions/Transition.h"
#include "engine/input/Input.h"
#include "engine/models/Scene.h"
#include "engine/models/actor/Actor.h"
#include "scripts/MyAssets.h"
#include "scripts/ScriptClasses.h"
#include "support/Scenario.h"

namespace resultstest {

using runtime::Value;
using tessark::behavior::Script;
using tessark::graphics::transitions::FadeInTransition;
using tessark::graphics::transitions::FadeOutTransition;
using tessark::graphics::transitions::Transition;
using tessark::models::Actor;
using testsupport::Scenario;

inline const std::string CONTENT = ONDRIC_BUILD_DIR;
constexpr int QUIET_SCENE = 30;
constexpr int MENU = 23;
constexpr int MISSION_1 = 24;
constexpr std::uint32_t BLACK = 0xFF000000;
constexpr std::uint32_t WHITE = 0xFFFFFFFF;

class ResultsFixture : public ::testing::Test {
protected:
    std::unique_ptr<Scenario> s;

    void SetUp() override {
        if (!std::filesystem::exists(CONTENT + "/assets/data/scene-24.xml")) GTEST_SKIP() << "content not generated";
        scripts::registerClasses();
        tessark::Engine::Settings settings;
        settings.initSceneID = QUIET_SCENE;
        s = std::make_unique<Scenario>(CONTENT, settings);
        scripts::MyAssets controls;
        settle();
    }

    tessark::Engine& engine() { return s->engine(); }

    void settle() {
        for (int i = 0; i < 400 && (!engine().scene || engine().isTransitioning()); ++i) s->step();
    }
    // Enters the scene; with enterSeconds > 0 its enter fade is still running on return.
    void enter(int sceneID, double enterSeconds = 0) {
        // Entering the running scene again goes through another scene first.
        if (engine().scene && engine().scene->ID == sceneID) enter(sceneID == MENU ? QUIET_SCENE : MENU);
        settle();
        engine().switchScene(sceneID, std::make_shared<Transition>(0),
                             std::make_shared<FadeInTransition>(enterSeconds > 0 ? enterSeconds : 0.01));
        for (int i = 0; i < 20 && !(engine().scene && engine().scene->ID == sceneID); ++i) s->step();
        ASSERT_EQ(engine().scene->ID, sceneID);
        if (enterSeconds <= 0) settle();
        s->creations.clear();
        s->clearTraces();
    }

    Actor* create(int type, double x, double y, int layer = Script::FRONT) {
        return engine().getRecycledActorOfType(Script::getActorType(type), x, y, layer);
    }
    void set(const std::string& name, const Value& v) { engine().setGameAttribute(name, v); }
    Value get(const std::string& name) { return engine().getGameAttribute(name); }
    double number(const std::string& name) { return Script::asNumber(get(name)); }

    // Presses and releases the controls; the release is seen in the step after.
    void release(std::initializer_list<const char*> controls) {
        for (const char* c : controls) tessark::Input::simulateKeyPress(c);
        s->step();
        for (const char* c : controls) tessark::Input::simulateKeyRelease(c);
        s->step();
    }

    int switchesTo(int sceneID) const {
        auto t = s->traces();
        return int(std::count(t.begin(), t.end(), "Switching to scene " + std::to_string(sceneID)));
    }
    // The running switch's fades: leave and enter length and colour.
    void expectFades(double leaveSeconds, std::uint32_t leaveColor, double enterSeconds, std::uint32_t enterColor) {
        auto* leave = dynamic_cast<FadeOutTransition*>(engine().leave.get());
        auto* in = dynamic_cast<FadeInTransition*>(engine().enter.get());
        ASSERT_TRUE(leave && in);
        EXPECT_EQ(dynamic_cast<FadeInTransition*>(leave), nullptr);
        EXPECT_EQ(leave->duration, leaveSeconds);
        EXPECT_EQ(leave->color, leaveColor);
        EXPECT_EQ(in->duration, enterSeconds);
        EXPECT_EQ(in->color, enterColor);
    }
    // The latest actor of the type, when one was created since the scene was entered.
    Actor* createdActor(int type) {
        bool made = std::any_of(s->creations.begin(), s->creations.end(), [type](const auto& c) { return c.typeID == type; });
        if (!made) return nullptr;
        auto& all = engine().getActorsOfType(Script::getActorType(type));
        return all.empty() ? nullptr : all.back().get();
    }
};

}  // namespace resultstest
