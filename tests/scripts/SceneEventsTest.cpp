// The warning, title, tutorial and options scene scripts on the generated content.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/behavior/ScriptClass.h"
#include "engine/graphics/transitions/FadeInTransition.h"
#include "engine/graphics/transitions/Transition.h"
#include "engine/input/Input.h"
#include "engine/models/Scene.h"
#include "runtime/ClassRegistry.h"
#include "scripts/MyScripts.h"
#include "scripts/ScriptClasses.h"
#include "support/Scenario.h"

namespace {

using testsupport::Scenario;
using tessark::graphics::transitions::FadeInTransition;
using tessark::graphics::transitions::FadeOutTransition;

// Root of the generated content; each test skips when the warning scene's data file is absent.
const std::string CONTENT = ONDRIC_BUILD_DIR;

class SceneEventsTest : public ::testing::Test {
protected:
    std::unique_ptr<Scenario> s;
    void SetUp() override {
        if (!std::filesystem::exists(CONTENT + "/assets/data/scene-28.xml")) GTEST_SKIP() << "content not generated";
        // Script classes are registered before the scenario is built, so the scenes' scripts can
        // be created.
        scripts::registerClasses();
        s = std::make_unique<Scenario>(CONTENT);
    }
    // Enters the scene at once and lets it settle into its first logic step.
    void enter(int sceneID) {
        // A switch during a running transition (the start-up fade-in too) is ignored.
        for (int i = 0; i < 200 && s->engine().isTransitioning(); ++i) s->step();
        // Traces are cleared only after any running transition has ended, so later checks see just
        // what the new scene does.
        s->clearTraces();
        ASSERT_TRUE(s->switchNow(sceneID));
        // Emptied so that switchesTo counts only switches made after entering.
        s->switches.clear();
    }
    int switchesTo(int id) const { return int(std::count(s->switches.begin(), s->switches.end(), id)); }
};

TEST_F(SceneEventsTest, WarningMovesOnToTheTitleAfterEightSeconds) {
    enter(28);
    // The timer fires between 790 and 810 steps after entering.
    s->step(790);
    EXPECT_FALSE(s->traced("Switching to scene 26"));
    s->step(20);
    EXPECT_TRUE(s->traced("Switching to scene 26"));
    // One-second fades to and from black.
    auto leave = std::dynamic_pointer_cast<FadeOutTransition>(s->engine().leave);
    auto enterT = std::dynamic_pointer_cast<FadeInTransition>(s->engine().enter);
    ASSERT_TRUE(leave && enterT);
    EXPECT_EQ(leave->duration, 1);
    EXPECT_EQ(enterT->duration, 1);
    // Only the colour bits are compared, so the fade is black whatever its alpha.
    EXPECT_EQ(leave->color & 0xFFFFFF, 0u);
    s->step(250);
    // After the fade ends, the title has been switched to exactly once.
    EXPECT_EQ(switchesTo(26), 1);
}

TEST_F(SceneEventsTest, WarningIgnoresAPressWhileItFadesInAndHeldButtonsNeverCount) {
    for (int i = 0; i < 200 && s->engine().isTransitioning(); ++i) s->step();
    // A 0.5 fade-in is used so that the press below lands while the scene is still fading in.
    s->engine().switchScene(28, nullptr, std::make_shared<FadeInTransition>(0.5));
    for (int i = 0; i < 20 && !(s->engine().scene && s->engine().scene->ID == 28); ++i) s->step();
    ASSERT_TRUE(s->engine().isTransitioning());
    s->clearTraces();
    // mouseDown stays set after the press flag is cleared, modelling a button held through the
    // fade.
    tessark::Input::mousePressed = tessark::Input::mouseDown = true;
    s->step();
    tessark::Input::mousePressed = false;
    EXPECT_FALSE(s->traced("Switching to scene 26"));
    // Still held after the fade: no new press, no switch.
    s->step(100);
    ASSERT_FALSE(s->engine().isTransitioning());
    EXPECT_FALSE(s->traced("Switching to scene 26"));
    tessark::Input::mouseDown = false;
    // Releasing and pressing again gives a fresh press, and that press switches.
    tessark::Input::mousePressed = true;
    s->step();
    EXPECT_TRUE(s->traced("Switching to scene 26"));
}

TEST_F(SceneEventsTest, WarningLeavesOnANewPressAndIgnoresTheTimerDuringTheFade) {
    enter(28);
    s->step(700);
    tessark::Input::mousePressed = true;  // the input module's flag for a press in this step
    s->step();
    tessark::Input::mousePressed = false;
    EXPECT_TRUE(s->traced("Switching to scene 26"));
    // The 8 s timer falls inside the 1 s fade-out: still one switch.
    s->step(300);
    // The timer also expired during the fade-out, yet only one switch and one trace line appear.
    EXPECT_EQ(switchesTo(26), 1);
    int switching = 0;
    for (const auto& line : s->traces()) switching += line == "Switching to scene 26";
    EXPECT_EQ(switching, 1);
}

TEST_F(SceneEventsTest, TitleLoadsTheSaveAndDrawsCreditsAndVersion) {
    enter(26);
    EXPECT_TRUE(s->traced("Loaded Save: mySave"));
    s->drawn.clear();
    s->engine().draw();
    bool credits = false, version = false;
    for (const auto& d : s->drawn) {
        // Both texts are on row 625: the credits at the left edge, the version at x 950.
        credits |= d.x == 5 && d.y == 625 && d.text.find("rights") != std::string::npos;
        version |= d.x == 950 && d.y == 625 && d.text == "Ver. 1.0";
    }
    EXPECT_TRUE(credits);
    EXPECT_TRUE(version);
}

TEST_F(SceneEventsTest, TutorialMarksTheNoticeSeenAndOptionsDoNothing) {
    s->engine().setGameAttribute("notified", runtime::Value(false));
    enter(27);
    // Entering the tutorial sets the notified game attribute to true.
    EXPECT_TRUE(s->engine().getGameAttribute("notified").asBool());
    // Recorded so the options scene can be shown to add no update listeners.
    int listeners = s->engine().whenUpdatedListeners.length();
    enter(30);
    EXPECT_LE(s->engine().whenUpdatedListeners.length(), listeners);
    EXPECT_TRUE(s->engine().getGameAttribute("notified").asBool());
}

TEST(MyScriptsTest, HoldsTheTwoFieldsByName) {
    scripts::registerClasses();
    const runtime::ClassInfo* info = runtime::ClassRegistry::global().findClass("scripts.MyScripts");
    ASSERT_NE(info, nullptr);
    // Reflection lists exactly two fields, a then s, and a new holder starts with both null.
    ASSERT_EQ(info->fields().size(), 2u);
    EXPECT_EQ(info->fields()[0].name, "a");
    EXPECT_EQ(info->fields()[1].name, "s");
    auto holder = std::make_shared<scripts::MyScripts>();
    EXPECT_EQ(holder->a, nullptr);
    EXPECT_EQ(holder->s, nullptr);
}

}  // namespace
