// The level-intro prop, the pause overlay over a running mission and the continue button.
#include "ResultsFixture.h"
#include "engine/core/Engine.h"

namespace resultstest {
namespace {

// Checks the level-intro prop, the pause overlay and the continue button on top of the results
// fixture, stepping the scenario and reading game attributes and the scene switches it records.
// pauseMission is the shared way into a pause: it primes Xsp, releases escape and hands back the
// overlay actor created by that release. The tests then answer the overlay with action keys, with
// escape again, or while a scene transition runs.
constexpr int OVERLAY = 1029;

class IntroPauseTest : public ResultsFixture {
protected:
    // Xsp is set to 3 first so that the pause can be seen to zero it.
    Actor* pauseMission() {
        set("Xsp", Value(3));
        release({"esc"});
        return createdActor(OVERLAY);
    }
    // Walks the engine's actors of the type, skipping empty and dead entries, for actors the scene
    // places itself rather than ones the test creates.
    Actor* placed(int type) {
        for (auto& a : engine().getActorsOfType(Script::getActorType(type)))
            if (a && a->isAlive()) return a.get();
        return nullptr;
    }
};

TEST_F(IntroPauseTest, LevelIntroBlocksTheControlsFor15SecondsWhileItSinks) {
    set("block control", Value(0));
    Actor* intro = create(532, 395, 300);
    EXPECT_EQ(get("block control"), Value(1));
    s->step(10);
    // Ten steps move it 12 px at 120 px/s, so a step is 10 ms; the 1500 steps before control is
    // released are 15 s, and the 2000 before it goes are 20 s.
    EXPECT_NEAR(intro->getY(false), 312, 1e-6);  // 120 px/s
    EXPECT_NEAR(intro->realScaleX, 2.5, 1e-9);
    s->step(1489);
    EXPECT_EQ(get("block control"), Value(1));
    s->step();
    EXPECT_EQ(get("block control"), Value(0));
    s->step(499);
    EXPECT_TRUE(intro->isAlive());  // far below the view by now: always simulated
    s->step();
    EXPECT_FALSE(intro->isAlive());
}

TEST_F(IntroPauseTest, PauseOverlayResumesOrLeavesToTheMenu) {
    struct Row {
        std::vector<const char*> keys;
        bool leaves;
    } rows[] = {{{"action2"}, false}, {{"action1"}, true}, {{"action1", "action2"}, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.keys.size() == 2 ? "both" : r.keys[0]);
        enter(MISSION_1);
        Actor* overlay = pauseMission();
        ASSERT_TRUE(overlay);
        EXPECT_TRUE(engine().isPaused());
        EXPECT_EQ(number("Xsp"), 0);
        EXPECT_EQ(overlay->getX(), 275);
        EXPECT_EQ(overlay->getY(), 9150);
        s->step(20);
        EXPECT_TRUE(engine().isPaused());
        EXPECT_TRUE(overlay->isAlive());
        if (r.keys.size() == 2)
            release({r.keys[0], r.keys[1]});
        else
            release({r.keys[0]});
        EXPECT_FALSE(engine().isPaused());
        EXPECT_FALSE(overlay->isAlive());
        EXPECT_EQ(switchesTo(MENU), r.leaves ? 1 : 0);
        if (r.leaves) {
            expectFades(1, BLACK, 1, BLACK);
            settle();
            EXPECT_EQ(engine().scene->ID, MENU);
        }
    }
}

TEST_F(IntroPauseTest, ResumingWithEscapeRemovesTheOverlaySoALaterReleaseCannotQuit) {
    enter(MISSION_1);
    Actor* overlay = pauseMission();
    ASSERT_TRUE(overlay);
    release({"esc"});
    EXPECT_FALSE(engine().isPaused());
    EXPECT_FALSE(overlay->isAlive());
    // Neither action key may reach a pause handler now that the overlay is gone.
    release({"action1"});
    release({"action2"});
    EXPECT_EQ(switchesTo(MENU), 0);
    EXPECT_EQ(engine().scene->ID, MISSION_1);
    EXPECT_FALSE(engine().isPaused());
}

TEST_F(IntroPauseTest, NoOverlayStaysWhenTheGameCannotPauseDuringATransition) {
    enter(MISSION_1, 5);
    ASSERT_TRUE(engine().isTransitioning());
    Actor* overlay = pauseMission();
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(engine().isPaused());
    EXPECT_FALSE(overlay->isAlive());
}

TEST_F(IntroPauseTest, ContinueButtonFadesInAndGoesToTheMenuOnAction1) {
    enter(QUIET_SCENE);
    Actor* button = placed(1027);
    ASSERT_TRUE(button);
    s->step(60);
    EXPECT_NEAR(button->alpha, 0.75, 1e-6);
    // The key is held across one step and then released, as a real press would be.
    tessark::Input::simulateKeyPress("action1");
    s->step();
    tessark::Input::simulateKeyRelease("action1");
    EXPECT_EQ(switchesTo(MENU), 1);
    expectFades(1, BLACK, 1, BLACK);
    settle();
    EXPECT_EQ(engine().scene->ID, MENU);
}

}  // namespace
}  // namespace resultstest
