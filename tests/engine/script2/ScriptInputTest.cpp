// Keys, controls and the mouse as a script polls them in its update listener.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/behavior/SceneScript.h"
#include "engine/core/CoreFixture.h"
#include "engine/models/Region.h"
#include "platform/EventPump.h"
#include "platform/Stage.h"
#include "support/SdlInput.h"

namespace {

using tessark::Engine;
using tessark::Input;
using tessark::behavior::SceneScript;
using tessark::behavior::Script;
using testsupport::sdl::key;
using testsupport::sdl::motion;

void button(bool down, int x, int y) { testsupport::sdl::button(SDL_BUTTON_LEFT, down, x, y); }

// What a script's update listener saw in one logic step.
struct Seen {
    bool down, pressed, released;
    bool operator==(const Seen&) const = default;
};

// A live engine whose input arrives as SDL events through the stage, like the game's.
class ScriptInputTest : public coretest::CoreTest {
protected:
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1024, 640);
    std::shared_ptr<SceneScript> script;
    std::vector<Seen> keys, mouse;
    std::string control = "action1";

    void SetUp() override {
        CoreTest::SetUp();
        Engine::stage = stage.get();
        platform::setInputStage(stage.get());
        start();
        giveScene();
        engine->enter = nullptr;
        engine->acc = Engine::STEP_SIZE;  // each 10 ms frame runs exactly one step
        Input::define("action1", {32});
        Input::define("left", {37, 65});
        script = std::make_shared<SceneScript>(engine.get());
        script->addWhenUpdatedListener(nullptr, [this](double, auto&) {
            keys.push_back({Script::isKeyDown(control), Script::isKeyPressed(control), Script::isKeyReleased(control)});
            mouse.push_back({Script::isMouseDown(), Script::isMousePressed(), Script::isMouseReleased()});
        });
    }
    void TearDown() override {
        CoreTest::TearDown();
        platform::resetEventPump();
    }

    void step() { frame(Engine::STEP_SIZE); }
    // Scrolls the view by moving the camera in a large scene; the engine clamps it each step.
    void scrollView(double right, double down) {
        Engine::sceneWidth = Engine::sceneHeight = 4000;
        ASSERT_TRUE(engine->camera);
        engine->camera->realX = Engine::screenWidthHalf + right;
        engine->camera->realY = Engine::screenHeightHalf + down;
        step();
        ASSERT_EQ(Engine::cameraX, -right);
        ASSERT_EQ(Engine::cameraY, -down);
    }
};

TEST_F(ScriptInputTest, PressedAndReleasedLastOneStepDownLastsWhileHeld) {
    step();
    key(SDLK_SPACE, true);
    step();
    step();
    key(SDLK_SPACE, false);
    step();
    step();
    const std::vector<Seen> want = {
        {false, false, false}, {true, true, false}, {true, false, false}, {false, false, true}, {false, false, false},
    };
    EXPECT_EQ(keys, want);
}

TEST_F(ScriptInputTest, APressAndReleaseBetweenTwoStepsShowsBothEdgesOnce) {
    key(SDLK_SPACE, true);
    key(SDLK_SPACE, false);
    step();
    step();
    const std::vector<Seen> want = {{false, true, true}, {false, false, false}};
    EXPECT_EQ(keys, want);
}

TEST_F(ScriptInputTest, AnyKeyOfAControlCountsAndUnknownControlsAreNeverDown) {
    control = "left";
    key(SDLK_a, true);
    step();
    EXPECT_EQ(keys.back(), (Seen{true, true, false}));
    for (const char* name : {"no such control", ""}) {
        EXPECT_FALSE(Script::isKeyDown(name));
        EXPECT_FALSE(Script::isKeyPressed(name));
        EXPECT_FALSE(Script::isKeyReleased(name));
    }
}

TEST_F(ScriptInputTest, ShiftAndCtrlAreTheEnginesInternalControls) {
    EXPECT_FALSE(Script::isShiftDown());
    key(SDLK_LSHIFT, true);
    EXPECT_TRUE(Script::isShiftDown());
    EXPECT_FALSE(Script::isCtrlDown());
    key(SDLK_RCTRL, true);
    EXPECT_TRUE(Script::isCtrlDown());
    key(SDLK_LSHIFT, false);
    EXPECT_FALSE(Script::isShiftDown());
}

