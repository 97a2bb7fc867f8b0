#pragma once
// A quiet screen scene of the generated content to fly shots in, with stand-ins
// for the actors they meet and a way to hand them a collision.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "engine/behavior/Script.h"
#include "engine/models/Scene.h"
#include "engine/models/actor/Actor.h"
#include "engine/models/actor/Collision.h"
#include "scripts/MyAssets.h"
#include "scripts/ScriptClasses.h"
#include "support/Scenario.h"

namespace shottest {

using runtime::Value;
using tessark::behavior::Script;
using tessark::models::Actor;
using testsupport::Scenario;

inline const std::string CONTENT = ONDRIC_BUILD_DIR;
constexpr int QUIET_SCENE = 30;  // a screen scene whose actors do nothing by themselves
constexpr int INERT_TYPE = 86;

class ShotFixture : public ::testing::Test {
protected:
    std::unique_ptr<Scenario> s;

    void SetUp() override {
        if (!std::filesystem::exists(CONTENT + "/assets/data/scene-30.xml")) GTEST_SKIP() << "content not generated";
        scripts::registerClasses();
        tessark::Engine::Settings settings;
        settings.initSceneID = QUIET_SCENE;
        s = std::make_unique<Scenario>(CONTENT, settings);
        scripts::MyAssets controls;  // binds the named controls ("Key 1", "action1", ...)
        for (int i = 0; i < 300 && (!s->engine().scene || s->engine().scene->ID != QUIET_SCENE ||
                                    s->engine().isTransitioning());
             ++i)
            s->step();
        ASSERT_EQ(s->engine().scene->ID, QUIET_SCENE);
        s->creations.clear();
    }

    Actor* create(int type, double x = 500, double y = 300) {
        return s->engine().getRecycledActorOfType(Script::getActorType(type), x, y, Script::FRONT);
    }
    // An inert actor standing in for a member of the group (the ship, the graze zone, ...).
    Actor* standIn(int group, double x = 100, double y = 500) {
        Actor* a = create(INERT_TYPE, x, y);
        a->groupID = group;
        return a;
    }
    // Hands the shot one collision with the other actor, as the engine does.
    static void touch(Actor* shot, Actor* other) {
        tessark::models::actor::Collision c;
        c.thisActor = c.actorA = shot;
        c.otherActor = c.actorB = other;
        Actor::lastCollided = other;
        shot->collisionListeners.invoke(&c);
    }
    void set(const std::string& name, const Value& v) { s->engine().setGameAttribute(name, v); }
    Value get(const std::string& name) { return s->engine().getGameAttribute(name); }
    double number(const std::string& name) { return Script::asNumber(get(name)); }
    int created(int type) const {
        int n = 0;
        for (const auto& c : s->creations) n += c.typeID == type;
        return n;
    }
    const testsupport::Creation* lastOf(int type) const {
        for (auto it = s->creations.rbegin(); it != s->creations.rend(); ++it)
            if (it->typeID == type) return &*it;
        return nullptr;
    }
    // The top-left corner an actor was created at (creations note its centre point).
    std::pair<double, double> corner(const testsupport::Creation& c) {
        Actor* a = s->engine().getActor(c.actorID);
        if (!a) return {-1, -1};
        return {c.x - (a->realX - a->getX(false)), c.y - (a->realY - a->getY(false))};
    }
    // Steps until the actor is recycled; the number of steps that took (-1: not within the limit).
    int stepsUntilGone(Actor* a, int limit = 20) {
        for (int n = 0; n <= limit; ++n) {
            if (!a->isAlive()) return n;
            s->step();
        }
        return -1;
    }
};

}  // namespace shottest
