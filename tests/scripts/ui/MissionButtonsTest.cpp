// The menu's mission-select buttons: lock state, hover, scores and the start of a mission.
#include "MenuFixture.h"
#include "platform/EventPump.h"
#include "support/SdlInput.h"
#include "engine/graphics/G.h"
#include "engine/graphics/transitions/FadeInTransition.h"
#include "engine/graphics/transitions/FadeOutTransition.h"

namespace menutest {
namespace {

using tessark::graphics::transitions::FadeInTransition;
using tessark::graphics::transitions::FadeOutTransition;

TEST_F(MenuTest, AMissionStartsOnAPressOnlyWhenUnlockedExceptTheFirst) {
    struct Case {
        int type;
        const char* flag;
        Value value;
        int scene;  // started by a press; 0: none
        const char* shows;
    } cases[] = {
        {965, "M1unlock", Value(true), 24, "idle"},  {965, "M1unlock", Value(false), 24, "lock"},
        {965, "M1unlock", Value(), 24, "lock"},      {967, "M2unlock", Value(true), 8, "idle"},
        {967, "M2unlock", Value(false), 0, "lock"},  {967, "M2unlock", Value(), 0, "lock"},
        {967, "M2unlock", Value(7), 0, "lock"},      {967, "M2unlock", Value(1), 8, "idle"},
        {969, "M3unlock", Value(true), 22, "idle"},  {969, "M3unlock", Value(false), 0, "lock"},
        {971, "M4unlock", Value(true), 21, "idle"},  {971, "M4unlock", Value(false), 0, "lock"},
        {973, "M5unlock", Value(true), 25, "idle"},  {973, "M5unlock", Value(false), 0, "lock"},
        {975, "M6unlock", Value(true), 29, "idle"},  {975, "M6unlock", Value(false), 0, "lock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.value.textOrNull());
        setAttr(c.flag, c.value);
        enter(MENU);
        Actor* button = the(c.type);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->getAnimation(), c.shows);
        step(5);
        EXPECT_EQ(button->getAnimation(), c.shows) << "a missing or odd flag keeps the look";
        pointAt(button);
        press();
        release();
        pointAway();
        if (!c.scene) {
            EXPECT_FALSE(engine().isTransitioning());
            continue;
        }
        EXPECT_EQ(traceCount("Switching to scene " + std::to_string(c.scene)), 1);
        auto leave = std::dynamic_pointer_cast<FadeOutTransition>(engine().leave);
        auto enterT = std::dynamic_pointer_cast<FadeInTransition>(engine().enter);
        ASSERT_TRUE(leave && enterT);
        EXPECT_EQ(leave->duration, 2);
        EXPECT_EQ(leave->color & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_EQ(enterT->duration, 1);
        EXPECT_EQ(enterT->color & 0xFFFFFF, 0u);
    }
}

// On a touch screen SDL reports a tap as the finger plus the mouse events it makes of it; the
// step that follows sees the press where the finger landed, with no hover before it.
TEST_F(MenuTest, ATapOnAMissionButtonStartsTheMissionAsAClickDoes) {
    setAttr("M1unlock", Value(true));
    enter(MENU);
    Actor* button = the(965);
    ASSERT_TRUE(button);
    Input::enable();
    platform::setInputStage(&stage);
    step(5);
    auto [x, y] = std::pair{int(button->getXCenter()), int(button->getYCenter())};
    testsupport::sdl::firstFinger(SDL_FINGERDOWN, x, y, stage.stageWidth, stage.stageHeight);
    step();
    testsupport::sdl::firstFinger(SDL_FINGERUP, x, y, stage.stageWidth, stage.stageHeight);
    step();
    platform::resetEventPump();
    EXPECT_EQ(traceCount("Switching to scene 24"), 1);
}

TEST_F(MenuTest, AMissionButtonBrightensOncePerEntryAndDimsAway) {
    setAttr("M2unlock", Value(true));
    enter(MENU);
    Actor* button = the(967);
    // Away from the pointer a 0.2 s dimming is asked for anew every step, so each
    // step covers a twentieth of what is left.
    step(20);
    EXPECT_EQ(button->getAnimation(), "idle");
    EXPECT_NEAR(dimmingRatio(button, 0.7), 0.95, 1e-6);

    // Held down while moving on: no press, no start.
    Input::mouseDown = true;
    Input::mouseUp = false;
    pointAt(button);
    step(10);
    EXPECT_GT(button->alpha, 0.7);
    EXPECT_LT(button->alpha, 1.0);
    EXPECT_EQ(button->getAnimation(), "active");
    EXPECT_EQ(button->getValue("ActorEvents_967", "grown"), Value(true));
    step(11);
    EXPECT_NEAR(button->alpha, 1.0, 1e-9) << "one fade of 0.2 s, not restarted while over";
    EXPECT_EQ(traceCount("Switching to scene 8"), 0);
    Input::mouseDown = false;
    Input::mouseUp = true;

    pointAway();
    step();
    EXPECT_EQ(button->getAnimation(), "idle");
    EXPECT_EQ(button->getValue("ActorEvents_967", "grown"), Value(false));
    EXPECT_NEAR(dimmingRatio(button, 0.7), 0.95, 1e-6);

    // A flag set while the menu runs shows on the next step.
    setAttr("M3unlock", Value(false));
    step();
    EXPECT_EQ(the(969)->getAnimation(), "lock");
    setAttr("M3unlock", Value(true));
    step();
    EXPECT_EQ(the(969)->getAnimation(), "idle");
}

TEST_F(MenuTest, AMissionButtonPrintsBestAndLastScore) {
    setAttr("M1best", Value(1234));
    setAttr("M1last", Value(56.25));
    setAttr("M2best", Value());
    setAttr("M2last", Value(1e12));
    enter(MENU);
    s->drawn.clear();
    engine().draw();
    auto printed = [&](const std::string& text, double y) {
        return std::count_if(s->drawn.begin(), s->drawn.end(),
                             [&](const auto& d) { return d.text == text && d.x == 98 && d.y == y; });
    };
    EXPECT_EQ(printed("1234", 10), 1);
    EXPECT_EQ(printed("56.25", 22), 1);
    EXPECT_EQ(printed("null", 10), 1);
    EXPECT_EQ(printed("1e+012", 22), 1);
    ASSERT_TRUE(engine().g->font);
}

// The main road: menu, options and back, then a mission.
TEST_F(MenuTest, TheMenuLeadsToTheOptionsAndToTheFirstMission) {
    enter(MENU);
    step(30);
    pointAt(the(1058));
    press();
    release();
    step(250);
    ASSERT_EQ(engine().scene->ID, OPTIONS);
    enter(MENU);
    pointAt(the(965));
    press();
    release();
    step(320);
    ASSERT_EQ(engine().scene->ID, 24);
    EXPECT_TRUE(the(2)) << "the ship of mission 1";
}

}  // namespace
}  // namespace menutest
