// Finger events pushed through SDL's queue and read back through the pump; the machine's
// touch and accelerometer answers.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "platform/Capabilities.h"
#include "platform/EventPump.h"
#include "platform/GestureAgent.h"
#include "platform/Stage.h"
#include "support/SdlInput.h"

using namespace platform;

namespace {

class TouchPumpTest : public ::testing::Test {
protected:
    Stage stage{1000, 500};
    std::vector<TouchEvent> events;
    std::vector<Uint32> polledTimes;  // of the finger events SDL handed out
    EventListener keep;

    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        resetEventPump();
        setInputStage(&stage);
        keep = makeListener([this](Event& e) { events.push_back(dynamic_cast<TouchEvent&>(e)); });
        for (const char* type : {TouchEvent::TOUCH_BEGIN, TouchEvent::TOUCH_MOVE, TouchEvent::TOUCH_END})
            stage.addEventListener(type, keep);
    }
    void TearDown() override {
        resetEventPump();
        Capabilities::resetStatics();
        closeAccelerometer();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    static void push(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
        SDL_Event e = testsupport::sdl::fingerEvent(type, finger, x, y, device);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (handleInputEvent(e) && e.type >= SDL_FINGERDOWN && e.type <= SDL_FINGERMOTION)
                polledTimes.push_back(e.tfinger.timestamp);
    }
    std::vector<std::string> seen() const {
        std::vector<std::string> out;
        for (const TouchEvent& e : events)
            out.push_back(e.type + " " + std::to_string(e.touchPointID) + " " + std::to_string(int(e.stageX)) + "," +
                          std::to_string(int(e.stageY)));
        return out;
    }
};

}  // namespace

TEST_F(TouchPumpTest, FingersKeepOneTouchPointFromBeginToEndInStagePixels) {
    push(SDL_FINGERDOWN, 9001, 0.25f, 0.5f);
    push(SDL_FINGERDOWN, 42, 0.5f, 0.5f);
    push(SDL_FINGERMOTION, 9001, 0.3f, 0.6f);
    push(SDL_FINGERUP, 9001, 0.3f, 0.6f);
    push(SDL_FINGERDOWN, 5, 0.1f, 0.1f);    // takes the number the first finger freed
    push(SDL_FINGERDOWN, 42, 0.75f, 0.1f, 8);  // the same finger number on another device is another finger
    push(SDL_FINGERUP, 42, 0.5f, 0.4f);
    push(SDL_FINGERUP, 5, 0.2f, 0.2f);
    push(SDL_FINGERUP, 42, 0.75f, 0.2f, 8);
    pump();
    EXPECT_EQ(seen(), (std::vector<std::string>{
                          "touchBegin 0 250,250", "touchBegin 1 500,250", "touchMove 0 300,300", "touchEnd 0 300,300",
                          "touchBegin 0 100,50", "touchBegin 2 750,50", "touchEnd 1 500,200", "touchEnd 0 200,100",
                          "touchEnd 2 750,100"}));
    ASSERT_EQ(polledTimes.size(), events.size());
    for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].timestamp, polledTimes[i]);
}

