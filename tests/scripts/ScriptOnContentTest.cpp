// The scripting interface as the game's scripts meet it, on the generated content.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/behavior/SceneScript.h"
#include "engine/graphics/transitions/Transition.h"
#include "engine/models/actor/Actor.h"
#include "engine/models/actor/ActorType.h"
#include "engine/models/actor/Group.h"
#include "support/Scenario.h"

namespace {

using testsupport::Scenario;
using tessark::behavior::SceneScript;
using tessark::behavior::Script;
using tessark::graphics::transitions::Transition;
using tessark::models::Actor;

// Root of the generated content; tests skip when scene 8's data file is absent.
const std::string CONTENT = ONDRIC_BUILD_DIR;

// Actor type and group IDs from the generated content: type 2 is the ship, and group 0 is the
// group the ship belongs to.
constexpr int SHIP = 2;
constexpr int ENEMY_SHOT = 41;  // group 8, "EnemyShots"
constexpr int PLAYERS = 0;
constexpr int ENEMY_SHOTS = 8;

// A scene script that asks what the game's collision listeners ask.
class Probe : public SceneScript {
public:
    using SceneScript::SceneScript;
    // Asks whether the other actor's type or group matches the group with this ID, through the
    // same sameAsAny check the collision listeners use.
    bool hitBy(int groupID, Actor* other) { return sameAsAny(getActorGroup(groupID), other->getType(), other->getGroup()); }
};

class ScriptOnContentTest : public ::testing::Test {
protected:
    std::unique_ptr<Scenario> s;
    std::shared_ptr<Probe> script;
    void SetUp() override {
        if (!std::filesystem::exists(CONTENT + "/assets/data/scene-8.xml")) GTEST_SKIP() << "content not generated";
        tessark::Engine::Settings settings;
        // Starting in scene 8 gives a scene with the ship already placed; the probe script is
        // bound to this engine.
        settings.initSceneID = 8;  // a mission: the ship is placed there
        s = std::make_unique<Scenario>(CONTENT, settings);
        script = std::make_shared<Probe>(&s->engine());
    }
    Actor* create(int typeID) {
        // Creates at (100, 100) on the front layer through the recycled-actor path.
        return script->createRecycledActor(Script::getActorType(typeID), 100, 100, Script::FRONT);
    }
};

TEST_F(ScriptOnContentTest, SpritesHaveTheirDrawnSizes) {
    Actor* placed = nullptr;
    // Scans every slot of the actor table; empty slots are null and are skipped.
    for (std::size_t i = 0; i < s->engine().allActors.slotCount(); ++i)
        if (auto& a = s->engine().allActors.slot(i); a && a->typeID == SHIP) placed = a.get();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->getWidth(), 40);
    EXPECT_EQ(placed->getHeight(), 60);
    // A ship created by script reports the same 40 by 60 as the placed one.
    Actor* made = create(SHIP);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getWidth(), 40);
    EXPECT_EQ(made->getHeight(), 60);
}

TEST_F(ScriptOnContentTest, GroupTestMatchesTheOtherActorsGroupByIdentity) {
    Actor* shot = create(ENEMY_SHOT);
    Actor* ship = create(SHIP);
    ASSERT_TRUE(shot && ship);
    // Each actor matches only its own group.
    EXPECT_TRUE(script->hitBy(ENEMY_SHOTS, shot));
    EXPECT_FALSE(script->hitBy(PLAYERS, shot));
    EXPECT_TRUE(script->hitBy(PLAYERS, ship));
    EXPECT_FALSE(script->hitBy(ENEMY_SHOTS, ship));
    // A group ID that names no group: null, which matches no typed actor.
    EXPECT_FALSE(script->hitBy(999, ship));
}

TEST_F(ScriptOnContentTest, GroupTestNullCases) {
    auto* players = script->getActorGroup(PLAYERS);
    auto* shots = script->getActorGroup(ENEMY_SHOTS);
    auto* shipType = Script::getActorType(SHIP);
    ASSERT_TRUE(players && shots && shipType);
    struct Row {
        const char* what;
        tessark::models::actor::Group* group;
        tessark::models::actor::ActorType* type;
        tessark::models::actor::Group* otherGroup;
        bool expected;
    };
    // With a null group, the test passes only if the actor lacks a type or a group; with a real
    // group, an actor lacking both never matches.
    const Row rows[] = {
        {"same group", players, shipType, players, true},
        {"other group", shots, shipType, players, false},
        {"missing group, actor without a type", nullptr, nullptr, players, true},
        {"missing group, actor without a group", nullptr, shipType, nullptr, true},
        {"missing group, typed actor in a group", nullptr, shipType, players, false},
        {"group, actor without type or group", players, nullptr, nullptr, false},
    };
    for (const Row& r : rows) EXPECT_EQ(Script::sameAsAny(r.group, r.type, r.otherGroup), r.expected) << r.what;
}

// Content the game asks for but the data lacks is traced and skipped.
TEST_F(ScriptOnContentTest, MissingTypesAndSoundsAreTracedAndSkipped) {
    constexpr int NO_SUCH_ID = 999999;
    // A create that succeeds comes first, so the null last-created actor below shows that the
    // failed create did not leave the ship in place.
    ASSERT_NE(create(SHIP), nullptr);
    s->clearTraces();
    EXPECT_EQ(create(NO_SUCH_ID), nullptr);
    EXPECT_EQ(Script::getLastCreatedActor(), nullptr);
    EXPECT_TRUE(s->traced("Tried to create actor with null or invalid type."));
    // createActor and the on-layer form also return null for the missing type.
    EXPECT_EQ(script->createActor(Script::getActorType(NO_SUCH_ID), 0, 0, Script::MIDDLE), nullptr);
    EXPECT_EQ(script->createRecycledActorOnLayer(Script::getActorType(NO_SUCH_ID), 0, 0, 0,
                                                 std::to_string(s->engine().getTopLayer())),
              nullptr);
    EXPECT_EQ(Script::getLastCreatedActor(), nullptr);

    s->clearTraces();
    std::size_t played = s->sounds.size();
    // Missing sounds are traced with their channel number, and nothing is added to the played
    // list.
    script->playSoundOnChannel(script->getSound(NO_SUCH_ID), 3);
    script->loopSoundOnChannel(script->getSound(NO_SUCH_ID), 4);
    EXPECT_TRUE(s->traced("No sound to play on channel 3"));
    EXPECT_TRUE(s->traced("No sound to loop on channel 4"));
    EXPECT_EQ(s->sounds.size(), played);

    // A missing type queued for the next scene is skipped when that scene loads.
    s->clearTraces();
    script->createActorInNextScene(Script::getActorType(NO_SUCH_ID), 10, 10, Script::FRONT);
    // Any running transition is waited out first, since a switch during one is ignored.
    for (int i = 0; i < 300 && s->engine().isTransitioning(); ++i) s->step();
    // Switches to scene 27 with an instant leave and a short enter transition.
    s->engine().switchScene(27, std::make_shared<Transition>(0), std::make_shared<Transition>(0.01));
    for (int i = 0; i < 300 && s->switches.empty(); ++i) s->step();
    ASSERT_FALSE(s->switches.empty());
    // Two more steps let the new scene load and try the queued creation.
    s->step(2);
    EXPECT_TRUE(s->traced("Tried to create actor with null or invalid type."));
    EXPECT_EQ(Script::getLastCreatedActor(), nullptr);
}

}  // namespace
