#pragma once
// Enemies on the generated content: the quiet tutorial scene, with the player's
// ship and shots stood in by scriptless actors of their types.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/behavior/Behavior.h"
#include "engine/behavior/BehaviorManager.h"
#include "engine/behavior/ScriptClass.h"
#include "engine/graphics/transitions/Transition.h"
#include "engine/models/Scene.h"
#include "engine/models/actor/Actor.h"
#include "scripts/ScriptClasses.h"
#include "support/Scenario.h"
#include "support/StandIn.h"

namespace enemytest {

using tessark::behavior::Script;
using tessark::models::Actor;
using testsupport::Scenario;

inline constexpr int SHIP = 2;
inline constexpr int TORPEDO = 25;
inline constexpr int MAIN_GUN_SHOT = 805;
inline constexpr int LASER_SHOT = 807;

class EnemyFixture : public ::testing::Test {
protected:
    std::unique_ptr<Scenario> s;

    void SetUp() override;
    void TearDown() override;
    // A fresh engine in the quiet scene (also for each row of a table test).
    void start();

    tessark::Engine& engine() { return s->engine(); }
    Actor* spawn(int type, double x, double y, int layer = Script::MIDDLE);
    // An actor of the type whose centre x is cx at its creation (a first one is made to learn its width).
    Actor* spawnCentred(int type, double cx, double y);
    // An actor of the type centred on the target, so that the two touch.
    Actor* touch(int type, Actor* target);
    template <class T>
    T* scriptOf(Actor* a) {
        for (const auto& b : *a->behaviors->behaviors)
            if (auto* t = dynamic_cast<T*>(b->script.get())) return t;
        return nullptr;
    }
    int created(int type, std::size_t from = 0) const;
    // Touches the enemy with one actor of the type until its hit points change (at most 30 steps), then takes it away.
    void hitOnce(int type, Actor* target, double& hp);
    // Steps until the actor is recycled; the steps taken, or -1 after `limit`.
    int stepsUntilRecycled(Actor* a, int limit = 3000);
    void setNumber(const std::string& name, double v) { engine().setGameAttribute(name, runtime::Value(v)); }
    double number(const std::string& name) { return Script::asNumber(engine().getGameAttribute(name)); }
};

}  // namespace enemytest
