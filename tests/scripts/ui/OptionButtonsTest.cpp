// The option switches, quit, the screen filter, the scene buttons, the notice and the links.
#include "MenuFixture.h"
#include "engine/behavior/Behavior.h"
#include "engine/behavior/BehaviorManager.h"
#include "engine/graphics/transitions/CrossfadeTransition.h"
#include "engine/graphics/transitions/FadeInTransition.h"
#include "engine/graphics/transitions/FadeOutTransition.h"

namespace menutest {
namespace {

// Exercises the options scene and the menu's other buttons through the fixture's pointer and
// mouse-button edges. Each test enters a scene, points at a button by type, then presses, releases
// or clicks it and checks the effect. The effects checked are game attributes flipped or cycled,
// scene switches and their transitions, shader counts after timed delays, recorded exit codes, and
// addresses caught by the browser hook. Several tests also pin down whether the press or the
// release over a button is what acts.
TEST_F(MenuTest, OptionButtonsRiseFromNothingToTheirHoverAlpha) {
    enter(OPTIONS);
    Actor* music = the(577);
    Actor* filter = the(1056);
    ASSERT_TRUE(music && filter);
    // The hover fade of 0.1 s, asked for anew every step, takes the button from
    // nothing towards 0.7 by a tenth of what is left per step.
    EXPECT_LT(music->alpha, 0.2);
    step(3);
    EXPECT_GT(music->alpha, 0);
    // Three steps in, the ratio is taken against 0.7, the idle target; after pointing at the
    // button it is taken against 1.
    EXPECT_NEAR(dimmingRatio(music, 0.7), 0.9, 1e-6);
    EXPECT_NEAR(filter->alpha, 1, 1e-9) << "the filter button has no fades";
    pointAt(music);
    step();
    EXPECT_NEAR(dimmingRatio(music, 1), 0.9, 1e-6);
}

TEST_F(MenuTest, MusicClickFlipsTheOptionAndReloadsWithACrossfade) {
    struct Row {
        Value before, after;
        const char* shows;
    } rows[] = {{Value(1), Value(0), "off"}, {Value(0), Value(1), "on"}, {Value(), Value(1), "on"},
                {Value(0.5), Value(1), "on"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.before.textOrNull());
        // Only a music value of 1 turns it off; 0, unset and 0.5 all become 1.
        setAttr("music", r.before);
        enter(OPTIONS);
        click(the(577));
        EXPECT_EQ(attr("music"), r.after);
        EXPECT_EQ(traceCount("Switching to scene 30"), 1);
        auto fade = std::dynamic_pointer_cast<tessark::graphics::transitions::CrossfadeTransition>(engine().enter);
        ASSERT_TRUE(fade);
        EXPECT_EQ(fade->duration, 1);
        step(3);
        // The reload makes a new button; the() picks the latest creation of the type, so the
        // button is fetched again.
        ASSERT_TRUE(the(577));
        EXPECT_EQ(the(577)->getAnimation(), r.shows);
    }
}

TEST_F(MenuTest, MusicClickDuringATransitionChangesNothing) {
    setAttr("music", Value(1));
    enter(OPTIONS);
    click(the(577));
    ASSERT_EQ(attr("music"), Value(0));
    step(3);
    ASSERT_TRUE(engine().isTransitioning()) << "the crossfade runs for a second";
    s->clearTraces();
    // The crossfade is still running, so this click must neither flip music nor ask for another
    // switch.
    click(the(577));
    EXPECT_EQ(attr("music"), Value(0));
    EXPECT_EQ(traceCount("Switching to scene 30"), 0);
}

TEST_F(MenuTest, SoundClickOnlyFlipsTheOption) {
    struct Row {
        Value before, after;
    } rows[] = {{Value(1), Value(0)}, {Value(0), Value(1)}, {Value(), Value(1)}};
    for (const Row& r : rows) {
        setAttr("sound", r.before);
        enter(OPTIONS);
        Actor* sound = the(575);
        // The click is the release over the button: a press alone does nothing.
        pointAt(sound);
        press();
        EXPECT_EQ(attr("sound"), r.before);
        release();
        EXPECT_EQ(attr("sound"), r.after);
        EXPECT_TRUE(s->switches.empty());
        step();
        EXPECT_EQ(sound->getAnimation(), r.after == Value(1) ? "on" : "off");
    }
}

TEST_F(MenuTest, FullScreenSwitchesOncePerClick) {
    enter(OPTIONS);
    bool before = engine().isFullScreen;
    pointAt(the(573));
    press();
    step(5);  // held down: nothing yet
    EXPECT_EQ(engine().isFullScreen, before);
    // Fullscreen toggles on the release, not the press, and holding the button for five steps in
    // between does nothing.
    release();
    EXPECT_NE(engine().isFullScreen, before);
    step(5);
    EXPECT_NE(engine().isFullScreen, before);
    click(the(573));
    EXPECT_EQ(engine().isFullScreen, before);
}

TEST_F(MenuTest, FilterCyclesAndTheEffectFollows200MillisecondsLater) {
    struct Row {
        Value before, after;
        std::size_t shaders;
    } rows[] = {{Value(0), Value(1), 1}, {Value(1), Value(2), 1}, {Value(2), Value(0), 0}, {Value(), Value(0), 0},
                {Value(9), Value(0), 0}};
    // Values run 0, 1, 2 and back to 0; unset or out-of-range values such as 9 go to 0, and only 1
    // and 2 leave a shader.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.before.textOrNull());
        setAttr("filter", r.before);
        enter(OPTIONS);
        engine().clearShaders();
        Actor* button = the(1056);
        click(button);
        EXPECT_EQ(attr("filter"), r.after);
        EXPECT_EQ(button->getAnimation(), r.after.textOrNull());
        // 200 ms is 20 steps of 10 ms, so after the click the shader is still absent 8 steps on
        // and present 11 steps further.
        step(8);
        EXPECT_TRUE(engine().shaders.empty());
        step(11);
        EXPECT_EQ(engine().shaders.size(), r.shaders);
    }
}

TEST_F(MenuTest, TwoQuickFilterClicksLeaveOneEffect) {
    setAttr("filter", Value(0));
    enter(OPTIONS);
    Actor* button = the(1056);
    click(button);
    step(3);
    click(button);
    ASSERT_EQ(attr("filter"), Value(2));
    step(30);
    // The first click's delayed effect and the second's do not stack: one shader remains after
    // both have landed.
    EXPECT_EQ(engine().shaders.size(), 1u);
    // From 2 back to none: cleared 100 ms after the click.
    click(button);
    step(10);
    EXPECT_TRUE(engine().shaders.empty());
}

TEST_F(MenuTest, QuitSavesTheGameThenEndsOnThePress) {
    setAttr("music", Value(1));
    enter(MENU);
    setAttr("music", Value(0));  // changed after the menu saved
    Actor* quit = the(571);
    // Pressed elsewhere, released over it: nothing.
    press();
    pointAt(quit);
    release();
    EXPECT_TRUE(exits.empty());
    press();
    // Quit acts on the press itself and saves first: the saved music is the 0 set after entering,
    // which the load below restores over the 1.
    ASSERT_EQ(exits, std::vector<int>{0});
    EXPECT_TRUE(s->traced("Saved Game: mySave"));
    setAttr("music", Value(1));
    engine().behaviors->find("SceneEvents_23")->script->loadGame("mySave", nullptr);
    EXPECT_EQ(attr("music"), Value(0));
}

TEST_F(MenuTest, SceneButtonsLeaveOnThePressThroughBlack) {
    struct Row {
        int type, scene;
    } rows[] = {{1058, 30}, {1022, 27}};
    for (const Row& r : rows) {
        enter(MENU);
        pointAt(the(r.type));
        step();
        release();
        EXPECT_EQ(traceCount("Switching to scene " + std::to_string(r.scene)), 0) << "a release alone";
        press();
        EXPECT_EQ(traceCount("Switching to scene " + std::to_string(r.scene)), 1);
        auto leave = std::dynamic_pointer_cast<tessark::graphics::transitions::FadeOutTransition>(engine().leave);
        ASSERT_TRUE(leave);
        EXPECT_EQ(leave->duration, 1);
        EXPECT_EQ(leave->color & 0xFFFFFF, 0u);
        release();
        pointAway();
    }
}

TEST_F(MenuTest, TheNoticeShowsUntilTheTutorialWasStarted) {
    setAttr("notified", Value(false));
    enter(MENU);
    Actor* notice = the(1062);
    ASSERT_TRUE(notice);
    pointAt(notice);
    press();
    EXPECT_FALSE(the(1062)) << "a press puts it away";
    // Re-entering the menu goes through the warning scene and creates the notice again while
    // notified stays false.
    enter(MENU);
    EXPECT_TRUE(the(1062)) << "back on the next visit";
    setAttr("notified", Value(true));
    enter(MENU);
    EXPECT_FALSE(the(1062));
}

TEST_F(MenuTest, LinksOpenTheirContentAddressOnTheReleaseOverThem) {
    enter(MENU);
    for (int type : {638, 640, 642, 644, 1025}) {
        SCOPED_TRACE(type);
        Actor* link = the(type);
        opened.clear();
        // Pressed on it, released elsewhere: nothing.
        pointAt(link);
        press();
        pointAway();
        release();
        EXPECT_TRUE(opened.empty());
        // Pressed elsewhere, released on it; held on it after: one page.
        press();
        pointAt(link);
        release();
        press();
        step(5);
        // The release over the link opens one page; holding the next press for five steps opens
        // none, and its release opens the second.
        ASSERT_EQ(opened.size(), 1u);
        // rfind from position 0 can only match at the start, so this checks the prefix.
        EXPECT_EQ(opened[0].rfind("https://", 0), 0u) << opened[0];
        release();
        EXPECT_EQ(opened.size(), 2u);
        pointAway();
    }
}

}  // namespace
}  // namespace menutest
