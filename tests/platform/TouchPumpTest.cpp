// Finger events pushed through SDL's queue and read back through the pump; the machine's
// touch and accelerometer answers.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Capabilities.h"
#include "platform/EventPump.h"
#include "platform/Stage.h"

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
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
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
