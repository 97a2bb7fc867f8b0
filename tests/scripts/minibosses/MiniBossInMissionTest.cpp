// Mini-bosses placed by a mission timeline run their script: mission 2's pair of 797 at 9 s.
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
#include "scripts/design/DesignClasses.h"
#include "scripts/minibosses/MiniBossClasses.h"
#include "scripts/minibosses/MiniBosses.h"
#include "scripts/scenes/SceneClasses.h"
#include "support/Scenario.h"

namespace minibosstest {
namespace {

using tessark::behavior::Script;
using tessark::models::Actor;

const std::string CONTENT = ONDRIC_BUILD_DIR;
constexpr int MISSION_2 = 8;
constexpr int SHIP = 2;
constexpr int MINI_797 = 797;
constexpr int LARGE_SHOT = 902;

// The mission's scene and design scripts and the mini-bosses; nothing else acts.
class MiniBossInMissionTest : public ::testing::Test {
protected:
    std::unique_ptr<testsupport::Scenario> s;
    void SetUp() override {
        if (!std::filesystem::exists(CONTENT + "/assets/data/scene-8.xml")) GTEST_SKIP() << "content not generated";
        // Clears the static state left by the previous test, so only the scene, design and
        // mini-boss classes act in this engine.
        tessark::behavior::ScriptRegistry::resetStatics();
        scripts::registerSceneClasses();
        scripts::design::registerDesignClasses();
        scripts::minibosses::registerMiniBossClasses();
        s = std::make_unique<testsupport::Scenario>(CONTENT);
        scripts::MyAssets settings;  // binds the named controls
    }
    void TearDown() override {
        s.reset();
        // Registers the full set of classes again for the tests that run after this one.
        scripts::registerClasses();
    }
};

TEST_F(MiniBossInMissionTest, Mission2s797sRiseInAndFireTheirAimedLines) {
    auto& engine = s->engine();
    for (int i = 0; i < 200 && engine.isTransitioning(); ++i) s->step();
    // The out transition has length 0 and the in transition 0.01, so the switch to the mission
    // takes only a few steps.
    engine.switchScene(MISSION_2, std::make_shared<tessark::graphics::transitions::Transition>(0),
                       std::make_shared<tessark::graphics::transitions::Transition>(0.01));
    // Waits up to 20 steps for the mission scene to become current.
    for (int i = 0; i < 20 && !(engine.scene && engine.scene->ID == MISSION_2); ++i) s->step();
    ASSERT_EQ(engine.scene->ID, MISSION_2);
    // The scriptless ship stands still where the pair climbs through: out of their way.
    for (auto& ship : engine.getActorsOfType(Script::getActorType(SHIP))) ship->setY(0);

    Actor* mini = nullptr;
    // Each step scans only that step's new creations, and the first 797 found is taken; 1000 steps
    // is the upper bound.
    for (int i = 0; i < 1000 && !mini; ++i) {
        std::size_t before = s->creations.size();
        s->step();
        for (std::size_t k = before; k < s->creations.size() && !mini; ++k)
            if (s->creations[k].typeID == MINI_797) mini = engine.getActor(s->creations[k].actorID);
    }
    ASSERT_NE(mini, nullptr);
    auto* b = mini->behaviors->find("ActorEvents_797");
    ASSERT_NE(b, nullptr);
    auto* script = dynamic_cast<scripts::minibosses::ActorEvents_797*>(b->script.get());
    ASSERT_NE(script, nullptr);
    // 150 is the same hit-point value the template test expects for 797.
    EXPECT_EQ(script->_HP, 150);
    EXPECT_EQ(mini->getAnimation(), "trans");
    s->step();
    // One step after its creation the mini-boss already moves at -22 in y.
    EXPECT_EQ(mini->getYVelocity(), -22);
    std::size_t mark = s->creations.size();
    s->step(400);
    EXPECT_FALSE(mini->recycled);
    int shots = 0;
    // Only shots made after the mark are counted, so the count covers the 400 steps just run.
    for (std::size_t k = mark; k < s->creations.size(); ++k) shots += s->creations[k].typeID == LARGE_SHOT;
    EXPECT_EQ(shots, 2 * 10);  // the first volley of each of the pair
    EXPECT_EQ(mini->getYVelocity(), 0);  // hovering from 3.8 s to 5 s
}

}  // namespace
}  // namespace minibosstest
