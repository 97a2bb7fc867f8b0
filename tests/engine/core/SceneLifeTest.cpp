// A scene's life through a live script, on the fixture scene "Placed" (scene 3):
// two placed "Probe" actors (pausable, with an actor behaviour), one "Still"
// actor (not pausable, no behaviour), and a scene behaviour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/behavior/ScriptClass.h"
#include "engine/behavior/TimedTask.h"
#include "engine/models/Scene.h"
#include "engine/models/Sound.h"
#include "engine/models/SoundChannel.h"
#include "runtime/Array.h"
#include "support/Scenario.h"

namespace scenelife {

using namespace tessark;
using namespace tessark::behavior;
using models::Actor;
using testsupport::Scenario;

std::vector<std::string>* gLog = nullptr;

void note(const std::string& line) {
    if (gLog) gLog->push_back(line);
}

class ActorProbe : public ActorScript {
    TESSARK_SCRIPT(ActorProbe)
    using ActorScript::ActorScript;
    void init() override { note("actor " + std::to_string(actor->ID)); }
};

// Notes what it finds of the placed actors when its own start runs.
class SceneProbe : public SceneScript {
    TESSARK_SCRIPT(SceneProbe)
    using SceneScript::SceneScript;
    void init() override {
        bool placed = getActor(1) && getActor(2) && getActor(4);
        note(std::string("scene, placed actors ") + (placed ? "built" : "missing"));
    }
};

TESSARK_SCRIPT_TABLE(ActorProbe, "scripts.ActorProbe", s) { (void)s; }
TESSARK_SCRIPT_TABLE(SceneProbe, "scripts.SceneProbe", s) { (void)s; }

constexpr int PROBE = 11;
constexpr int STILL = 12;
constexpr int PLACED = 3;

class SceneLifeTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    std::unique_ptr<Scenario> sc;
    std::shared_ptr<SceneScript> script;

    void SetUp() override {
        ScriptRegistry::add<ActorProbe>();
        ScriptRegistry::add<SceneProbe>();
        sc = std::make_unique<Scenario>("core");
        script = std::make_shared<SceneScript>(&engine());
        gLog = &log;
    }
    void TearDown() override {
        gLog = nullptr;
        script.reset();
        sc.reset();
    }
    Engine& engine() { return sc->engine(); }
    void settle() {
        for (int i = 0; i < 300 && engine().isTransitioning(); ++i) sc->step();
        ASSERT_FALSE(engine().isTransitioning());
    }
    // Switches to the scene (loaded in the next step) and lets its fade-in end.
    void enter(int sceneID) {
        settle();
        engine().switchScene(sceneID);
        sc->step();
        ASSERT_TRUE(engine().scene);
        ASSERT_EQ(engine().scene->ID, sceneID);
        settle();
    }
    static models::actor::ActorType* type(int id) { return Script::getActorType(id); }
};

// ---- Start of a scene ----

TEST_F(SceneLifeTest, DeferredActorsStartFirstThenTheSceneThenPlacedActors) {
    settle();
    script->createActorInNextScene(type(PROBE), 500, 0, 1);
    EXPECT_EQ(Script::getLastCreatedActor(), nullptr);  // queuing makes nothing yet
    engine().switchScene(PLACED);
    sc->creations.clear();
    sc->step();
    ASSERT_EQ(engine().scene->ID, PLACED);

    // The scene's behaviour sees the placed actors built, not yet started.
    EXPECT_EQ(log, (std::vector<std::string>{"actor 5", "scene, placed actors built", "actor 1", "actor 2"}));

    // The engine reports every actor as it is made: placed ones in file order, then the queued one.
    ASSERT_EQ(sc->creations.size(), 4u);
    std::vector<std::pair<int, int>> made;  // (ID, type)
    for (const auto& c : sc->creations) made.push_back({c.actorID, c.typeID});
    EXPECT_EQ(made, (std::vector<std::pair<int, int>>{{1, PROBE}, {2, PROBE}, {4, STILL}, {5, PROBE}}));
    EXPECT_EQ(sc->creations[3].layerID, 1);
    EXPECT_FALSE(sc->creations[3].revived);
    ASSERT_NE(Script::getLastCreatedActor(), nullptr);
    EXPECT_EQ(Script::getLastCreatedActor()->ID, 5);
    EXPECT_TRUE(engine().actorsToCreateInNextScene.empty());
}