TEST_F(ScriptInputTest, SimulatedPressesReachTheKeyStateAndItsListeners) {
    std::vector<std::pair<bool, bool>> heard;
    script->addKeyStateListener("action1", [&](bool pressed, bool released, auto&) { heard.emplace_back(pressed, released); });
    Script::simulateKeyPress("action1");
    step();
    step();
    Script::simulateKeyRelease("action1");
    step();
    const std::vector<Seen> want = {{true, true, false}, {true, false, false}, {false, false, true}};
    EXPECT_EQ(keys, want);
    // Once at the call, and once more from the step that sees the edge.
    const std::vector<std::pair<bool, bool>> heardWant = {{true, false}, {true, false}, {false, true}, {false, true}};
    EXPECT_EQ(heard, heardWant);
}

TEST_F(ScriptInputTest, MouseButtonEdgesLastOneStep) {
    button(true, 10, 10);
    step();
    step();
    button(false, 10, 10);
    step();
    step();
    const std::vector<Seen> want = {
        {true, true, false}, {true, false, false}, {false, false, true}, {false, false, false},
    };
    EXPECT_EQ(mouse, want);
}

TEST_F(ScriptInputTest, PositionsInScreenAndScenePixelsWithTheViewScrolled) {
    EXPECT_EQ(Script::getMousePressedX(), 0);  // before the first press
    scrollView(300, 50);
    // The position is taken at the end of each step; the press comes in a later one.
    motion(100, 60);
    step();
    button(true, 100, 60);
    step();
    EXPECT_EQ(Script::getMouseX(), 100);
    EXPECT_EQ(Script::getMouseY(), 60);
    EXPECT_EQ(Script::getMouseWorldX(), 400);
    EXPECT_EQ(Script::getMouseWorldY(), 110);
    EXPECT_EQ(Script::getMousePressedX(), 100);  // screen position, no camera offset
    EXPECT_EQ(Script::getMousePressedY(), 60);

    motion(250, 70);
    step();
    button(false, 250, 70);
    step();
    EXPECT_EQ(Script::getMouseReleasedX(), 250);
    EXPECT_EQ(Script::getMouseReleasedY(), 70);
    EXPECT_EQ(Script::getMousePressedX(), 100);  // kept until the next press

    // Scaled display: positions come back in game pixels, not truncated.
    Engine::SCALE = 2;
    motion(301, 41);
    step();
    EXPECT_DOUBLE_EQ(Script::getMouseX(), 150.5);
    EXPECT_DOUBLE_EQ(Script::getMouseWorldX(), 450.5);  // the camera offset is in display pixels too
}

TEST_F(ScriptInputTest, AnActorUnderTheMouseInSceneCoordinates) {
    tessark::models::Region* r = script->createBoxRegion(350, 100, 100, 40);
    ASSERT_NE(r, nullptr);
    scrollView(300, 50);
    struct Case {
        int screenX, screenY;
        bool over;
    } cases[] = {
        {100, 60, true},   // scene (400, 110)
        {50, 50, true},    // the left and top edges belong to the box
        {150, 60, false},  // the right edge does not
        {49, 60, false},
        {100, 90, false},
    };
    for (const Case& c : cases) {
        motion(c.screenX, c.screenY);
        step();
        double wx = Script::getMouseWorldX(), wy = Script::getMouseWorldY();
        bool inside = wx >= 350 && wx < 450 && wy >= 100 && wy < 140;
        EXPECT_EQ(inside, c.over) << c.screenX << "," << c.screenY;
        EXPECT_EQ(r->isMouseOver(), c.over) << c.screenX << "," << c.screenY;
    }
}

TEST(ScriptText, CharFromCharCodeSkipsControlCharacters) {
    struct Case {
        int code;
        std::string text;
    } cases[] = {
        {65, "A"}, {32, " "}, {126, "~"}, {10, ""}, {31, ""}, {0, ""}, {-5, ""}, {127, ""}, {159, ""},
        {160, "\xC2\xA0"}, {0x20AC, "\xE2\x82\xAC"}, {0x110000, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Script::charFromCharCode(c.code), c.text) << c.code;
}

}  // namespace
