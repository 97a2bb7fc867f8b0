// The scene designer's actors and behaviours, run in their missions on the generated
// content: every placed actor starts its own script, the trailing enemies fly where their
// placements aim them, and the first mission shows the bubbles.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/behavior/Behavior.h"
#include "engine/behavior/BehaviorManager.h"
#include "engine/behavior/Script.h"
#include "engine/models/Scene.h"
#include "engine/models/actor/Actor.h"
#include "engine/models/scene/ActorInstance.h"
#include "scripts/ScriptClasses.h"
#include "support/Scenario.h"

namespace {

using testsupport::Scenario;
using tessark::models::Actor;

const std::string CONTENT = ONDRIC_BUILD_DIR;

std::unique_ptr<Scenario> startIn(int sceneID) {
    scripts::registerClasses();
    tessark::Engine::Settings settings;
    settings.initSceneID = sceneID;
    return std::make_unique<Scenario>(CONTENT, settings);
}

class PlacedActorsRunTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(CONTENT + "/assets/data/scene-24.xml")) GTEST_SKIP() << "content not generated";
    }
};

TEST_P(PlacedActorsRunTest, EveryPlacedActorStartsItsOwnScript) {
    auto s = startIn(GetParam());
    tessark::Engine& e = s->engine();
    ASSERT_TRUE(e.scene && e.scene->ID == GetParam());
    int placed = 0;
    for (const auto& entry : *e.scene->actors) {
        const int type = entry.value->actorID;
        SCOPED_TRACE("type " + std::to_string(type));
        Actor* a = e.getActor(entry.key);
        ASSERT_TRUE(a);
        const tessark::behavior::Behavior* own = a->behaviors->find("ActorEvents_" + std::to_string(type));
        ASSERT_TRUE(own && own->script);
        EXPECT_TRUE(own->script->scriptInit);
        ++placed;
    }
    EXPECT_GE(placed, 3);  // the ship, the camera anchor and the overlay at least
    s->step(150);
    // What a behaviour or attribute the data names but the scripts lack would trace.
    for (const std::string& t : s->traces())
        for (const char* fault : {"Could not", "Non-Existent", "Invalid", "Error"})
            EXPECT_EQ(t.find(fault), std::string::npos) << t;
}

INSTANTIATE_TEST_SUITE_P(Missions, PlacedActorsRunTest, ::testing::Values(24, 8, 22, 21, 25, 29));

TEST(PlacedActorsRun, TrailingEnemiesFlyWhereTheirPlacementsAimThem) {
    if (!std::filesystem::exists(CONTENT + "/assets/data/scene-21.xml")) GTEST_SKIP() << "content not generated";
    auto s = startIn(21);
    s->step(15);  // they set off after 100 ms
    std::vector<long> headings;
    for (const auto& entry : *s->engine().scene->actors) {
        if (entry.value->actorID != 925) continue;
        Actor* a = s->engine().getActor(entry.key);
        ASSERT_TRUE(a);
        headings.push_back(std::lround(std::atan2(a->getYVelocity(), a->getXVelocity()) * 180 / M_PI));
        EXPECT_NEAR(std::hypot(a->getXVelocity(), a->getYVelocity()), 45, 1e-9);
    }
    EXPECT_EQ(headings, (std::vector<long>{30, 150}));
}

TEST(PlacedActorsRun, TheFirstMissionShowsTheBubbles) {
    if (!std::filesystem::exists(CONTENT + "/assets/data/scene-24.xml")) GTEST_SKIP() << "content not generated";
    auto s = startIn(24);
    s->creations.clear();
    s->step(1000);
    // No torpedo runs without input, so every bubble puff is one of the scene's bubbles.
    int bubbles = 0;
    for (const auto& c : s->creations) bubbles += c.typeID == 74;
    EXPECT_EQ(bubbles, 20);  // one every 500 ms
}

}  // namespace