TEST_F(SceneLifeTest, NothingOfAnEndedSceneIsLastCreated) {
    enter(PLACED);
    Actor* made = script->createRecycledActor(type(STILL), 5, 5, Script::FRONT);
    ASSERT_NE(made, nullptr);
    ASSERT_NE(script->createBoxRegion(0, 0, 10, 10), nullptr);
    Script::lastCreatedTerrainRegion = made;
    Script::lastCreatedJoint = made;
    ASSERT_EQ(Script::getLastCreatedActor(), made);

    engine().switchScene(1);
    sc->step();
    ASSERT_EQ(engine().scene->ID, 1);
    EXPECT_EQ(Script::getLastCreatedActor(), nullptr);
    EXPECT_EQ(Script::getLastCreatedRegion(), nullptr);
    EXPECT_EQ(Script::lastCreatedTerrainRegion, nullptr);
    EXPECT_EQ(Script::lastCreatedJoint, nullptr);
}

// A scene whose sizes would divide INT_MIN by -1 is reported and skipped; the running
// scene goes on with its actors.
TEST_F(SceneLifeTest, ASceneWithUnusableSizesIsSkipped) {
    constexpr int OVERSIZED = 4;
    enter(PLACED);
    engine().switchScene(OVERSIZED);
    EXPECT_FALSE(engine().isTransitioning());
    for (int i = 0; i < 5; ++i) sc->step();
    ASSERT_TRUE(engine().scene);
    EXPECT_EQ(engine().scene->ID, PLACED);
    EXPECT_NE(engine().getActor(1), nullptr);
    bool reported = false;
    for (const std::string& line : sc->traces())
        reported = reported || line.find("Scene 4: sizes must be positive") != std::string::npos;
    EXPECT_TRUE(reported);
}

// ---- Pause and focus ----

TEST_F(SceneLifeTest, PausableActorsStopBeforeThePauseListenersHearInOrder) {
    enter(PLACED);
    Actor* probe = engine().getActor(1);
    Actor* still = engine().getActor(4);
    ASSERT_TRUE(probe && still);
    auto state = [&] { return std::string(probe->isPaused() ? " probe" : "") + (still->isPaused() ? " still" : ""); };
    script->addPauseListener([&](bool p, auto&) { note(std::string("first ") + (p ? "paused" : "running") + state()); });
    script->addPauseListener([&](bool p, auto&) { note(std::string("second ") + (p ? "paused" : "running")); });
    log.clear();
    engine().pause();
    engine().unpause();
    EXPECT_EQ(log, (std::vector<std::string>{"first paused probe", "second paused", "first running", "second running"}));
}

TEST_F(SceneLifeTest, FocusListenersHearInOrderAndNothingPauses) {
    enter(PLACED);
    script->addFocusChangeListener([&](bool lost, auto&) { note(std::string("first ") + (lost ? "lost" : "back")); });
    script->addFocusChangeListener([&](bool lost, auto&) { note(std::string("second ") + (lost ? "lost" : "back")); });
    log.clear();
    engine().onFocusLost(nullptr);
    EXPECT_FALSE(engine().isPaused());
    EXPECT_FALSE(engine().getActor(1)->isPaused());
    engine().onFocus(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"first lost", "second lost", "first back", "second back"}));
}

// ---- Sound completion ----

