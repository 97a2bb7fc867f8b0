// Touch and the accelerometer on a machine that has them: SDL finger events pushed through
// SDL's queue and the pump reach the touch lists and the touch map; a reader stands in for
// the sensor.
#include <algorithm>

#include "InputFixture.h"
#include "platform/Capabilities.h"

using tessark::Input;

namespace {

class TouchTest : public InputTest {
protected:
    void SetUp() override {
        platform::Capabilities::pinTouchSupport(true);
        InputTest::SetUp();
        // What each list hears, with the map as the listener sees it.
        auto hear = [this](const char* what) {
            return [this, what](const platform::TouchEvent& e) {
                calls.push_back(std::string(what) + " " + std::to_string(e.touchPointID) + " " +
                                std::to_string(int(e.stageX)) + "," + std::to_string(int(e.stageY)) + " mapped " +
                                std::to_string(Input::multiTouchPoints->count(std::to_string(e.touchPointID))));
            };
        };
        Input::hooks.multiTouchStart = hear("start");
        Input::hooks.multiTouchDrag = hear("drag");
        Input::hooks.multiTouchEnd = hear("end");
    }
    void TearDown() override {
        InputTest::TearDown();
        platform::Capabilities::resetStatics();
    }
    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e = testsupport::sdl::fingerEvent(type, id, x, y);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    static void pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) platform::handleInputEvent(e);
    }
    static void SetUpTestSuite() { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
};

const platform::TouchEvent& point(int id) { return Input::multiTouchPoints->at(std::to_string(id)); }

}  // namespace

TEST_F(TouchTest, FingersReachTheListsAndTheMapWithTheirIdsAndPositions) {
    ASSERT_TRUE(Input::multiTouchEnabled);
    ASSERT_NE(Input::multiTouchPoints, nullptr);
    finger(SDL_FINGERDOWN, 500, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 501, 0.125f, 0.75f);
    pump();
    EXPECT_EQ(Input::numTouches, 2);
    ASSERT_EQ(Input::multiTouchPoints->size(), 2u);
    EXPECT_EQ(point(0).stageX, 512);
    EXPECT_EQ(point(1).stageY, 480);

    finger(SDL_FINGERMOTION, 501, 0.25f, 0.5f);
    pump();
    EXPECT_EQ(point(1).stageX, 256);  // the map keeps the latest event of the point
    EXPECT_EQ(point(1).stageY, 320);

    finger(SDL_FINGERUP, 500, 0.5f, 0.5f);
    pump();
    EXPECT_EQ(Input::numTouches, 1);
    EXPECT_EQ(Input::multiTouchPoints->count("0"), 0u);
    finger(SDL_FINGERUP, 501, 0.25f, 0.5f);
    pump();
    EXPECT_EQ(Input::numTouches, 0);
    EXPECT_TRUE(Input::multiTouchPoints->empty());

    // The lists hear each event before the map changes: a new point is not yet in it, an ending one still is.
    EXPECT_EQ(calls, (std::vector<std::string>{"start 0 512,160 mapped 0", "start 1 128,480 mapped 0",
                                               "drag 1 256,320 mapped 1", "end 0 512,320 mapped 1",
                                               "end 1 256,320 mapped 1"}));
}

TEST_F(TouchTest, AFingerDragIsASwipe) {
    finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f);
    finger(SDL_FINGERUP, 9, 0.5f, 0.125f);  // 240 pixels up, at once
    pump();
    Input::update();
    EXPECT_TRUE(Input::swipedUp);
    EXPECT_EQ(calls.back(), "swiped");
}

TEST_F(TouchTest, TheStepTakesTheAccelerometersReading) {
    Input::update();
    EXPECT_EQ(Input::accelZ, 0);  // no sensor here: the values stay at 0
    platform::Acceleration reading{0.1, -0.2, 0.98};
    platform::setAccelerometerReader([&](platform::Acceleration& out) {
        out = reading;
        return true;
    });
    Input::update();
    EXPECT_EQ(Input::accelX, 0.1);
    EXPECT_EQ(Input::accelY, -0.2);
    EXPECT_EQ(Input::accelZ, 0.98);
    reading.x = 0.5;
    EXPECT_EQ(Input::accelX, 0.1);  // read at the step only
    Input::update();
    EXPECT_EQ(Input::accelX, 0.5);
}

// A tap as SDL reports it, the finger's mouse events first: the step sees one press and one
// release at the finger, and the touch lists hear the finger once.
TEST_F(TouchTest, ATapIsOneClickWhereTheFingerLands) {
    int downs = 0, ups = 0;
    auto countDown = platform::makeListener([&](platform::Event&) { ++downs; });
    auto countUp = platform::makeListener([&](platform::Event&) { ++ups; });
    stage->addEventListener("mouseDown", countDown);
    stage->addEventListener("mouseUp", countUp);

    testsupport::sdl::firstFinger(SDL_FINGERDOWN, 300, 200, 1024, 640);
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(Input::mousePressed);
    EXPECT_TRUE(Input::mouseDown);
    // A finger has not hovered there before: the pointer is at the finger for the step at once.
    EXPECT_EQ(Input::mouseX, 300);
    EXPECT_EQ(Input::mouseY, 200);
    EXPECT_EQ(Input::numTouches, 1);
    Input::update();

    testsupport::sdl::firstFinger(SDL_FINGERUP, 300, 200, 1024, 640);
    EXPECT_EQ(ups, 1);
    EXPECT_TRUE(Input::mouseReleased);
    EXPECT_FALSE(Input::mouseDown);
    EXPECT_EQ(Input::numTouches, 0);
    Input::update();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "swiped"), 0);
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("start", 0) == 0; }),
              1);

    // The mouse's own press waits for the step to move the pointer, as before.
    motion(600, 400);
    button(SDL_BUTTON_LEFT, true, 600, 400);
    EXPECT_EQ(Input::mouseX, 300);
    Input::update();
    EXPECT_EQ(Input::mouseX, 600);
}
