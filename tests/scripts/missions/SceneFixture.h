#pragma once
// A scene of the generated content entered headless, with only the scene and design
// scripts registered (the actors it creates run no scripts, so they stay where they
// were put), and a log of what it created and when.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "engine/behavior/ScriptClass.h"
#include "engine/graphics/transitions/Transition.h"
#include "engine/models/Scene.h"
#include "engine/models/actor/Actor.h"
#include "scripts/MyAssets.h"
#include "scripts/design/DesignClasses.h"
#include "scripts/scenes/SceneClasses.h"
#include "support/Scenario.h"

namespace scripttest {

struct Spawn {
    int type;
    double x, y;  // top-left, as created
    int layer;
    int ms;  // scene time of the step that created it
};

class SceneFixture : public ::testing::Test {
protected:
    static constexpr int OTHER_SCENE = 30;  // the options screen: no script of its own
    const std::string content = ONDRIC_BUILD_DIR;
    std::unique_ptr<testsupport::Scenario> s;
    int loadStep = 0;
    std::vector<Spawn> spawns;

    void SetUp() override {
        if (!std::filesystem::exists(content + "/assets/data/scene-24.xml")) GTEST_SKIP() << "content not generated";
        tessark::behavior::ScriptRegistry::resetStatics();
        scripts::registerSceneClasses();
        scripts::design::registerDesignClasses();
        s = std::make_unique<testsupport::Scenario>(content);
        scripts::MyAssets settings;  // binds the named controls
    }

    tessark::Engine& engine() { return s->engine(); }

    // Enters the scene at once. Its timers count down from the step that loads it,
    // so that step is the scene's first 10 ms.
    void enter(int sceneID) {
        // Entering the running scene again goes through another scene first.
        if (engine().scene && engine().scene->ID == sceneID) enter(OTHER_SCENE);
        for (int i = 0; i < 200 && engine().isTransitioning(); ++i) s->step();
        seen_ = s->creations.size();
        spawns.clear();
        s->clearTraces();
        ASSERT_TRUE(s->switchNow(sceneID));
        loadStep = s->steps();
        note();
    }

    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            s->step();
            note();
        }
    }

    // Milliseconds of scene time run so far.
    int ms() const { return (s->steps() - loadStep + 1) * 10; }

    // Steps until `untilMs` of scene time have run, logging creations.
    void runTo(int untilMs) {
        while (ms() < untilMs) step();
    }

    std::vector<Spawn> spawnsOf(int type) const {
        std::vector<Spawn> out;
        for (const Spawn& sp : spawns)
            if (sp.type == type) out.push_back(sp);
        return out;
    }
    std::map<int, int> countsByType(int fromMs = 0) const {
        std::map<int, int> out;
        for (const Spawn& sp : spawns)
            if (sp.ms >= fromMs) ++out[sp.type];
        return out;
    }

    int traceCount(const std::string& line) const {
        auto t = s->traces();
        return int(std::count(t.begin(), t.end(), line));
    }

    runtime::Value attr(const std::string& name) { return engine().getGameAttribute(name); }
    void setAttr(const std::string& name, runtime::Value v) { engine().setGameAttribute(name, std::move(v)); }

private:
    void note() {
        for (; seen_ < s->creations.size(); ++seen_) {
            const auto& c = s->creations[seen_];
            tessark::models::Actor* a = engine().getActor(c.actorID);
            double x = a ? a->getX(false) : c.x, y = a ? a->getY(false) : c.y;
            int layer = c.layerID;
            spawns.push_back({c.typeID, x, y, layer, ms()});
        }
    }
    std::size_t seen_ = 0;
};

}  // namespace scripttest
