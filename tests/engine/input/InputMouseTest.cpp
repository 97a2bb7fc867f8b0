/*
 * Tests how pumped SDL mouse events and direct onSwipe calls change Input's mouse, wheel, swipe
 * and sensor fields. Events set the button and wheel fields at once, while Input::update() maps
 * the position, clears one-step values and turns a pending swipe direction into a flag. Swipes
 * come either from onSwipe or from the gesture handling of left-button drags.
 */
#include "InputFixture.h"

using tessark::Engine;
using tessark::Input;

TEST_F(InputTest, MouseStartsUpSoHoverWorksBeforeTheFirstClick) {
    EXPECT_TRUE(Input::mouseUp);
    EXPECT_FALSE(Input::mouseDown);
}

TEST_F(InputTest, MousePositionMapsThroughRootOffsetAndScaleAtTheStep) {
    Engine::screenOffsetX = 100;
    Engine::screenOffsetY = 20;
    Engine::screenScaleX = 2;
    Engine::screenScaleY = 0.5;
    motion(300, 40);
    EXPECT_EQ(Input::mouseX, 0);  // unchanged until the step ends
    // At update, x = (300 - 100) / 2 = 100 and y = (40 - 20) / 0.5 = 40.
    Input::update();
    EXPECT_DOUBLE_EQ(Input::mouseX, 100);
    EXPECT_DOUBLE_EQ(Input::mouseY, 40);
}

TEST_F(InputTest, ButtonsFollowTheirEvents) {
    struct Case {
        Uint8 button;
        bool* down;
        bool* up;
        bool* pressed;
        bool* released;
    } cases[] = {
        {SDL_BUTTON_LEFT, &Input::mouseDown, &Input::mouseUp, &Input::mousePressed, &Input::mouseReleased},
        {SDL_BUTTON_RIGHT, &Input::rightMouseDown, &Input::rightMouseUp, &Input::rightMousePressed,
         &Input::rightMouseReleased},
        {SDL_BUTTON_MIDDLE, &Input::middleMouseDown, &Input::middleMouseUp, &Input::middleMousePressed,
         &Input::middleMouseReleased},
    };
    // Each button has its own four flags: a down sets down and pressed, and update clears only
    // pressed.
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.button));
        button(c.button, true);
        EXPECT_TRUE(*c.down);
        EXPECT_FALSE(*c.up);
        EXPECT_TRUE(*c.pressed);
        Input::update();
        EXPECT_FALSE(*c.pressed);
        EXPECT_TRUE(*c.down);  // held through the step

        button(c.button, true);  // a second down changes nothing
        EXPECT_FALSE(*c.pressed);

        // Up, down, up within one step leaves both edges set and the button up.
        button(c.button, false);
        button(c.button, true);
        button(c.button, false);
        EXPECT_TRUE(*c.pressed);
        EXPECT_TRUE(*c.released);
        EXPECT_FALSE(*c.down);
        EXPECT_TRUE(*c.up);
        Input::update();
        EXPECT_FALSE(*c.released);
    }
}

TEST_F(InputTest, WheelFlagStaysWhileDeltaLastsOneStep) {
    wheel(-3);
    EXPECT_TRUE(Input::mouseWheel);
    EXPECT_EQ(Input::mouseWheelDelta, -3);
    // After update the wheel flag stays set while the delta is cleared to 0.
    Input::update();
    EXPECT_TRUE(Input::mouseWheel);
    EXPECT_EQ(Input::mouseWheelDelta, 0);
}

TEST_F(InputTest, SwipeDirections) {
    struct Case {
        double x, y;
        int direction;
        bool* flag;
    } cases[] = {{-5, 5, 3, &Input::swipedDown}, {5, -3, 1, &Input::swipedRight}, {0, 0, 2, &Input::swipedUp},
                 {-9, 2, 0, &Input::swipedLeft}, {1, -9, 2, &Input::swipedUp}};
    for (const Case& c : cases) {
        calls.clear();
        Input::onSwipe(c.x, c.y);
        EXPECT_EQ(Input::swipeDirection, c.direction) << c.x << "," << c.y;
        // The next update turns swipeDirection into its flag, fires the swiped hook and resets the
        // direction to -1; the update after that clears the flag.
        Input::update();
        EXPECT_TRUE(*c.flag);
        EXPECT_EQ(Input::swipeDirection, -1);
        EXPECT_EQ(calls, std::vector<std::string>{"swiped"});
        Input::update();
        EXPECT_FALSE(*c.flag);
    }
}

TEST_F(InputTest, MouseDragBecomesASwipe) {
    // The gesture agent follows the mouse: a long, quick drag is a swipe, a short one is not.
    button(SDL_BUTTON_LEFT, true, 500, 300, 1000);
    button(SDL_BUTTON_LEFT, false, 380, 310, 1200);
    Input::update();
    EXPECT_TRUE(Input::swipedLeft);

    button(SDL_BUTTON_LEFT, true, 500, 300, 2000);
    button(SDL_BUTTON_LEFT, false, 505, 310, 2100);
    Input::update();
    EXPECT_FALSE(Input::swipedLeft || Input::swipedRight || Input::swipedUp || Input::swipedDown);

    button(SDL_BUTTON_LEFT, true, 500, 300, 3000);
    button(SDL_BUTTON_LEFT, false, 500, 500, 5000);  // too slow
    Input::update();
    EXPECT_FALSE(Input::swipedDown);
}

TEST_F(InputTest, SwipeWithoutTheEngineListListStillSetsTheFlag) {
    Input::hooks.swiped = nullptr;  // between scene clean-up and load
    Input::onSwipe(0, 10);
    Input::update();
    EXPECT_TRUE(Input::swipedDown);
}

TEST_F(InputTest, NoTouchWithoutATouchScreenAndNoReadingWithoutASensor) {
    EXPECT_FALSE(Input::multiTouchEnabled);
    EXPECT_EQ(Input::multiTouchPoints, nullptr);
    // With no sensor, update leaves accelX at 0.
    Input::update();
    EXPECT_EQ(Input::accelX, 0);
}