TEST_F(TouchPumpTest, StrayFingersAndTouchesMadeFromTheMouseAreDropped) {
    push(SDL_FINGERMOTION, 3, 0.5f, 0.5f);  // landed before we listened
    push(SDL_FINGERUP, 3, 0.5f, 0.5f);
    push(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);  // the mouse arrives as mouse events
    push(SDL_FINGERUP, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    pump();
    EXPECT_TRUE(events.empty());

    // After a reset (a new window) a finger still down is a stranger too.
    push(SDL_FINGERDOWN, 4, 0.5f, 0.5f);
    pump();
    resetEventPump();
    setInputStage(&stage);
    push(SDL_FINGERUP, 4, 0.5f, 0.5f);
    pump();
    EXPECT_EQ(seen(), std::vector<std::string>{"touchBegin 0 500,250"});
}

TEST_F(TouchPumpTest, TouchAndAccelerometerAnswerWhatTheMachineHas) {
    bool accelerometer = false;
    SDL_InitSubSystem(SDL_INIT_SENSOR);
    for (int i = 0; i < SDL_NumSensors(); ++i) accelerometer |= SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL;
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
    EXPECT_EQ(supportsTouchEvents(), SDL_GetNumTouchDevices() > 0);
    EXPECT_EQ(accelerometerSupported(), accelerometer);
    Acceleration a{1, 2, 3};
    EXPECT_EQ(readAccelerometer(a), accelerometer);
    if (!accelerometer) {
        EXPECT_EQ(a.x, 1);  // untouched without a sensor
    }

    Capabilities::pinTouchSupport(true);
    EXPECT_TRUE(supportsTouchEvents());

    // A reader in the sensor's place is what the reading path sees.
    setAccelerometerReader([](Acceleration& out) {
        out = {0.5, -0.25, 1};
        return true;
    });
    EXPECT_TRUE(accelerometerSupported());
    ASSERT_TRUE(readAccelerometer(a));
    EXPECT_EQ(a.y, -0.25);
    closeAccelerometer();
    EXPECT_EQ(accelerometerSupported(), accelerometer);
}

namespace {

namespace sdl = testsupport::sdl;

// Touch and mouse events of the stage in one list, with the swipes an agent on it saw.
class FingerMouseTest : public TouchPumpTest {
protected:
    std::vector<std::string> heard;
    EventListener hearMouse, hearTouch;
    GestureAgent agent;
    int swipes = 0;

    void SetUp() override {
        TouchPumpTest::SetUp();
        hearMouse = makeListener([this](Event& e) {
            auto& m = dynamic_cast<MouseEvent&>(e);
            heard.push_back(m.type + " " + std::to_string(int(m.stageX)) + "," + std::to_string(int(m.stageY)) +
                            (m.fromTouch ? " touch" : ""));
        });
        hearTouch = makeListener([this](Event& e) {
            auto& t = dynamic_cast<TouchEvent&>(e);
            heard.push_back(t.type + " " + std::to_string(t.touchPointID) + " " + std::to_string(int(t.stageX)) +
                            "," + std::to_string(int(t.stageY)));
        });
        for (const char* type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::MOUSE_MOVE})
            stage.addEventListener(type, hearMouse);
        for (const char* type : {TouchEvent::TOUCH_BEGIN, TouchEvent::TOUCH_MOVE, TouchEvent::TOUCH_END})
            stage.addEventListener(type, hearTouch);
        agent.onSwipe = [this](double, double) { ++swipes; };
        agent.attach(stage);
    }
};

}  // namespace

TEST_F(FingerMouseTest, TheFirstFingerIsAlsoTheMouseAndSwipesOnce) {
    sdl::firstFinger(SDL_FINGERDOWN, 100, 250, 1000, 500, 1000);
    sdl::finger(SDL_FINGERDOWN, 2, 0.875f, 0.875f, 1, 1010);  // a second finger makes no mouse events
    sdl::firstFinger(SDL_FINGERMOTION, 300, 250, 1000, 500, 1050);
    sdl::finger(SDL_FINGERUP, 2, 0.875f, 0.875f, 1, 1060);
    SDL_Event leave{};
    leave.type = SDL_WINDOWEVENT;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;
    handleInputEvent(leave);  // the pointer leaving the window does not end a finger's drag
    sdl::firstFinger(SDL_FINGERUP, 300, 250, 1000, 500, 1100);
    EXPECT_EQ(heard, (std::vector<std::string>{
                         "mouseMove 100,250 touch", "mouseDown 100,250 touch", "touchBegin 0 100,250",
                         "touchBegin 1 875,437", "mouseMove 300,250 touch", "touchMove 0 300,250",
                         "touchEnd 1 875,437", "mouseUp 300,250 touch", "touchEnd 0 300,250"}));
    EXPECT_EQ(stage.mouseX, 300);  // the pointer follows the finger
    EXPECT_EQ(swipes, 1) << "the finger draws one swipe; its mouse events draw none";

    // A real mouse is not marked and still swipes.
    heard.clear();
    sdl::button(SDL_BUTTON_LEFT, true, 100, 100, 2000);
    sdl::button(SDL_BUTTON_LEFT, false, 400, 100, 2100);
    EXPECT_EQ(heard, (std::vector<std::string>{"mouseDown 100,100", "mouseUp 400,100"}));
    EXPECT_EQ(swipes, 2);
}

