/*
 * Gives pickup tests a running engine parked in scene 30 with every script class registered, plus
 * helpers to create actors, reach their event scripts, fake collisions and read or write game
 * attributes. SetUp skips the test when the generated data for scene 30 is absent. Otherwise it
 * steps the engine until that scene is current and no transition runs, then empties the creation
 * and sound logs so each test sees only what it caused. Every helper works on the Scenario held in
 * s, so they may be used only after SetUp has built it.
 */
#pragma once
// A quiet screen scene of the generated content (the view is the scene's top-left
// 1024 x 640) with every game script registered, to drop pickups into.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/behavior/Behavior.h"
#include "engine/behavior/BehaviorManager.h"
#include "engine/behavior/Script.h"
#include "engine/models/Actor.h"
#include "engine/models/Scene.h"
#include "engine/models/actor/Collision.h"
#include "scripts/MyAssets.h"
#include "scripts/ScriptClasses.h"
#include "support/Scenario.h"

namespace pickuptest {

using runtime::Value;
using tessark::behavior::Script;
using tessark::models::Actor;
using testsupport::Scenario;

inline const std::string CONTENT = ONDRIC_BUILD_DIR;
constexpr int QUIET_SCENE = 30;
constexpr int SHIP = 2;

class PickupFixture : public ::testing::Test {
protected:
    std::unique_ptr<Scenario> s;

    void SetUp() override {
        // Without this data file no scene can load, so the test is skipped rather than failed.
        if (!std::filesystem::exists(CONTENT + "/assets/data/scene-30.xml")) GTEST_SKIP() << "content not generated";
        scripts::registerClasses();
        tessark::Engine::Settings settings;
        settings.initSceneID = QUIET_SCENE;
        s = std::make_unique<Scenario>(CONTENT, settings);
        scripts::MyAssets controls;
        // Gives the engine up to 300 steps to load the initial scene and finish any transition;
        // the assertion below fails if that budget runs out.
        for (int i = 0; i < 300 && (!s->engine().scene || s->engine().scene->ID != QUIET_SCENE ||
                                    s->engine().isTransitioning());
             ++i)
            s->step();
        ASSERT_EQ(s->engine().scene->ID, QUIET_SCENE);
        // Creations and sounds from startup are dropped, so created() and any sound checks count
        // only the test's own events.
        s->creations.clear();
        s->sounds.clear();
    }

    Actor* create(int type, double x, double y, int layer = Script::FRONT) {
        return s->engine().getRecycledActorOfType(Script::getActorType(type), x, y, layer);
    }
    template <class T>
    T* scriptOf(Actor* a, int type) {
        // Each type's event script is found under the behavior name ActorEvents_ followed by the
        // type number. A missing behavior, or a script of another class, yields nullptr.
        auto* b = a->behaviors->find("ActorEvents_" + std::to_string(type));
        return b ? dynamic_cast<T*>(b->script.get()) : nullptr;
    }
    // Hands the actor one collision with the other, as the engine does.
    static void touch(Actor* a, Actor* other) {
        tessark::models::actor::Collision c;
        c.thisActor = c.actorA = a;
        c.otherActor = c.actorB = other;
        // lastCollided is set before the listeners run, so scripts that read it during the
        // collision see the other actor.
        Actor::lastCollided = other;
        a->collisionListeners.invoke(&c);
    }
    void set(const std::string& name, const Value& v) { s->engine().setGameAttribute(name, v); }
    Value get(const std::string& name) { return s->engine().getGameAttribute(name); }
    double number(const std::string& name) { return Script::asNumber(get(name)); }
    int created(int type) const {
        int n = 0;
        // Each matching log entry adds the bool comparison, which is 1 for a match and 0
        // otherwise.
        for (const auto& c : s->creations) n += c.typeID == type;
        return n;
    }
    static double speedOf(Actor* a) { return std::hypot(a->getXVelocity(), a->getYVelocity()); }
};

}  // namespace pickuptest
