/*
 * Tests how gamepad input reaches Input: JoystickButton parses id texts into numeric arrays, and
 * axis, hat and button events become pad ids. Each pad id fires the any-gamepad hooks and, when
 * mapJoystickButton has bound it to a control, simulates that control's key press or release.
 * Further tests cover the strict axis threshold, pressure readings, rebinding, saving and
 * reloading the binding table and sensitivity, and the stage listener that enableJoystick adds.
 * The three helpers build stage joystick events with just the fields each test sets.
 */
#include "InputFixture.h"

#include <filesystem>

#include "engine/input/JoystickButton.h"
#include "platform/SharedObject.h"
#include "runtime/Trace.h"

using tessark::Input;
using tessark::JoystickButton;

namespace {

// Values are axis readings in index order; device defaults to 0, which becomes the first number of
// the pad id, as in "0, +axis 0".
platform::JoystickEvent axes(std::vector<double> values, int device = 0) {
    platform::JoystickEvent e("axisMove");
    e.device = device;
    e.axis = std::move(values);
    return e;
}

// No device is set here, so the resulting ids start with 0, as in "0, left hat".
platform::JoystickEvent hat(double x, double y) {
    platform::JoystickEvent e("hatMove");
    e.x = x;
    e.y = y;
    return e;
}

platform::JoystickEvent buttonEvent(int id) {
    platform::JoystickEvent e("buttonDown");
    e.id = id;
    return e;
}

}  // namespace

TEST(JoystickButtonTest, ParsesIdTexts) {
    // Array layouts: a button gives device, 2, button; an axis gives device, 0, axis index, sign;
    // a hat gives device, 1, hat axis (0 for x, 1 for y), direction. For example "2, up hat" gives
    // {2, 1, 1, -1}.
    struct Case {
        std::string id;
        std::vector<int> a;
    } cases[] = {
        {"0, 4", {0, 2, 4}},
        {"1, 12", {1, 2, 12}},
        {"0, -axis 1", {0, 0, 1, -1}},
        {"0, +axis 0", {0, 0, 0, 1}},
        {"2, up hat", {2, 1, 1, -1}},
        {"0, down hat", {0, 1, 1, 1}},
        {"0, right hat", {0, 1, 0, 1}},
        {"0, left hat", {0, 1, 0, -1}},
        {"0, sideways hat", {0, 1, 0, 0}},
        {"x, y", {0, 2, 0}},  // no readable number gives 0
    };
    for (const Case& c : cases) {
        JoystickButton b = JoystickButton::fromID(c.id);
        EXPECT_EQ(b.a, c.a) << c.id;
        // The id keeps the text exactly as it was given.
        EXPECT_EQ(b.id, c.id);
    }
    EXPECT_TRUE(JoystickButton::fromID("0, 4").equals(JoystickButton::fromID("0, 4")));
    // equals distinguishes ids that differ only in spacing.
    EXPECT_FALSE(JoystickButton::fromID("0, 4").equals(JoystickButton::fromID("0,4")));
}

TEST_F(InputTest, AxisThresholdIsStrict) {
    Input::setJoySensitivity(0.12);
    // A reading equal to the sensitivity presses nothing, and neither does -0.12 on axis 1; only
    // 0.13 on axis 0 exceeds it. With no binding, only the padDown hook fires.
    Input::onJoyAxisMove(axes({0.12, -0.12}));
    EXPECT_TRUE(calls.empty());
    Input::onJoyAxisMove(axes({0.13, -0.12}));
    EXPECT_EQ(calls, std::vector<std::string>{"padDown 0, +axis 0"});
}

TEST_F(InputTest, AxisSwitchingSidesReleasesThenPresses) {
    Input::mapJoystickButton("0, -axis 0", "left");
    Input::mapJoystickButton("0, +axis 0", "right");
    Input::onJoyAxisMove(axes({-0.5, 0}));
    EXPECT_TRUE(Input::check("left"));
    calls.clear();
    // Crossing from -0.5 to 0.5 logs the release of the old side first (key 37, state 01, padUp)
    // and then the press of the new one (key 39, state 10, padDown).
    Input::onJoyAxisMove(axes({0.5, 0}));
    EXPECT_EQ(calls, (std::vector<std::string>{"anyUp 37", "state left 01", "padUp 0, -axis 0", "anyDown 39",
                                               "state right 10", "padDown 0, +axis 0"}));
    EXPECT_FALSE(Input::check("left"));
    EXPECT_TRUE(Input::check("right"));
    // The simulated presses made between frames are seen by the next step.
    Seen s = step("right");
    EXPECT_TRUE(s.pressed);
}

