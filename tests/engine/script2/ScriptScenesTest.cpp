// Scene changes, scene facts, transition factories and atlas requests through a live script.
#include <gtest/gtest.h>

#include "engine/behavior/SceneScript.h"
#include "engine/core/CoreFixture.h"
#include "engine/graphics/transitions/BlindsTransition.h"
#include "engine/graphics/transitions/BubblesTransition.h"
#include "engine/graphics/transitions/CircleTransition.h"
#include "engine/graphics/transitions/CrossfadeTransition.h"
#include "engine/graphics/transitions/FadeInTransition.h"
#include "engine/graphics/transitions/PixelizeTransition.h"
#include "engine/graphics/transitions/RectangleTransition.h"
#include "engine/graphics/transitions/SlideTransition.h"

namespace {

using tessark::Engine;
using tessark::behavior::SceneScript;
using tessark::behavior::Script;
namespace tr = tessark::graphics::transitions;

// The fixture's scenes: 0 "Start", 1 "Next", 2 "Other"; atlas 0 for every scene, atlas 1 not loaded.
class ScriptScenesTest : public coretest::CoreTest {
protected:
    // Replaced by run with a new script on the started engine.
    std::shared_ptr<SceneScript> script;

    // Starts the engine, gives it a scene and makes a fresh script, so every test begins in scene
    // 0 with no transition running.
    Engine& run() {
        Engine& e = start();
        giveScene();
        e.enter = nullptr;  // the start-up fade-in is over
        script = std::make_shared<SceneScript>(&e);
        return e;
    }
    // Frames of 16 ms until the engine runs that scene with no transition left; false when it never does.
    bool settleIn(int sceneID) {
        // At most 200 frames of 16 ms, about 3.2 seconds of engine time.
        for (int i = 0; i < 200; ++i) {
            // Settled means the scene is loaded, no transition runs and no leave transition is
            // pending.
            if (engine->scene && engine->scene->ID == sceneID && !engine->isTransitioning() && !engine->leave)
                return true;
            frame(16);
        }
        return false;
    }
};

TEST_F(ScriptScenesTest, ASwitchDuringTheLeaveFadeIsIgnoredAndTheGettersShowTheOldSceneUntilItEnds) {
    Engine& e = run();
    ASSERT_TRUE(settleIn(0));
    // This switch has a half-second fade out, so the engine enters its leave phase.
    script->switchScene(1, Script::createFadeOut(0.5), Script::createFadeIn(0.5));
    EXPECT_TRUE(script->isTransitioning());
    traces.clear();
    // A switch during the fade out is dropped: nothing is traced and sceneToEnter stays 1.
    script->switchScene(2);
    EXPECT_FALSE(traces.contains("Switching to scene 2"));
    EXPECT_EQ(e.sceneToEnter, 1);

    frame(16);
    EXPECT_EQ(script->getCurrentScene(), 0);  // the old scene while it fades out
    ASSERT_TRUE(settleIn(1));
    EXPECT_EQ(script->getCurrentScene(), 1);
    EXPECT_EQ(script->getCurrentSceneName(), "Next");
    // Once settled, the getters read the new scene's ID, name and object.
    EXPECT_EQ(script->getScene(), e.scene.get());
    EXPECT_FALSE(script->isTransitioning());
}

TEST_F(ScriptScenesTest, WithoutALeaveTransitionTheLastSwitchOfTheStepWins) {
    Engine& e = run();
    // With no leave transition both switches are only requests, and the next frame enters the last
    // one, scene 2.
    script->switchScene(1);
    script->switchScene(2);
    EXPECT_FALSE(script->isTransitioning());
    frame(16);
    ASSERT_TRUE(e.scene);
    EXPECT_EQ(script->getCurrentScene(), 2);
    EXPECT_EQ(script->getCurrentSceneName(), "Other");
}

TEST_F(ScriptScenesTest, ReloadEntersTheCurrentSceneAgainWithAFreshSetOfListeners) {
    Engine& e = run();
    script->switchScene(1);
    ASSERT_TRUE(settleIn(1));
    // A listener added to the engine before the reload must be gone once the scene is entered
    // again.
    e.whenUpdatedListeners.add([](double, auto&) {});
    traces.clear();
    // A short fade out and no fade in; the trace shows the reload goes through the usual scene
    // switch.
    script->reloadCurrentScene(Script::createFadeOut(0.1), nullptr);
    EXPECT_TRUE(traces.contains("Switching to scene 1"));
    ASSERT_TRUE(settleIn(1));
    EXPECT_EQ(e.whenUpdatedListeners.length(), 0);
    EXPECT_EQ(script->getCurrentSceneName(), "Next");
}

TEST_F(ScriptScenesTest, SceneIDsByExactName) {
    run();
    struct Case {
        const char* name;
        int id;
    } cases[] = {
        {"Start", 0}, {"Next", 1}, {"Other", 2}, {"next", 0}, {"NEXT", 0}, {"Nex", 0}, {"Next ", 0}, {"", 0},
        {"Unknown", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(script->getIDForScene(c.name), c.id) << '"' << c.name << '"';
}

TEST_F(ScriptScenesTest, SceneSizesComeFromTheCurrentSceneAndAreZeroWithoutOne) {
    Engine& e = run();
    e.scene->sceneWidth = 1024;
    e.scene->sceneHeight = 9600;
    e.scene->tileWidth = 32;
    e.scene->tileHeight = 16;
    EXPECT_EQ(script->getSceneWidth(), 1024);
    EXPECT_EQ(script->getSceneHeight(), 9600);
    EXPECT_EQ(script->getTileWidth(), 32);
    EXPECT_EQ(script->getTileHeight(), 16);

    auto kept = e.scene;
    // With no scene the getters return 0 or the empty string instead of reading through a null
    // scene.
    e.scene = nullptr;  // between teardown and load
    EXPECT_EQ(script->getScene(), nullptr);
    EXPECT_EQ(script->getCurrentScene(), 0);
    EXPECT_EQ(script->getCurrentSceneName(), "");
    EXPECT_EQ(script->getSceneWidth(), 0);
    EXPECT_EQ(script->getTileHeight(), 0);
    // The scene is put back for the rest of the test.
    e.scene = kept;
}

// Casts a transition to the expected kind, records a failure and returns null when the kind
// differs.
template <class T>
std::shared_ptr<T> as(const Script::TransitionRef& t) {
    auto typed = std::dynamic_pointer_cast<T>(t);
    EXPECT_TRUE(typed) << "wrong transition kind";
    return typed;
}

TEST_F(ScriptScenesTest, FactoriesBuildTheirKindWithDurationDirectionAndColour) {
    // Opaque black is the default colour of the out variants; the in variants here are given
    // white.
    const std::uint32_t black = 0xFF000000, white = 0xFFFFFFFF;
    struct Case {
        Script::TransitionRef t;
        const std::string& direction;
        std::uint32_t color;
    } colored[] = {
        {Script::createCircleOut(1.5), tr::Transition::OUT, black},
        {Script::createCircleIn(1.5, white), tr::Transition::IN, white},
        {Script::createRectangleOut(1.5), tr::Transition::OUT, black},
        {Script::createRectangleIn(1.5, white), tr::Transition::IN, white},
        {Script::createBlindsOut(1.5), tr::Transition::OUT, black},
        {Script::createBlindsIn(1.5, white), tr::Transition::IN, white},
        {Script::createBubblesOut(1.5), tr::Transition::OUT, black},
        {Script::createBubblesIn(1.5, white), tr::Transition::IN, white},
    };
    for (std::size_t i = 0; i < std::size(colored); ++i) {
        const Case& c = colored[i];
        SCOPED_TRACE(i);
        ASSERT_TRUE(c.t);
        EXPECT_EQ(c.t->duration, 1.5);
        EXPECT_EQ(c.t->direction, c.direction);
        // A freshly built transition is neither running nor finished.
        EXPECT_FALSE(c.t->isActive());
        EXPECT_FALSE(c.t->isComplete());
    }
    EXPECT_EQ(as<tr::CircleTransition>(colored[1].t)->color, white);
    EXPECT_EQ(as<tr::RectangleTransition>(colored[2].t)->color, black);
    // Default counts: 10 blinds and 50 bubbles.
    EXPECT_EQ(as<tr::BlindsTransition>(colored[4].t)->numBlinds, 10);
    EXPECT_EQ(as<tr::BlindsTransition>(colored[5].t)->color, white);
    EXPECT_EQ(as<tr::BubblesTransition>(colored[6].t)->numBubbles, 50);
    EXPECT_EQ(as<tr::BubblesTransition>(colored[7].t)->color, white);

    // Fades: opaque black unless told otherwise; the fade-in is its own kind.
    auto fadeOut = as<tr::FadeOutTransition>(Script::createFadeOut(2));
    EXPECT_EQ(fadeOut->duration, 2);
    EXPECT_EQ(fadeOut->color, black);
    // A fade out is not a fade in, even though both carry a duration and a colour.
    EXPECT_FALSE(std::dynamic_pointer_cast<tr::FadeInTransition>(Script::createFadeOut(2)));
    EXPECT_EQ(as<tr::FadeInTransition>(Script::createFadeIn(1))->color, black);
    EXPECT_EQ(as<tr::FadeInTransition>(Script::createFadeIn(1, white))->color, white);
}

TEST_F(ScriptScenesTest, PixelizeRunsFromFineToCoarseOutAndBackIn) {
    auto in = as<tr::PixelizeTransition>(Script::createPixelizeIn(1.0));
    // Pixelize in runs from 15-pixel blocks down to 1; out runs from 1 up to the size given, here
    // 8.
    EXPECT_EQ(in->beginPixelSize, 15);
    EXPECT_EQ(in->endPixelSize, 1);
    EXPECT_EQ(in->duration, 1.0);
    auto out = as<tr::PixelizeTransition>(Script::createPixelizeOut(1.0, 8));
    EXPECT_EQ(out->beginPixelSize, 1);
    EXPECT_EQ(out->endPixelSize, 8);
}

TEST_F(ScriptScenesTest, CrossfadeAndSlidesUseTheEnginesDisplayContainers) {
    Engine& e = run();
    auto cross = as<tr::CrossfadeTransition>(script->createCrossfadeTransition(0.75));
    // The crossfade keeps the engine's root as its old picture.
    EXPECT_EQ(cross->oldImg, e.root);
    EXPECT_EQ(cross->duration, 0.75);

    // Each direction moves the old picture off the opposite edge.
    struct Case {
        Script::TransitionRef t;
        double tx, ty;
    } slides[] = {
        {script->createSlideUpTransition(1), 0, 640},
        {script->createSlideDownTransition(1), 0, -640},
        {script->createSlideLeftTransition(1), 1024, 0},
        {script->createSlideRightTransition(1), -1024, 0},
    };
    for (const Case& c : slides) {
        auto slide = as<tr::SlideTransition>(c.t);
        ASSERT_TRUE(slide);
        EXPECT_EQ(slide->sceneSpr, e.master);
        EXPECT_EQ(slide->tx, c.tx);
        EXPECT_EQ(slide->ty, c.ty);
    }
    traces.clear();
    // An unknown direction is traced.
    script->createSlideTransition(1, "diagonal");
    EXPECT_TRUE(traces.contains("Invalid slide direction: diagonal"));
}

TEST_F(ScriptScenesTest, AtlasRequestsApplyAtTheNextSceneLoad) {
    Engine& e = run();
    // Atlas 0 starts loaded; 1 does not, and 99 names no atlas.
    EXPECT_TRUE(Script::atlasIsLoaded(0));
    EXPECT_FALSE(Script::atlasIsLoaded(1));
    EXPECT_FALSE(Script::atlasIsLoaded(99));

    script->loadAtlas(1);
    script->unloadAtlas(0);
    script->loadAtlas(99);  // names no atlas: accepted, the load skips it
    // Requests only go into the engine's load and unload sets; nothing loads or unloads yet.
    ASSERT_TRUE(e.atlasesToLoad.contains(1) && e.atlasesToUnload.contains(0));
    EXPECT_EQ(*e.atlasesToLoad.find(1), 1);
    EXPECT_EQ(*e.atlasesToUnload.find(0), 0);
    EXPECT_FALSE(Script::atlasIsLoaded(1));  // nothing happens before the load

    script->switchScene(1);
    ASSERT_TRUE(settleIn(1));
    // Entering scene 1 performs the queued requests: 1 loaded, 0 unloaded, 99 skipped, and the
    // load set emptied.
    EXPECT_TRUE(Script::atlasIsLoaded(1));
    EXPECT_FALSE(Script::atlasIsLoaded(0));
    EXPECT_FALSE(Script::atlasIsLoaded(99));
    EXPECT_TRUE(e.atlasesToLoad.empty());
}

}  // namespace

namespace {

// Actors of the simple collision mode: 1 moves with gravity, 2 stays put.
class ScriptMotionTest : public ScriptScenesTest {
protected:
    // Builds a scene-less actor with the given physics mode.
    std::shared_ptr<tessark::models::Actor> make(int mode) {
        tessark::models::Actor::Args args;
        args.engine = engine.get();
        args.physicsMode = mode;
        return std::make_shared<tessark::models::Actor>(args);
    }
};

TEST_F(ScriptMotionTest, GravityWithoutAWorldIsTheEnginesAndActorsFallWithIt) {
    Engine& e = run();
    ASSERT_TRUE(Engine::NO_PHYSICS);
    // Ten pixels make one physical unit: 3 gives 30 and 30 gives 3.
    EXPECT_EQ(script->toPixelUnits(3), 30);
    EXPECT_EQ(script->toPhysicalUnits(30), 3);
    script->setGravity(0, 5);
    EXPECT_EQ(script->getGravity(), std::make_pair(0.0, 5.0));
    EXPECT_EQ(e.gravityY, 5);
    auto a = make(1);
    a->internalUpdate(Engine::STEP_SIZE, false);
    // One step of 10 ms at gravity 5 adds 5 * 0.01 = 0.05 to ySpeed and leaves xSpeed at 0.
    EXPECT_DOUBLE_EQ(a->ySpeed, 0.05);
    EXPECT_EQ(a->xSpeed, 0);
}

TEST_F(ScriptMotionTest, OnlySimplyMovingActorsAreMadeToSweepAgainstTerrain) {
    run();
    ASSERT_TRUE(Engine::NO_PHYSICS);
    auto moving = make(1), still = make(2);
    // Only the mode 1 actor gets continuous collision; the mode 2 actor is left alone and null is
    // ignored.
    script->makeActorNotPassThroughTerrain(moving.get());
    script->makeActorNotPassThroughTerrain(still.get());
    script->makeActorNotPassThroughTerrain(nullptr);
    EXPECT_TRUE(moving->continuousCollision);
    EXPECT_FALSE(still->continuousCollision);
}

}  // namespace
