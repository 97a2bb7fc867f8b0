#pragma once
// The menu scenes of the generated content with every game script registered, and
// a mouse the tests move and click.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/behavior/ScriptClass.h"
#include "engine/graphics/transitions/Transition.h"
#include "engine/input/Input.h"
#include "engine/models/Scene.h"
#include "engine/models/actor/Actor.h"
#include "platform/OpenURL.h"
#include "platform/Stage.h"
#include "platform/System.h"
#include "scripts/MyAssets.h"
#include "scripts/ScriptClasses.h"
#include "support/Scenario.h"

namespace menutest {

using runtime::Value;
using tessark::Input;
using tessark::models::Actor;

class MenuTest : public ::testing::Test {
protected:
    static constexpr int MENU = 23;
    static constexpr int OPTIONS = 30;
    static constexpr int WARNING = 28;
    const std::string content = ONDRIC_BUILD_DIR;
    std::unique_ptr<testsupport::Scenario> s;
    std::vector<std::string> opened;  // addresses handed to the browser
    std::vector<int> exits;           // codes the program was asked to end with
    // Where the engine reads the pointer from after every step.
    platform::Stage stage{1024, 640};

    void SetUp() override {
        if (!std::filesystem::exists(content + "/assets/data/scene-23.xml")) GTEST_SKIP() << "content not generated";
        tessark::behavior::ScriptRegistry::resetStatics();
        scripts::registerClasses();
        s = std::make_unique<testsupport::Scenario>(content);
        scripts::MyAssets settings;  // binds the named controls
        platform::openURLHook = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        platform::System::exitHook = [this](int code) { exits.push_back(code); };
        tessark::Engine::stage = &stage;
        pointAway();
    }
    void TearDown() override {
        tessark::Engine::stage = nullptr;
        platform::openURLHook = nullptr;
        platform::System::resetStatics();
    }

    tessark::Engine& engine() { return s->engine(); }

    // Enters the scene at once; its actors are created and their init has run.
    void enter(int sceneID) {
        // Entering the running scene again goes through the warning screen first.
        if (engine().scene && engine().scene->ID == sceneID && sceneID != WARNING) enter(WARNING);
        for (int i = 0; i < 400 && engine().isTransitioning(); ++i) s->step();
        ASSERT_TRUE(s->switchNow(sceneID));
        for (int i = 0; i < 20 && engine().isTransitioning(); ++i) s->step();
        s->clearTraces();
        s->switches.clear();
    }

    void step(int n = 1) { s->step(n); }

    // The live actor of the type in the running scene; null when there is none.
    Actor* the(int type) {
        for (auto it = s->creations.rbegin(); it != s->creations.rend(); ++it) {
            if (it->typeID != type) continue;
            Actor* a = engine().getActor(it->actorID);
            return a && !a->recycled ? a : nullptr;
        }
        return nullptr;
    }

    void pointAt(Actor* a) {
        ASSERT_TRUE(a);
        pointTo(a->getXCenter(), a->getYCenter());
    }
    void pointAway() { pointTo(1020, 636); }
    void pointTo(double x, double y) {
        Input::mouseX = stage.mouseX = x;
        Input::mouseY = stage.mouseY = y;
    }
    // The left button goes down (or up) before the next step, which sees the edge.
    void press() {
        Input::mouseDown = Input::mousePressed = true;
        Input::mouseUp = false;
        step();
        Input::mousePressed = false;
    }
    void release() {
        Input::mouseDown = false;
        Input::mouseUp = Input::mouseReleased = true;
        step();
        Input::mouseReleased = false;
    }
    void click(Actor* a) {
        pointAt(a);
        press();
        release();
    }

    // How much of the distance to `target` is left after one more step of a fade
    // that is asked for anew every step.
    double dimmingRatio(Actor* a, double target) {
        double before = a->alpha - target;
        step();
        return (a->alpha - target) / before;
    }

    int traceCount(const std::string& line) const {
        auto t = s->traces();
        return int(std::count(t.begin(), t.end(), line));
    }
    Value attr(const std::string& name) { return engine().getGameAttribute(name); }
    void setAttr(const std::string& name, Value v) { engine().setGameAttribute(name, std::move(v)); }
};

}  // namespace menutest