TEST_F(InputTest, HatMovesPressAndReleaseDirections) {
    Input::onJoyHatMove(hat(-1, 0));
    calls.clear();
    // The hat's x moving from -1 to 1 releases left before pressing right.
    Input::onJoyHatMove(hat(1, 0));
    EXPECT_EQ(calls, (std::vector<std::string>{"padUp 0, left hat", "padDown 0, right hat"}));
    calls.clear();
    Input::onJoyHatMove(hat(0, 0));
    // Returning to 0 releases right; (1, -1) then presses right and up, x before y.
    Input::onJoyHatMove(hat(1, -1));
    EXPECT_EQ(calls, (std::vector<std::string>{"padUp 0, right hat", "padDown 0, right hat", "padDown 0, up hat"}));
    calls.clear();
    Input::onJoyHatMove(hat(0.5, -1));  // presses nothing, stored truncated
    EXPECT_EQ(calls, std::vector<std::string>{"padUp 0, right hat"});
    // The stored x is the integer part, 0 for 0.5, so the hat counts as centred on x.
    EXPECT_EQ(Input::_joyDevices[0].hatState[0], 0);
}

TEST_F(InputTest, ButtonsSimulateTheBoundControl) {
    Input::mapJoystickButton("0, 4", "action1");
    Input::onJoyButtonDown(buttonEvent(4));
    Input::onJoyButtonDown(buttonEvent(4));  // again while held: heard again, no second press entry
    EXPECT_EQ(calls, (std::vector<std::string>{"anyDown 32", "state action1 10", "padDown 0, 4", "anyDown 32",
                                               "state action1 10", "padDown 0, 4"}));
    // _pressNum counts entries in the per-step press list, which holds a key only once.
    EXPECT_EQ(Input::_pressNum, 1);
    calls.clear();
    Input::onJoyButtonDown(buttonEvent(7));  // unbound: only the any-gamepad listeners
    EXPECT_EQ(calls, std::vector<std::string>{"padDown 0, 7"});
}

// Pad and keyboard share key 32: releasing the pad button lifts it even though space is still
// down, and only a later keyboard repeat presses it again, reported as a fresh press after the
// update.
TEST_F(InputTest, PadReleaseLiftsTheSharedKeyUntilTheKeyboardRepeats) {
    Input::mapJoystickButton("0, 4", "action1");
    key(SDLK_SPACE, true);
    Input::onJoyButtonDown(buttonEvent(4));
    Input::onJoyButtonUp(buttonEvent(4));
    EXPECT_FALSE(Input::check("action1"));
    Input::update();
    key(SDLK_SPACE, true, true);
    EXPECT_TRUE(Input::check("action1"));
    EXPECT_TRUE(Input::pressed("action1"));
}

TEST_F(InputTest, RebindingMovesAnIdToTheNewControl) {
    Input::mapJoystickButton("0, 4", "action1");
    // Mapping the same id to another control moves it out of action1; repeating the same mapping
    // adds nothing, leaving one entry in each table.
    Input::mapJoystickButton("0, 4", "action2");
    Input::mapJoystickButton("0, 4", "action2");
    EXPECT_TRUE(Input::_controlButtonMap["action1"].empty());
    ASSERT_EQ(Input::_controlButtonMap["action2"].size(), 1u);
    ASSERT_EQ(Input::_joyControlMap.size(), 1u);
    EXPECT_EQ(Input::_joyControlMap[0].second, "action2");
    Input::onJoyButtonDown(buttonEvent(4));
    EXPECT_TRUE(Input::check("action2"));
    EXPECT_FALSE(Input::check("action1"));
}

