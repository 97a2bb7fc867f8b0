// The ring bosses in their missions, with every game script registered and the
// mission's own ship on the field.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/behavior/Behavior.h"
#include "engine/behavior/BehaviorManager.h"
#include "engine/behavior/ScriptClass.h"
#include "engine/graphics/transitions/Transition.h"
#include "engine/models/Scene.h"
#include "engine/models/actor/Actor.h"
#include "scripts/MyAssets.h"
#include "scripts/ScriptClasses.h"
#include "scripts/bosses/BossScript.h"
#include "support/Scenario.h"

namespace {

using scripts::bosses::BossScript;
using tessark::behavior::Script;
using tessark::models::Actor;

const std::string CONTENT = ONDRIC_BUILD_DIR;
constexpr int MENU_HUB = 23;
constexpr int BOSS_MISSION = 25;

class RingBossEndToEndTest : public ::testing::Test {
protected:
    std::unique_ptr<testsupport::Scenario> s;

    void SetUp() override {
        if (!std::filesystem::exists(CONTENT + "/assets/data/scene-24.xml")) GTEST_SKIP() << "content not generated";
        tessark::behavior::ScriptRegistry::resetStatics();
        scripts::registerClasses();
        s = std::make_unique<testsupport::Scenario>(CONTENT);
        scripts::MyAssets settings;  // binds the named controls
    }

    tessark::Engine& engine() { return s->engine(); }

    // Steps with an unbeatable ship: nobody plays it, so the bosses' shots would
    // end the mission long before the bosses do.
    void play(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            engine().setGameAttribute("Shield", runtime::Value(100));
            engine().setGameAttribute("hull", runtime::Value(100));
            s->step();
        }
    }

    void enter(int sceneID) {
        for (int i = 0; i < 300 && engine().isTransitioning(); ++i) play();
        engine().switchScene(sceneID, std::make_shared<tessark::graphics::transitions::Transition>(0),
                             std::make_shared<tessark::graphics::transitions::Transition>(0.01));
        for (int i = 0; i < 20 && !(engine().scene && engine().scene->ID == sceneID); ++i) play();
        ASSERT_EQ(engine().scene->ID, sceneID);
    }

    // The newest live actor of the type, if any.
    Actor* newest(int type) {
        for (auto it = s->creations.rbegin(); it != s->creations.rend(); ++it) {
            if (it->typeID != type) continue;
            Actor* a = engine().getActor(it->actorID);
            return a && a->isAlive() ? a : nullptr;
        }
        return nullptr;
    }
    // Steps until an actor of the type lives (at most `steps`).
    Actor* waitFor(int type, int steps) {
        for (int i = 0; i < steps; ++i) {
            if (Actor* a = newest(type)) return a;
            play();
        }
        return newest(type);
    }
    BossScript* bossOf(Actor* a, int type) {
        auto* b = a ? a->behaviors->find("ActorEvents_" + std::to_string(type)) : nullptr;
        return b ? dynamic_cast<BossScript*>(b->script.get()) : nullptr;
    }
    // Beats the boss of the type once it has come: its hit points to 0.
    void beat(int type, int waitSteps) {
        Actor* a = waitFor(type, waitSteps);
        ASSERT_TRUE(a) << type;
        BossScript* b = bossOf(a, type);
        ASSERT_TRUE(b) << type;
        play(300);  // into the fight
        b->_HP = 0;
        play();
    }
    // Steps until the menu hub is entered (at most `steps`).
    bool reachesMenuHub(int steps) {
        for (int i = 0; i < steps; ++i) {
            if (engine().scene && engine().scene->ID == MENU_HUB && !engine().isTransitioning()) return true;
            play();
        }
        return false;
    }
};

// The third stage's death brings the last stage into the running boss mission.
TEST_F(RingBossEndToEndTest, LastStageBeatenInTheBossMissionBooksItAndReturnsToTheMenuHub) {
    enter(BOSS_MISSION);
    engine().setGameAttribute("M6unlock", runtime::Value(false));
    engine().getRecycledActorOfType(Script::getActorType(1012), 360, 8600, Script::MIDDLE);
    engine().setGameAttribute("score", runtime::Value(4321));
    beat(1012, 10);
    EXPECT_TRUE(reachesMenuHub(1500));
    EXPECT_GE(Script::asNumber(engine().getGameAttribute("M5last")), 4321);
    EXPECT_GE(Script::asNumber(engine().getGameAttribute("M5best")), 4321);
    EXPECT_TRUE(Script::asBoolean(engine().getGameAttribute("M6unlock")));
}

}  // namespace
