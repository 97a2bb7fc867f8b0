/*
 * Checks that SDL game controller input, fed in through a virtual joystick, comes out of the event
 * pump as JoystickEvent objects dispatched on the stage. The fixture attaches and opens the
 * virtual pad and pumps once. The tests then set axis or button state, pump again and read the
 * events the listener copied. TearDown resets the pump before closing and detaching the device.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/EventPump.h"
#include "platform/Stage.h"

using namespace platform;

namespace {

// A virtual game controller driven through SDL, its events read back through the pump.
class InputPumpTest : public ::testing::Test {
protected:
    Stage stage{1024, 640};
    std::vector<JoystickEvent> events;
    SDL_Joystick* joystick = nullptr;
    // One listener handle serves all four event types for the test's duration.
    EventListener keep;

    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        resetEventPump();
        setInputStage(&stage);
        // Copies each event as a JoystickEvent. The reference cast throws std::bad_cast if any
        // other event type reaches it.
        keep = makeListener([this](Event& e) { events.push_back(dynamic_cast<JoystickEvent&>(e)); });
        for (const char* type : {"axisMove", "hatMove", "buttonDown", "buttonUp"}) stage.addEventListener(type, keep);
        // The pad has one axis per controller axis, one button per controller button and no hats,
        // so the D-pad arrives as buttons.
        int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(index);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        // Pumping here handles the attach events before any test starts reading.
        pump();
    }
    void TearDown() override {
        resetEventPump();
        if (joystick) {
            // DetachVirtual needs a device index, which is found by matching instance IDs while
            // the joystick is still open.
            int index = -1;
            for (int i = 0; i < SDL_NumJoysticks(); ++i)
                if (SDL_JoystickGetDeviceInstanceID(i) == SDL_JoystickInstanceID(joystick)) index = i;
            SDL_JoystickClose(joystick);
            if (index >= 0) SDL_JoystickDetachVirtual(index);
        }
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    void pump() {
        // The updates move the virtual state into SDL's queue; each queued event is then passed to
        // handleInputEvent.
        SDL_JoystickUpdate();
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) handleInputEvent(e);
    }
};

}  // namespace

TEST_F(InputPumpTest, FirstPadIsDeviceZeroWithItsWholeAxisArray) {
    events.clear();
    // -32768 is SDL's lowest axis value, and it must read as exactly -1.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    pump();
    ASSERT_FALSE(events.empty());
    const JoystickEvent& e = events.back();
    EXPECT_EQ(e.type, "axisMove");
    EXPECT_EQ(e.device, 0);
    ASSERT_EQ(e.axis.size(), size_t(SDL_CONTROLLER_AXIS_MAX));
    EXPECT_EQ(e.axis[0], -1);  // clamped into [-1, 1]
    EXPECT_EQ(e.axis[SDL_CONTROLLER_AXIS_TRIGGERLEFT], 0);  // triggers rest at 0

    events.clear();
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    pump();
    ASSERT_FALSE(events.empty());
    // Each axisMove carries the whole axis array, so the left stick's -1 is still there after the
    // trigger moves.
    EXPECT_EQ(events.back().axis[0], -1);  // the other axes keep their values
    EXPECT_DOUBLE_EQ(events.back().axis[SDL_CONTROLLER_AXIS_TRIGGERRIGHT], 1);
}

TEST_F(InputPumpTest, ButtonsByIndexAndTheDpadAsAHat) {
    events.clear();
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_X, 1);
    pump();
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_X, 0);
    pump();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, "buttonDown");
    EXPECT_EQ(events[0].id, int(SDL_CONTROLLER_BUTTON_X));
    EXPECT_EQ(events[1].type, "buttonUp");

    events.clear();
    // D-pad buttons yield hatMove events only, as the count of two shows. Adding up then sets y =
    // -1 beside the right's x = 1.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
    pump();
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
    pump();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, "hatMove");
    EXPECT_EQ(events[0].x, 1);
    EXPECT_EQ(events[0].y, 0);
    EXPECT_EQ(events[1].x, 1);
    EXPECT_EQ(events[1].y, -1);
}