TEST_F(SceneLifeTest, AFinishedSoundTellsItsChannelThenItsSound) {
    enter(PLACED);
    auto boom = script->getSound(30);
    auto click = script->getSound(31);
    ASSERT_TRUE(boom && click);
    script->addSoundListener(boom.get(), [&](auto&) { note("boom"); });
    script->addSoundListener(4, [&](auto&) { note("channel 4"); });
    script->addSoundListener(click.get(), [&](auto&) { note("click"); });
    log.clear();
    // The channel's listener starts the next sound: the finished sound's listeners
    // still run, the new one's do not.
    script->addSoundListener(3, [&](auto&) {
        note("channel 3");
        script->playSoundOnChannel(click, 3);
        engine().channels[3]->currentClip = click;  // as if it had started
    });
    models::SoundChannel& ch = *engine().channels[3];
    ch.currentClip = boom;
    ch.stopped();
    EXPECT_EQ(log, (std::vector<std::string>{"channel 3", "boom"}));
    EXPECT_EQ(ch.currentSound, nullptr);

    // The channels note what they were asked to play.
    script->loopSoundOnChannel(boom, 5);
    ASSERT_EQ(sc->sounds.size(), 2u);
    EXPECT_EQ(sc->sounds[0].channel, 3);
    EXPECT_EQ(sc->sounds[0].soundID, 31);
    EXPECT_FALSE(sc->sounds[0].loop);
    EXPECT_EQ(sc->sounds[1].channel, 5);
    EXPECT_EQ(sc->sounds[1].soundID, 30);
    EXPECT_TRUE(sc->sounds[1].loop);
}

// ---- Tasks bound to an actor ----

TEST_F(SceneLifeTest, ABoundTaskEndsWithItsActorsLife) {
    enter(PLACED);
    Actor* shot = script->createRecycledActor(type(STILL), 100, 100, Script::FRONT);
    ASSERT_NE(shot, nullptr);
    int stale = 0, fresh = 0;
    auto old = script->runPeriodically(10, [&](TimedTask&) { ++stale; }, shot);
    ASSERT_EQ(old->actor().get(), shot);

    // Recycled and revived before the task's next turn: the same object, a later life.
    script->recycleActor(shot);
    sc->creations.clear();
    Actor* again = script->createRecycledActor(type(STILL), 200, 100, Script::FRONT);
    ASSERT_EQ(again, shot);
    ASSERT_EQ(sc->creations.size(), 1u);
    EXPECT_TRUE(sc->creations[0].revived);
    EXPECT_EQ(sc->creations[0].actorID, shot->ID);
    EXPECT_EQ(sc->creations[0].x, 200);

    auto current = script->runPeriodically(10, [&](TimedTask&) { ++fresh; }, again);
    sc->step(3);
    EXPECT_EQ(stale, 0);
    EXPECT_TRUE(old->done);
    EXPECT_EQ(old->actor(), nullptr);
    EXPECT_EQ(fresh, 3);
    EXPECT_EQ(engine().tasks.size(), 1u);
    EXPECT_EQ(engine().tasks[0], current);
}

TEST_F(SceneLifeTest, ATaskOutlivingItsActorNeverTouchesIt) {
    enter(PLACED);
    Actor* a = script->createActor(type(STILL), 100, 100, Script::FRONT);
    ASSERT_NE(a, nullptr);
    std::weak_ptr<Actor> watch = a->selfRef;
    int runs = 0;
    auto task = script->runLater(50, [&](TimedTask&) { ++runs; }, a);
    engine().removeActor(a);
    // The task is kept by the script past the scene, whose end frees the actor.
    engine().switchScene(1);
    sc->step();
    ASSERT_TRUE(watch.expired());
    EXPECT_TRUE(engine().tasks.empty());
    EXPECT_EQ(task->actor(), nullptr);
    task->update(Engine::STEP_SIZE);
    EXPECT_TRUE(task->done);
    EXPECT_EQ(runs, 0);
}

}  // namespace scenelife
