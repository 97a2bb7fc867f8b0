#pragma once
// The player ship on the generated content: a ship made in a quiet screen scene,
// scripted controls, and a log of what was created at which step.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/behavior/SceneScript.h"
#include "engine/graphics/transitions/Transition.h"
#include "engine/input/Input.h"
#include "engine/models/Scene.h"
#include "engine/models/actor/Actor.h"
#include "runtime/Value.h"
#include "scripts/MyAssets.h"
#include "scripts/ScriptClasses.h"
#include "support/Scenario.h"
#include "support/StandIn.h"

namespace shiptest {

using runtime::Value;
using tessark::Input;
using tessark::behavior::Script;
using tessark::models::Actor;

inline const std::string CONTENT = ONDRIC_BUILD_DIR;
inline constexpr int CONTINUE_BUTTON = 1027;

// A creation with the step it happened in (0: with the ship), the top-left corner it
// was created at and its velocity at the end of that step.
struct Made {
    int step;
    testsupport::Creation c;
    double x = 0, y = 0;
    double vx = 0, vy = 0;
};

class ShipTest : public ::testing::Test {
protected:
    std::unique_ptr<testsupport::Scenario> s;
    std::shared_ptr<tessark::behavior::SceneScript> script;
    Actor* ship = nullptr;
    std::vector<Made> made;
    int step_ = 0;

    void SetUp() override {
        if (!std::filesystem::exists(CONTENT + "/assets/data/scene-30.xml")) GTEST_SKIP() << "content not generated";
        start();
    }

    // A fresh engine in the options scene (a screen scene whose own script does nothing).
    void start() {
        for (const std::string& c : held_) Input::simulateKeyRelease(c);
        held_.clear();
        ship = nullptr;
        script.reset();
        s.reset();
        scripts::registerClasses();
        testsupport::standInFor(CONTINUE_BUTTON);  // it would leave the scene on "action1"
        s = std::make_unique<testsupport::Scenario>(CONTENT);
        for (const auto& c : scripts::MyAssets::controls()) Input::define(c.name, c.keys);
        for (int i = 0; i < 200 && s->engine().isTransitioning(); ++i) s->step();
        ASSERT_TRUE(s->switchNow(30));
        for (int i = 0; i < 20 && s->engine().isTransitioning(); ++i) s->step();
        script = std::make_shared<tessark::behavior::SceneScript>(&s->engine());
        s->clearTraces();
        s->switches.clear();
    }

    void TearDown() override {
        for (const std::string& c : held_) Input::simulateKeyRelease(c);
    }

    void setAttr(const std::string& name, const Value& v) { s->engine().setGameAttribute(name, v); }
    Value attr(const std::string& name) { return s->engine().getGameAttribute(name); }
    double num(const std::string& name) { return attr(name).asNumber(); }

    // A ship with that loadout, its top-left corner at (x, y).
    Actor* makeShip(Value fslot = 1, Value bslot = 1, Value dslot = 1, double x = 492, double y = 330) {
        setAttr("FSlot", fslot);
        setAttr("Bslot", bslot);
        setAttr("Dslot", dslot);
        s->creations.clear();
        made.clear();
        shipStep_ = step_;
        ship = script->createRecycledActor(Script::getActorType(2), x, y, Script::MIDDLE);
        note();
        return ship;
    }
    Actor* make(int type, double x, double y, int layer = Script::FRONT) {
        Actor* a = script->createRecycledActor(Script::getActorType(type), x, y, layer);
        note();
        return a;
    }

    void hold(const std::string& control) {
        Input::simulateKeyPress(control);
        held_.push_back(control);
    }
    void release(const std::string& control) {
        Input::simulateKeyRelease(control);
        held_.erase(std::remove(held_.begin(), held_.end(), control), held_.end());
    }
    // A press in the next step, released after it.
    void tap(const std::string& control) {
        hold(control);
        step();
        release(control);
    }

    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            ++step_;
            s->step();
            note();
        }
    }

    // Steps since the ship was made.
    int now() const { return step_ - shipStep_; }

    std::vector<Made> of(int type) const {
        std::vector<Made> out;
        for (const Made& m : made)
            if (m.c.typeID == type) out.push_back(m);
        return out;
    }
    std::vector<int> stepsOf(int type) const {
        std::vector<int> out;
        for (const Made& m : of(type)) out.push_back(m.step);
        return out;
    }

private:
    std::vector<std::string> held_;
    int shipStep_ = 0;
    void note() {
        for (const auto& c : s->creations) {
            Made m{step_ - shipStep_, c};
            if (Actor* a = s->engine().getActor(c.actorID)) {
                // The record holds the centre; the actor's own offsets give its corner.
                m.x = c.x - (a->realX - a->getX(false));
                m.y = c.y - (a->realY - a->getY(false));
                m.vx = a->getXVelocity();
                m.vy = a->getYVelocity();
            }
            made.push_back(m);
        }
        s->creations.clear();
    }
};

}  // namespace shiptest