TEST_F(InputTest, ButtonPressure) {
    EXPECT_EQ(Input::getButtonPressure("right"), 0);  // no pad binding: key state only
    Input::setJoySensitivity(0.12);

    // Bound while the axis already reads 0.7: no press was simulated, the axis gives the pressure.
    Input::onJoyAxisMove(axes({0.7}));
    Input::mapJoystickButton("0, +axis 0", "right");
    EXPECT_DOUBLE_EQ(Input::getButtonPressure("right"), 0.7);

    // Crossing the threshold presses the control's key: full pressure.
    Input::onJoyAxisMove(axes({0.1}));
    // At 0.1, below the 0.12 sensitivity, the key is released and pressure reads 0, not 0.1.
    EXPECT_EQ(Input::getButtonPressure("right"), 0);
    Input::onJoyAxisMove(axes({0.7}));
    // Back at 0.7 the crossing presses the key, and a held key gives pressure 1 rather than the
    // axis value.
    EXPECT_EQ(Input::getButtonPressure("right"), 1);

    Input::mapJoystickButton("0, down hat", "down");
    Input::onJoyHatMove(hat(0, 1));
    Input::simulateKeyRelease("down");  // the key is lifted; the hat still counts
    EXPECT_EQ(Input::getButtonPressure("down"), 1);
}

TEST_F(InputTest, SaveAndLoadJoystickConfig) {
    // Save files are redirected to a temporary folder; the saved name is the config name with a
    // "_jc-" prefix and a ".sol" extension.
    auto folder = std::filesystem::temp_directory_path() / "ondric-joystick-config";
    std::filesystem::remove_all(folder);
    platform::SaveFiles::folderOverride = folder.string();
    runtime::TraceCapture traces;
    Input::mapJoystickButton("0, 4", "action1");
    Input::mapJoystickButton("0, -axis 1", "up");
    Input::mapJoystickButton("0, 2", "action1");
    Input::setJoySensitivity(0.4);
    Input::saveJoystickConfig("pad");
    EXPECT_TRUE(std::filesystem::exists(folder / "_jc-pad.sol"));
    // Clearing empties the binding table and sets sensitivity back to 0.12.
    Input::clearJoystickConfig();
    EXPECT_TRUE(Input::_joyControlMap.empty());
    EXPECT_EQ(Input::joySensitivity, 0.12);

    // Loading restores all three bindings and keeps their order within a control, "0, 4" before
    // "0, 2".
    Input::loadJoystickConfig("pad");
    EXPECT_EQ(Input::joySensitivity, 0.4);
    ASSERT_EQ(Input::_joyControlMap.size(), 3u);
    auto& action1 = Input::_controlButtonMap["action1"];
    ASSERT_EQ(action1.size(), 2u);
    EXPECT_EQ(action1[0].id, "0, 4");
    EXPECT_EQ(action1[1].id, "0, 2");

    // A name never saved leaves an empty binding table.
    Input::loadJoystickConfig("never");
    EXPECT_TRUE(Input::_joyControlMap.empty());
    EXPECT_TRUE(Input::_controlButtonMap.empty());
    // An unknown name also sets sensitivity to 0, not to the 0.12 that clearing gives.
    EXPECT_EQ(Input::joySensitivity, 0);
    // Button 4 is no longer bound, so action1 stays up.
    Input::onJoyButtonDown(buttonEvent(4));
    EXPECT_FALSE(Input::check("action1"));
    platform::SaveFiles::folderOverride.clear();
    std::filesystem::remove_all(folder);
}

TEST_F(InputTest, PadEventsOnTheStageReachInputOnceTheGamepadIsOn) {
    platform::JoystickEvent e("buttonDown");
    e.id = 3;
    stage->dispatchEvent(e);
    // Before enableJoystick, joystick events on the stage reach none of Input's handlers.
    EXPECT_TRUE(calls.empty());
    Input::enableJoystick();
    // The second call adds no second listener, so the event is logged only once.
    Input::enableJoystick();
    stage->dispatchEvent(e);
    EXPECT_EQ(calls, std::vector<std::string>{"padDown 0, 3"});
}