TEST_F(FingerMouseTest, PlacesThatAreNoNumbersNeverReachAListener) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (auto [x, y] : {std::pair{nan, 0.5f}, {0.5f, nan}, {inf, 0.5f}, {0.5f, -inf}, {nan, nan}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        resetEventPump();
        setInputStage(&stage);
        heard.clear();
        sdl::finger(SDL_FINGERDOWN, 1, x, y);  // a landing nowhere is dropped, and so is the rest of it
        sdl::finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f);
        sdl::finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
        sdl::finger(SDL_FINGERDOWN, 2, 0.1f, 0.2f);
        sdl::finger(SDL_FINGERMOTION, 2, x, y);  // dropped
        sdl::finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f);
        sdl::finger(SDL_FINGERUP, 2, x, y);  // ends where the finger was last seen
        EXPECT_EQ(heard, (std::vector<std::string>{"touchBegin 0 100,100", "touchMove 0 200,100",
                                                   "touchEnd 0 200,100"}));
    }
    for (const TouchEvent& e : events) {
        EXPECT_TRUE(std::isfinite(e.stageX));
        EXPECT_TRUE(std::isfinite(e.stageY));
    }
}

TEST_F(TouchPumpTest, ManyFingersWithoutLiftsLandQuicklyAndTakeTheLowestFreeNumber) {
    constexpr int kFingers = 20000;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFingers; ++i) testsupport::sdl::finger(SDL_FINGERDOWN, 1000 + i, 0.5f, 0.5f);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A few milliseconds when each landing costs little; a scan per landing took minutes.
    EXPECT_LT(seconds, 1.0);
    ASSERT_EQ(events.size(), size_t(kFingers));
    EXPECT_EQ(events.back().touchPointID, kFingers - 1);

    events.clear();
    for (int finger : {1000 + 7, 1000 + 3, 1000 + 12000}) testsupport::sdl::finger(SDL_FINGERUP, finger, 0.5f, 0.5f);
    for (int i = 0; i < 4; ++i) testsupport::sdl::finger(SDL_FINGERDOWN, 50000 + i, 0.5f, 0.5f);
    std::vector<int> numbers;
    for (const TouchEvent& e : events)
        if (e.type == TouchEvent::TOUCH_BEGIN) numbers.push_back(e.touchPointID);
    EXPECT_EQ(numbers, (std::vector<int>{3, 7, 12000, kFingers}));
}

TEST_F(TouchPumpTest, FingersTheSystemNoLongerReportsDownEnd) {
    // Device 3 is one the system knows; device 7 (the fixture's) one it does not.
    std::set<std::pair<SDL_TouchID, SDL_FingerID>> down{{3, 1}, {3, 2}};
    setFingerQuery([&](SDL_TouchID device, SDL_FingerID finger) { return down.count({device, finger}) > 0; });
    push(SDL_FINGERDOWN, 1, 0.1f, 0.1f, 3);
    push(SDL_FINGERDOWN, 2, 0.2f, 0.2f, 3);
    push(SDL_FINGERMOTION, 2, 0.3f, 0.3f, 3);
    push(SDL_FINGERDOWN, 9, 0.5f, 0.5f);
    pump();
    events.clear();

    // Device 3 is unplugged: its fingers end where they were last seen when the next finger lands.
    down.clear();
    down.insert({3, 4});
    push(SDL_FINGERDOWN, 4, 0.6f, 0.6f, 3);
    // A fresh press of a finger still down ends the stale touch first.
    push(SDL_FINGERDOWN, 9, 0.75f, 0.75f);
    pump();
    EXPECT_EQ(seen(), (std::vector<std::string>{"touchEnd 0 100,50", "touchEnd 1 300,150", "touchBegin 0 600,300",
                                                "touchEnd 2 500,250", "touchBegin 1 750,375"}));
    // Their lifts, should they come after all, find nothing to end.
    events.clear();
    push(SDL_FINGERUP, 1, 0.1f, 0.1f, 3);
    push(SDL_FINGERUP, 4, 0.6f, 0.6f, 3);
    pump();
    EXPECT_EQ(seen(), std::vector<std::string>{"touchEnd 0 600,300"});
}
