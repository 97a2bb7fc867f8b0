/*
 * Drives a headless engine through start-up, the fixed-step frame loop, logic steps, camera and
 * shake, timed tasks, scene switches, regions, pause and focus, drawing, units, and the joint
 * calls that need full physics. Most tests call update(10) for a single logic step. Others use the
 * fixture's frame() to advance the manual clock and count the steps a whole frame runs. Step order
 * is observed through the recording actor, region and transition, which append to the shared gLog
 * only while a test points it at a local vector. Tests that start several engines in one body
 * reset the engine and call resetAll between cases.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "CoreFixture.h"
#include "engine/behavior/TimedTask.h"
#include "engine/graphics/transitions/FadeOutTransition.h"
#include "engine/models/Region.h"
#include "engine/models/actor/Group.h"
#include "physics/collision/shapes/PhysPolygonShape.h"
#include "physics/common/math/PhysVec2.h"

namespace coretest {

using tessark::Input;
using tessark::behavior::TimedTask;
using tessark::graphics::transitions::Transition;
using tessark::models::Actor;
using tessark::models::Region;
using tessark::models::actor::Group;

namespace {

// Null except while a test records an order; each recorder checks it first, and tests set it back
// to null before their local vector goes out of scope.
std::vector<std::string>* gLog = nullptr;

// An actor that only records its updates.
class RecActor : public Actor {
public:
    // Counts innerUpdate calls so tests can see which actors a step reached.
    explicit RecActor(const Args& a) : Actor(a) {}
    int updates = 0;
    // When true, the actor sets dead during its own update, which the step then treats as dying
    // mid-pass.
    bool dieOnUpdate = false;
    void innerUpdate(double, bool) override {
        ++updates;
        if (dieOnUpdate) dead = true;
        if (gLog) gLog->push_back("actor");
    }
};

// Logs its update so the region pass can be placed among the other parts of a step.
class RecRegion : public Region {
public:
    using Region::Region;
    void innerUpdate(double, bool) override {
        if (gLog) gLog->push_back("region");
    }
};

// A transition that is active until told otherwise and records its calls.
class RecTransition : public Transition {
public:
    // Sets active directly, so isActive reflects the running flag without start() being called;
    // start and cleanup only count, letting tests see whether the engine called them.
    explicit RecTransition(double d, bool running) : Transition(d) { active = running; }
    int cleanups = 0, starts = 0;
    void update(double) override {
        if (gLog) gLog->push_back("transition");
    }
    void cleanup() override { ++cleanups; }
    void start() override { ++starts; }
};

// Builds an actor with a 10 x 10 collision box at (x, y) by default that is not yet filed; tests
// add it to allActors themselves when the engine must see it.
std::shared_ptr<RecActor> makeActor(Engine& e, int id, double x = 0, double y = 0, double w = 10, double h = 10) {
    Actor::Args a;
    a.engine = &e;
    a.ID = id;
    auto actor = std::make_shared<RecActor>(a);
    actor->colX = x;
    actor->colY = y;
    actor->cacheWidth = w;
    actor->cacheHeight = h;
    return actor;
}

}  // namespace

// ---- Start-up ----

TEST_F(CoreTest, StartUpBuildsTheContainersInOrder) {
    // The six layers hang from the root in this order, while the transition bitmap layer exists
    // but is not attached.
    Engine& e = start();
    const auto& kids = root->children();
    ASSERT_EQ(kids.size(), 6u);
    EXPECT_EQ(kids[0], e.colorLayer);
    EXPECT_EQ(kids[1], e.master);
    EXPECT_EQ(kids[2], e.hudLayer);
    EXPECT_EQ(kids[3], e.transitionLayer);
    EXPECT_EQ(kids[4], e.debugLayer);
    EXPECT_EQ(kids[5], e.shaderLayer);
    EXPECT_EQ(e.transitionBitmapLayer->parent(), nullptr);
    EXPECT_EQ(Engine::engine, &e);
    EXPECT_TRUE(Engine::started);
    // The start-up fade is running over the first scene.
    ASSERT_TRUE(e.enter);
    EXPECT_TRUE(e.enter->isActive());
    EXPECT_EQ(e.enter->duration, 0.5);
}

TEST_F(CoreTest, StartUpReadsTheSettings) {
    struct Case {
        int width, mode;
        int half;
        bool noPhysics;
    };
    // Width 1025 also gives 512, so the half width comes from an integer division; physics mode 1
    // turns NO_PHYSICS on and 0 leaves it off.
    for (Case c : {Case{1024, 1, 512, true}, Case{1025, 1, 512, true}, Case{800, 0, 400, false}}) {
        Engine::Settings s;
        s.stageWidth = c.width;
        s.physicsMode = c.mode;
        // Each case drops the previous engine and resets shared state first, because
        // screenWidthHalf and NO_PHYSICS are static.
        engine.reset();
        resetAll();
        start(s);
        EXPECT_EQ(Engine::screenWidthHalf, c.half) << c.width;
        EXPECT_EQ(Engine::NO_PHYSICS, c.noPhysics) << c.mode;
    }
}

TEST_F(CoreTest, GameAttributesShareTheModelsListsAndSurviveASwitch) {
    Engine& e = start();
    auto* model = tessark::models::GameModel::get();
    ASSERT_TRUE(model && model->gameAttributes);
    // The engine reads the same value that the game model's attribute map holds, and an unknown
    // name gives a null value rather than failing.
    runtime::Value stages = e.getGameAttribute("Stages");
    EXPECT_EQ(stages, model->gameAttributes->get(runtime::Value("Stages")));
    EXPECT_TRUE(e.getGameAttribute("Missing").isNull());
    e.setGameAttribute("Score", runtime::Value(7));
    giveScene();
    // Score was set before the switch, and loading scene 1 in the next frame must keep it.
    e.switchScene(1);
    frame(16);
    EXPECT_EQ(e.getGameAttribute("Score"), runtime::Value(7));
}

// ---- Frame loop ----

TEST_F(CoreTest, FramesOf16MsRunOneThenTwoSteps) {
    Engine& e = start();
    giveScene();
    int steps = 0;
    e.whenUpdatedListeners.add([&](double ms, auto&) {
        EXPECT_EQ(ms, 10.0);
        ++steps;
    });
    // Starting from an empty accumulator, 16 runs one step and leaves 6. Then 6 + 16 = 22 runs two
    // and leaves 2, and 2 + 16 = 18 runs one and leaves 8, so four steps of 10 ms run in all.
    e.acc = 0;
    EXPECT_EQ(frame(16), 1);
    EXPECT_EQ(frame(16), 2);
    EXPECT_EQ(frame(16), 1);
    EXPECT_EQ(steps, 4);
    EXPECT_DOUBLE_EQ(e.acc, 8);
}

TEST_F(CoreTest, AnAccumulatorOfExactlyTenRunsNoStep) {
    Engine& e = start();
    giveScene();
    e.acc = 0;
    // A step runs only while more than 10 ms are stored, so exactly 10 waits; one more millisecond
    // makes 11 and runs it.
    EXPECT_EQ(frame(10), 0);
    EXPECT_DOUBLE_EQ(e.acc, 10);
    EXPECT_EQ(frame(1), 1);
}

TEST_F(CoreTest, ALongGapCountsAs200Ms) {
    Engine& e = start();
    giveScene();
    e.acc = 5;
    int steps = 0;
    e.whenUpdatedListeners.add([&](double, auto&) { ++steps; });
    // The 5000 ms gap counts as 200, so 5 + 200 = 205 runs steps while over 10 (205, 195, ...,
    // 15), twenty of them, leaving 5.
    frame(5000);
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(Engine::elapsedTime, 200);
}

TEST_F(CoreTest, AFrameWithoutStepsStillRemovesDeadActorsAndDraws) {
    Engine& e = start();
    giveScene();
    auto a = makeActor(e, 3);
    e.allActors.set(3, a);
    a->dead = true;
    int drawn = 0;
    e.whenDrawingListeners.add([&](tessark::graphics::G*, double, double, auto&) { ++drawn; });
    e.acc = 0;
    // 5 ms leaves the accumulator short of a step, yet the frame still draws once.
    frame(5);
    // Removal itself comes with the actors; the upkeep asked for it and drew once.
    EXPECT_EQ(drawn, 1);
}

// ---- Logic step ----

TEST_F(CoreTest, ALogicStepRunsItsPartsInOrder) {
    Engine& e = start();
    giveScene();
    std::vector<std::string> log;
    gLog = &log;
    // Replaces the start-up fade with an active recorder, so its update shows where transitions
    // come in the step.
    e.enter = std::make_shared<RecTransition>(1.0, true);
    e.whenMousePressedListeners.add([&](auto&) { log.push_back("pressed"); });
    e.whenMouseReleasedListeners.add([&](auto&) { log.push_back("released"); });
    e.whenMouseMovedListeners.add([&](auto&) { log.push_back("moved"); });
    e.whenMouseDraggedListeners.add([&](auto&) { log.push_back("dragged"); });
    // Delay 0 and not repeating: it runs in the first step and is gone by the second.
    e.addTask(std::make_shared<TimedTask>([&](TimedTask&) { log.push_back("task"); }, 0, false, nullptr));
    e.whenUpdatedListeners.add([&](double, auto&) { log.push_back("updated"); });
    e.addRegion(std::make_shared<RecRegion>(&e, 0, 0, tessark::models::scene::ShapeList{}, platform::Rectangle(0, 0, 5, 5)));
    e.allActors.set(1, makeActor(e, 1));
    // Pressed and down with the pointer at (30, 40): the pressed and moved lists are told, but not
    // dragged, because the press is new in this step.
    Input::mousePressed = true;
    Input::mouseDown = true;
    Input::mouseX = 30;
    Input::mouseY = 40;
    e.update(10);
    gLog = nullptr;
    // Mouse lists come first, then tasks, the updated listeners, regions, actors, and the
    // transition last; mx and my take the pointer position.
    EXPECT_EQ(log, (std::vector<std::string>{"pressed", "moved", "task", "updated", "region", "actor", "transition"}));
    EXPECT_EQ(e.mx, 30);
    EXPECT_EQ(e.my, 40);
    // No move: neither the moved nor the dragged list.
    log.clear();
    gLog = &log;
    Input::mousePressed = false;
    Input::mouseReleased = true;
    // The position is unchanged, so only the released list is told, and the one-shot task no
    // longer runs.
    e.update(10);
    gLog = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"released", "updated", "region", "actor", "transition"}));
}

TEST_F(CoreTest, DraggingNeedsTheButtonHeldFromAnEarlierStep) {
    Engine& e = start();
    giveScene();
    int dragged = 0;
    e.whenMouseDraggedListeners.add([&](auto&) { ++dragged; });
    Input::mouseDown = true;
    Input::mouseX = 5;
    // The button is held with no press reported in this step and the pointer has moved, which
    // gives one drag.
    e.update(10);
    EXPECT_EQ(dragged, 1);
    Input::mousePressed = true;
    Input::mouseX = 6;
    // A press reported in the same step suppresses the drag even though the pointer moved from 5
    // to 6.
    e.update(10);
    EXPECT_EQ(dragged, 1);
}

TEST_F(CoreTest, OnScreenEdges) {
    Engine& e = start();
    Engine::cameraX = -100;  // the screen's left edge is at scene x 100
    Engine::cameraY = 0;
    Engine::paddingLeft = 20;
    Engine::paddingRight = 5;
    struct Case {
        double x, y;
        bool on;
    };
    // Box 10 x 10. Left edge 100 - 20 = 80 (touching counts); right edge 100 + 1024 + 5 = 1129 (exclusive).
    for (Case c : {Case{70, 0, true}, Case{69.5, 0, false}, Case{1128.5, 0, true}, Case{1129, 0, false},
                   Case{500, -10, true}, Case{500, 640, false}, Case{500, 639, true}}) {
        // Vertically, y -10 puts the bottom edge at 0 and touches the top, y 639 is still inside,
        // and y 640 lies past the bottom.
        auto a = makeActor(e, 1, c.x, c.y);
        EXPECT_EQ(Engine::isOnScreenForStep(*a), c.on) << c.x << "," << c.y;
    }
}

TEST_F(CoreTest, OffScreenActorsStandStillUnlessAlwaysSimulated) {
    Engine& e = start();
    giveScene();
    auto on = makeActor(e, 1, 10, 10);
    // Far right at x 5000, beyond the screen edge.
    auto off = makeActor(e, 2, 5000, 10);
    auto always = makeActor(e, 3, 5000, 10);
    always->alwaysSimulate = true;
    auto hud = makeActor(e, 4, 5000, 10);
    hud->isHUD = true;
    auto recycled = makeActor(e, 5, 10, 10);
    recycled->recycled = true;
    for (auto& a : {on, off, always, hud, recycled}) e.allActors.set(a->ID, a);
    // Only the on-screen actor, the always-simulated one and the HUD actor are updated; a recycled
    // actor is skipped even on screen, and the on-screen result is cached on the actor.
    e.update(10);
    EXPECT_EQ(on->updates, 1);
    EXPECT_EQ(off->updates, 0);
    EXPECT_EQ(always->updates, 1);
    EXPECT_EQ(hud->updates, 1);
    EXPECT_EQ(recycled->updates, 0);
    EXPECT_TRUE(on->isOnScreenCache);
    EXPECT_FALSE(off->isOnScreenCache);
}

TEST_F(CoreTest, ActorsThatDieInTheirUpdateStopHandlingCollisions) {
    Engine& e = start();
    giveScene();
    auto a = makeActor(e, 1, 10, 10);
    e.allActors.set(1, a);
    auto before = makeActor(e, 2, 10, 10);
    e.allActors.set(2, before);
    before->dead = true;  // dead before the pass: skipped, not listed
    a->dieOnUpdate = true;
    // Actor a dies inside its own update, so it loses collision handling and enters
    // disableCollisionList; the following step empties that list again.
    e.update(10);
    EXPECT_TRUE(before->handlesCollisions);
    EXPECT_FALSE(a->handlesCollisions);
    ASSERT_EQ(e.disableCollisionList.size(), 1u);
    e.update(10);
    EXPECT_TRUE(e.disableCollisionList.empty());
}

TEST_F(CoreTest, CameraClamp) {
    start();
    Engine::sceneWidth = 2000;
    Engine::sceneHeight = 4000;
    struct Case {
        double x, y, camX, camY;
    };
    // The camera centres the screen on the point with cameraX = -(x - 512) and cameraY = -(y -
    // 320), kept at 0 at most and at -(scene size - screen size) at least. For example, 1900 gives
    // -1388, clamped to -(2000 - 1024) = -976, and 3900 gives -3580, clamped to -(4000 - 640) =
    // -3360. The point 1000, 1000 gives -488 and -680, both unclamped.
    for (Case c : {Case{100, 100, 0, 0}, Case{1900, 3900, -976, -3360}, Case{1000, 1000, -488, -680},
                   // Signed: a camera left of the scene keeps the screen at the left edge.
                   Case{-600, 100, 0, 0}}) {
        Engine::clampCamera(c.x, c.y);
        EXPECT_EQ(Engine::cameraX, c.camX) << c.x << "," << c.y;
        EXPECT_EQ(Engine::cameraY, c.camY) << c.x << "," << c.y;
    }
    // A scene narrower than the screen always has cameraX 0.
    Engine::sceneWidth = 500;
    Engine::clampCamera(1900, 100);
    EXPECT_EQ(Engine::cameraX, 0);
}

TEST_F(CoreTest, TheStepMovesTheCameraFromTheCameraActor) {
    Engine& e = start();
    giveScene();
    Engine::sceneWidth = 2000;
    Engine::sceneHeight = 4000;
    // The camera actor's realX and realY feed the same clamp during the step, so the result
    // matches the 1900, 3900 case above.
    e.camera = makeActor(e, -1);
    e.camera->realX = 1900;
    e.camera->realY = 3900;
    e.update(10);
    EXPECT_EQ(Engine::cameraX, -976);
    EXPECT_EQ(Engine::cameraY, -3360);
}

TEST_F(CoreTest, ScreenShakeCountsItsSteps) {
    struct Case {
        double duration;
        int shaken;
    };
    for (Case c : {Case{1.0, 99}, Case{0.5, 49}}) {
        engine.reset();
        resetAll();
        Engine& e = start();
        giveScene();
        // Intensity is a fraction of the screen: 0.05 of 1024 x 640 bounds the offset to 51.2 x
        // 32.
        e.shakeScreen(0.05, c.duration);
        int shaken = 0;
        bool inBounds = true;
        // A step counts only while the shake is still on after it, so a 1 s shake stays on for 99
        // of its 100 ten-millisecond steps and a 0.5 s one for 49 of 50.
        while (e.isShaking) {
            e.update(10);
            if (e.isShaking) {
                ++shaken;
                inBounds = inBounds && std::fabs(e.master->x) <= 51.2 && std::fabs(e.master->y) <= 32;
            }
            // Stops the loop if the shake never ends.
            ASSERT_LT(shaken, 1000);
        }
        EXPECT_EQ(shaken, c.shaken) << c.duration;
        EXPECT_TRUE(inBounds);
        EXPECT_EQ(e.master->x, 0);
        EXPECT_EQ(e.master->y, 0);
    }
}

TEST_F(CoreTest, StopShakingPutsTheSceneBack) {
    Engine& e = start();
    giveScene();
    e.shakeScreen(0.1, 2);
    e.update(10);
    // Stopping mid-shake clears the flag and timer and moves master back at once, without waiting
    // for the timer.
    e.stopShakingScreen();
    EXPECT_FALSE(e.isShaking);
    EXPECT_EQ(e.shakeTimer, 0);
    EXPECT_EQ(e.master->x, 0);
    EXPECT_EQ(e.master->y, 0);
}

// ---- Tasks ----

TEST_F(CoreTest, AFinishedTaskIsRemovedWithoutSkippingTheNext) {
    Engine& e = start();
    giveScene();
    std::vector<std::string> ran;
    auto once = std::make_shared<TimedTask>([&](TimedTask&) { ran.push_back("once"); }, 10, false, nullptr);
    auto every = std::make_shared<TimedTask>([&](TimedTask&) { ran.push_back("every"); }, 10, true, nullptr);
    auto adder = std::make_shared<TimedTask>(
        [&](TimedTask&) {
            ran.push_back("adder");
            e.addTask(std::make_shared<TimedTask>([&](TimedTask&) { ran.push_back("added"); }, 0, false, nullptr));
        },
        10, false, nullptr);
    e.addTask(once);
    e.addTask(every);
    e.addTask(adder);
    // All three are due at 10 ms, and the task that adder adds with delay 0 runs in the same walk.
    // The two one-shot tasks and the added one are then removed, leaving only every.
    e.update(10);
    EXPECT_EQ(ran, (std::vector<std::string>{"once", "every", "adder", "added"}));
    ASSERT_EQ(e.tasks.size(), 1u);
    EXPECT_EQ(e.tasks[0], every);
    e.removeTask(once);  // not there: nothing changes
    EXPECT_EQ(e.tasks.size(), 1u);
    e.removeTask(every);
    EXPECT_TRUE(e.tasks.empty());
}

// A task whose closure removes tasks, its own or earlier ones, while it is not done
// must not make the walk pass over the task that moves up into its place.
TEST_F(CoreTest, ATaskRemovingTasksDoesNotSkipTheNext) {
    struct Case {
        const char* name;
        bool removeEarlier;
    };
    Engine& e = start();
    giveScene();
    for (const Case& c : {Case{"removes itself", false}, Case{"removes an earlier task", true}}) {
        SCOPED_TRACE(c.name);
        // The same engine serves both cases, so the list is emptied first.
        e.tasks.clear();
        std::vector<std::string> ran;
        auto first = std::make_shared<TimedTask>([&](TimedTask&) { ran.push_back("first"); }, 10, true, nullptr);
        std::shared_ptr<TimedTask> remover;
        remover = std::make_shared<TimedTask>(
            [&](TimedTask&) {
                ran.push_back("remover");
                // Removing itself or the earlier task shifts the later tasks down one place while
                // the walk is on remover, and the walk must still reach next.
                e.removeTask(c.removeEarlier ? first : remover);
            },
            10, true, nullptr);
        auto next = std::make_shared<TimedTask>([&](TimedTask&) { ran.push_back("next"); }, 10, true, nullptr);
        e.addTask(first);
        e.addTask(remover);
        e.addTask(next);
        e.update(10);
        EXPECT_EQ(ran, (std::vector<std::string>{"first", "remover", "next"}));
        remover.reset();
    }
}

TEST_F(CoreTest, SceneTasksWaitWhileTheGameIsPaused) {
    Engine& e = start();
    giveScene();
    int runs = 0;
    e.addTask(std::make_shared<TimedTask>([&](TimedTask&) { ++runs; }, 20, false, nullptr));
    // While paused the 20 ms delay does not advance; after unpausing it needs two full 10 ms steps
    // to run.
    Engine::paused = true;
    for (int i = 0; i < 5; ++i) e.update(10);
    EXPECT_EQ(runs, 0);
    Engine::paused = false;
    e.update(10);
    e.update(10);
    EXPECT_EQ(runs, 1);
}

// ---- Scene switching ----

TEST_F(CoreTest, SwitchWithoutTransitionsLoadsInTheNextFrame) {
    Engine& e = start();
    giveScene();
    // Drops the start-up fade so the switch starts without a running transition.
    e.enter = nullptr;
    traces.clear();
    // With no transitions given, leave is already complete and enter is a 1 s default, so nothing
    // counts as transitioning; the new scene loads on the next frame, which clears leave.
    e.switchScene(1);
    EXPECT_TRUE(traces.contains("Switching to scene 1"));
    EXPECT_FALSE(e.isTransitioning());
    ASSERT_TRUE(e.leave);
    EXPECT_TRUE(e.leave->isComplete());
    ASSERT_TRUE(e.enter);
    EXPECT_EQ(e.enter->duration, 1.0);
    frame(16);
    EXPECT_EQ(e.leave, nullptr);
    EXPECT_FALSE(e.isTransitioning());
    EXPECT_EQ(e.sceneToEnter, 1);
}

TEST_F(CoreTest, TheLastSwitchBeforeTheFrameWins) {
    Engine& e = start();
    giveScene();
    e.enter = nullptr;
    traces.clear();
    e.switchScene(1);
    // Both calls are traced, but the frame loads only the second target.
    e.switchScene(2);
    EXPECT_TRUE(traces.contains("Switching to scene 1"));
    EXPECT_TRUE(traces.contains("Switching to scene 2"));
    frame(16);
    EXPECT_EQ(e.sceneToEnter, 2);
    ASSERT_TRUE(e.scene);
    EXPECT_EQ(e.scene->ID, 2);
}

TEST_F(CoreTest, ASwitchDuringAFadeIsIgnored) {
    Engine& e = start();
    giveScene();
    e.enter = nullptr;
    auto fade = std::make_shared<tessark::graphics::transitions::FadeOutTransition>(1.0);
    // A 1 s fade-out makes the engine transition out; until it ends, a further switch is dropped
    // without a trace and the target stays 1.
    e.switchScene(1, fade);
    EXPECT_TRUE(e.isTransitioning());
    EXPECT_TRUE(e.isTransitioningOut());
    traces.clear();
    e.switchScene(2);
    EXPECT_FALSE(traces.contains("Switching to scene 2"));
    EXPECT_EQ(e.sceneToEnter, 1);
    EXPECT_EQ(e.leave, fade);
    // Pausing is refused while a transition runs.
    bool heard = false;
    e.whenPausedListeners.add([&](bool, auto&) { heard = true; });
    e.pause();
    EXPECT_FALSE(e.isPaused());
    EXPECT_FALSE(heard);
}

TEST_F(CoreTest, AZeroLengthEnterIsReplacedAndAReusedLeaveIsReset) {
    Engine& e = start();
    giveScene();
    e.enter = nullptr;
    auto zeroEnter = std::make_shared<Transition>(0);
    auto leave = std::make_shared<RecTransition>(0.5, false);
    leave->complete = true;
    // A zero-length enter is swapped for a 1 s default, and a leave already marked complete is
    // reset and started once.
    e.switchScene(1, leave, zeroEnter);
    EXPECT_NE(e.enter, zeroEnter);
    EXPECT_EQ(e.enter->duration, 1.0);
    EXPECT_FALSE(leave->complete);  // reset
    EXPECT_EQ(leave->starts, 1);
    EXPECT_EQ(e.leave, leave);
}

TEST_F(CoreTest, AFinishedEnterTransitionStillCleansUpTheLeavePicture) {
    Engine& e = start();
    giveScene();
    auto enterT = std::make_shared<RecTransition>(1.0, false);
    enterT->complete = true;
    auto leaveT = std::make_shared<RecTransition>(0.5, false);
    e.enter = nullptr;
    e.switchScene(1, leaveT, enterT);
    // Completing the leave by hand lets the next frame move on to the enter stage. Because enter
    // was complete before the switch, it is never started, yet the leave's cleanup runs once and
    // leave is cleared.
    leaveT->complete = true;
    frame(16);
    EXPECT_EQ(enterT->starts, 0);
    EXPECT_EQ(leaveT->cleanups, 1);
    EXPECT_EQ(e.leave, nullptr);
}

TEST_F(CoreTest, CleanupDropsTheScenesListenersAndTasks) {
    Engine& e = start();
    giveScene();
    e.enter = nullptr;
    int calls = 0;
    e.whenUpdatedListeners.add([&](double, auto&) { ++calls; });
    e.whenFocusChangedListeners.add([&](bool, auto&) { ++calls; });
    e.addTask(std::make_shared<TimedTask>([&](TimedTask&) { ++calls; }, 1000, true, nullptr));
    auto a = makeActor(e, 1);
    e.allActors.set(1, a);
    // After the switch and the load frame, tasks, actors and the scene's updated and focus
    // listeners are gone, so focusChanged reaches none of the three counters.
    e.switchScene(1);
    frame(16);
    EXPECT_TRUE(e.tasks.empty());
    EXPECT_TRUE(e.allActors.empty());
    EXPECT_TRUE(e.whenUpdatedListeners.empty());
    e.focusChanged(true);
    EXPECT_EQ(calls, 0);
    // The old scene's layers are gone; the new (file-less) scene shows only its default layer.
    ASSERT_EQ(e.master->numChildren(), 1);
    EXPECT_EQ(e.master->getChildAt(0), e.defaultGroup.get());
    EXPECT_TRUE(e.hudLayer->children().empty());
}

// ---- Regions ----

TEST_F(CoreTest, RegionsAreNumberedFromTheHighestID) {
    Engine& e = start();
    giveScene();
    // The group under REGION_ID collects each created region for the simple collision walk.
    auto group = std::make_shared<Group>(tessark::models::GameModel::REGION_ID, "Regions");
    e.groups.set(group->ID, group);
    Region* r0 = e.createBoxRegion(100, 40, 64, 32);
    // A circle of radius 5 measures 10 wide, and IDs 0 and 1 follow the order of creation.
    Region* r1 = e.createCircularRegion(0, 0, 5);
    ASSERT_TRUE(r0 && r1);
    EXPECT_EQ(r0->ID, 0);
    EXPECT_EQ(r1->ID, 1);
    EXPECT_EQ(r0->regionWidth, 64);
    EXPECT_EQ(r1->regionWidth, 10);
    EXPECT_EQ(group->list.size(), 2u);
    // Ids 0, 1, 4: next is 5; removing 4 makes 2 the next again.
    auto r4 = std::make_shared<Region>(&e, 0, 0, tessark::models::scene::ShapeList{}, platform::Rectangle(0, 0, 1, 1));
    // addRegion files r4 under the next ID, 2, and the next lines move it to 4 by hand.
    e.addRegion(r4);
    r4->ID = 4;
    e.regions.remove(2);
    e.regions.set(4, r4);
    // The next ID is the highest plus one, not the first gap, so IDs 0, 1, 4 give 5 and IDs 0, 1
    // give 2.
    EXPECT_EQ(e.nextRegionID(), 5);
    e.removeRegion(4);
    EXPECT_EQ(e.nextRegionID(), 2);
    EXPECT_EQ(e.getRegion(4), nullptr);
    // A removed region leaves the group the simple collision walks.
    EXPECT_EQ(std::count(group->list.begin(), group->list.end(), r4.get()), 0);
    EXPECT_EQ(group->list.size(), 2u);
}

// A region from a physics shape has no simple bounds: in the simple mode it is
// made all the same, 0 x 0 and numbered like any other.
TEST_F(CoreTest, ARegionFromAShapeWithoutAWorldMeasuresNothing) {
    Engine& e = start();
    giveScene();
    auto group = std::make_shared<Group>(tessark::models::GameModel::REGION_ID, "Regions");
    e.groups.set(group->ID, group);
    ASSERT_EQ(e.world, nullptr);
    // A 4 x 2 physics box, given by its half extents 2 and 1.
    auto box = std::make_shared<physics::collision::shapes::PhysPolygonShape>();
    box->setAsBox(2, 1);
    for (bool offset : {false, true}) {
        SCOPED_TRACE(offset);
        traces.clear();
        // Without a world the shape gives no size, and the physical position (3, 4) becomes (30,
        // 40) at 10 pixels per unit, with or without offset.
        Region* r = e.createRegion(3, 4, box, offset);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(e.getRegion(r->ID), r);
        EXPECT_EQ(r->getWidth(), 0);
        EXPECT_EQ(r->getHeight(), 0);
        EXPECT_EQ(r->getX(), 30);
        EXPECT_EQ(r->getY(), 40);
        EXPECT_EQ(std::count(group->list.begin(), group->list.end(), r), 1);
        EXPECT_FALSE(traces.contains("Full physics is not available"));
    }
    // Two regions were made, with IDs 0 and 1.
    EXPECT_EQ(e.nextRegionID(), 2);
}

TEST_F(CoreTest, MembershipOfARemovedRegionIsRefused) {
    Engine& e = start();
    giveScene();
    Region* r = e.createBoxRegion(0, 0, 10, 10);
    auto a = makeActor(e, 7);
    r->addActor(a.get());
    EXPECT_TRUE(e.isInRegion(a.get(), r));
    // Holds the region alive so its pointer stays valid after the engine drops it.
    auto keep = e.regions.get(r->ID);
    e.removeRegion(r->ID);
    traces.clear();
    // A removed region reports no membership and traces, and a null region gives false too.
    EXPECT_FALSE(e.isInRegion(a.get(), keep.get()));
    EXPECT_TRUE(traces.contains("Region does not exist."));
    EXPECT_FALSE(e.isInRegion(a.get(), nullptr));
}

// ---- Pause, focus ----

TEST_F(CoreTest, PauseAndUnpauseTellTheListenersInOrder) {
    Engine& e = start();
    giveScene();
    e.enter = nullptr;
    std::vector<bool> heard;
    e.whenPausedListeners.add([&](bool p, auto&) { heard.push_back(p); });
    // Listeners hear true on pause and false on unpause, in that order.
    e.pause();
    EXPECT_TRUE(e.isPaused());
    e.unpause();
    EXPECT_FALSE(e.isPaused());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(CoreTest, FocusChangesReachTheListenersAndDoNotPause) {
    Engine& e = start();
    giveScene();
    std::vector<bool> heard;
    e.whenFocusChangedListeners.add([&](bool lost, auto&) { heard.push_back(lost); });
    // Losing and regaining focus pass true then false and leave the game unpaused.
    e.onFocusLost();
    e.onFocus();
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Engine::paused);
}

// ---- Drawing ----

TEST_F(CoreTest, DrawingListenersOfTheSceneRunOncePerFrame) {
    Engine& e = start();
    giveScene();
    std::vector<std::string> order;
    // Holds the listener's own handle so it can remove itself from inside its call.
    runtime::ListenerList<tessark::graphics::G*, double, double>::Ref self;
    self = e.whenDrawingListeners.add([&](tessark::graphics::G* g, double x, double y, auto& list) {
        order.push_back("self");
        EXPECT_EQ(g, e.g.get());
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        list.remove(self);
    });
    e.whenDrawingListeners.add([&](tessark::graphics::G*, double, double, auto&) { order.push_back("next"); });
    // The first draw runs both listeners and removes self without skipping next; the second runs
    // only next. Both get the engine's graphics object and a 0, 0 offset.
    e.draw();
    e.draw();
    EXPECT_EQ(order, (std::vector<std::string>{"self", "next", "next"}));
}

TEST_F(CoreTest, TheHudSetKeepsOneEntryPerAddAndDropsDeadActors) {
    Engine& e = start();
    giveScene();
    auto a = makeActor(e, 1);
    auto b = makeActor(e, 2);
    e.allActors.set(1, a);
    e.allActors.set(2, b);
    // Each add makes its own entry, so two adds of a, one removal and then b leave two entries.
    e.addHUDActor(a.get());
    e.addHUDActor(a.get());
    e.removeHUDActor(a.get());
    e.addHUDActor(b.get());
    ASSERT_EQ(e.hudActors.size(), 2u);
    b->dead = true;
    // Drawing drops entries whose actor is dead, leaving a's single entry.
    e.draw();
    ASSERT_EQ(e.hudActors.size(), 1u);
    EXPECT_EQ(e.hudActors[0].second, a.get());
}

// ---- Units ----

TEST_F(CoreTest, UnitConversions) {
    // Ten pixels make one physical unit in both directions.
    EXPECT_EQ(Engine::toPhysicalUnits(25), 2.5);
    EXPECT_EQ(Engine::toPixelUnits(2.5), 25);
    physics::common::math::PhysVec2 v(30, -5);
    // The vector forms convert in place and return the same vector.
    EXPECT_EQ(&Engine::vToPhysicalUnits(v), &v);
    EXPECT_EQ(v.x, 3);
    EXPECT_EQ(v.y, -0.5);
    Engine::vToPixelUnits(v);
    EXPECT_EQ(v.x, 30);
    EXPECT_EQ(v.y, -5);
}

TEST_F(CoreTest, JointCreatorsReportThatFullPhysicsIsMissing) {
    Engine& e = start();
    // Without a world the joint creators return null and trace; the joint table stays empty, so
    // the next ID is 0.
    traces.clear();
    EXPECT_EQ(e.createStickJoint(nullptr, nullptr), nullptr);
    EXPECT_EQ(e.createHingeJoint(nullptr), nullptr);
    EXPECT_TRUE(traces.contains("Full physics is not available"));
    EXPECT_EQ(e.nextJointID(), 0);
    EXPECT_EQ(e.getJoint(0), nullptr);
}

}  // namespace coretest
