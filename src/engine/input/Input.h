/*
 * Declares Input, a class with only static members that hold the engine's input state, and
 * InputHooks, the callbacks it makes on the engine. Events reach the on… handlers through stage
 * listeners registered by enable and enableJoystick, and the check, pressed, released and
 * getButtonPressure queries read the state that update partly clears each frame. Each hook is
 * checked for emptiness before use, so any of them may be left unset.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/input/JoystickButton.h"
#include "platform/EventDispatcher.h"
#include "platform/GestureAgent.h"
#include "platform/InputEvents.h"
#include "runtime/Value.h"

namespace tessark {

// What the input module calls on the engine. The engine fills these with calls
// of its listener lists; an empty member means the list is absent.
struct InputHooks {
    std::function<void(const platform::KeyboardEvent&)> anyKeyPressed;   // whenAnyKeyPressedListeners
    std::function<void(const platform::KeyboardEvent&)> anyKeyReleased;  // whenAnyKeyReleasedListeners
    // whenKeyPressedListeners[control] with (pressed, released), when the engine has that list.
    std::function<void(const std::string& control, bool pressed, bool released)> keyState;
    std::function<void()> swiped;  // whenSwipedListeners
    // Called with each gamepad id string on every press or release, whether or not the id is
    // bound.
    std::function<void(const std::string& id)> anyGamepadPressed, anyGamepadReleased;
    // Called before the touch map and the touch count change.
    std::function<void(const platform::TouchEvent&)> multiTouchStart, multiTouchDrag, multiTouchEnd;
};

// The engine's input module: keyboard, named controls, mouse, touch, swipes, the accelerometer and gamepads.
// Class-level state only.
class Input {
public:
    using KeyList = std::shared_ptr<std::vector<int>>;

    static inline InputHooks hooks;

    // Keyboard and controls.
    static inline bool _enabled = false;
    // Held state by key code, grown on demand to the largest code seen.
    static inline std::vector<bool> _key;
    // The number of distinct keys held.
    static inline int _keyNum = 0;
    // Codes pressed since the last update, in the first _pressNum slots; the slots past them hold
    // -1.
    static inline std::vector<int> _press;
    static inline int _pressNum = 0;
    // The same for releases, counted by _releaseNum.
    static inline std::vector<int> _release;
    static inline int _releaseNum = 0;
    // Maps a control name to key codes, where a negative code stands for any key.
    static inline std::unordered_map<std::string, KeyList> _control;
    // Typed space, digit and A–Z key codes as characters, with backspace applied; it is at most
    // kKeyStringMax + 1 long.
    static inline std::string keyString;
    static constexpr int kKeyStringMax = 100;
    // The last keyDown code, including codes above 7000 that are otherwise ignored.
    static inline int lastKey = 0;

    // Mouse, touch, swipes, accelerometer.
    static inline double mouseX = 0, mouseY = 0;
    // Down and Up are held states, while Pressed and Released last until the next update. The left
    // button starts up and the others do not.
    static inline bool mouseDown = false, mouseUp = true, mousePressed = false, mouseReleased = false;
    static inline bool rightMouseDown = false, rightMouseUp = false, rightMousePressed = false,
                       rightMouseReleased = false;
    static inline bool middleMouseDown = false, middleMouseUp = false, middleMousePressed = false,
                       middleMouseReleased = false;
    static inline bool mouseWheel = false;
    static inline int mouseWheelDelta = 0;
    static inline bool multiTouchEnabled = false;
    // Live touch points keyed by id as text; null unless the platform has touch.
    static inline std::unique_ptr<std::map<std::string, platform::TouchEvent>> multiTouchPoints;
    static inline int numTouches = 0;
    // A pending swipe (0 left, 1 right, 2 up, 3 down) or -1; update turns it into the swiped flags
    // for one frame.
    static inline int swipeDirection = -1;
    static inline bool swipedLeft = false, swipedRight = false, swipedUp = false, swipedDown = false;
    static inline double accelX = 0, accelY = 0, accelZ = 0;

    // Gamepad.
    struct JoyDevice {
        // Set by initJoyController on the device's first event.
        bool ready = false;
        // -1, 0 or 1 per axis, depending on whether the value is past joySensitivity either way.
        std::vector<int> axisState;
        // Hat x, then y, each -1, 0 or 1.
        int hatState[2] = {0, 0};
        // The raw axis values from the last axis event.
        std::vector<double> axisPressure;
        std::vector<bool> buttonState;
    };
    static inline bool _joystickEnabled = false;
    // The dead zone for axes: values within it read 0.
    static inline double joySensitivity = 0.12;
    // Searched linearly, and the first match for an id wins.
    static inline std::vector<std::pair<std::string, std::string>> _joyControlMap;  // in binding order
    // Maps a control name to its gamepad buttons, kept in step with _joyControlMap by
    // mapJoystickButton and loadJoystickConfig.
    static inline std::map<std::string, std::vector<JoystickButton>> _controlButtonMap;
    // State per device number, created on the device's first event.
    static inline std::map<int, JoyDevice> _joyDevices;
    static inline runtime::MapRef joyData;  // the configuration while it is saved or loaded

    static void enable();
    static void define(const std::string& control, KeyList keys);
    // Wraps the keys in a new shared list.
    static void define(const std::string& control, std::vector<int> keys) {
        define(control, std::make_shared<std::vector<int>>(std::move(keys)));
    }
    static const std::unordered_map<std::string, KeyList>& getControlMap() { return _control; }

    static bool check(const std::string& control);
    static bool check(double code);
    static bool pressed(const std::string& control);
    static bool pressed(double code);
    static bool released(const std::string& control);
    static bool released(double code);

    static void simulateKeyPress(const std::string& control);
    static void simulateKeyRelease(const std::string& control);
    static void update();
    // Returns the position of the first equal element, or -1.
    static int indexOf(const std::vector<int>& list, int value);

    static void onKeyDown(const platform::KeyboardEvent& event);
    static void onKeyUp(const platform::KeyboardEvent& event);
    static void onMouseDown(const platform::MouseEvent& event);
    static void onMouseUp(const platform::MouseEvent& event);
    static void onRightMouseDown(const platform::MouseEvent& event);
    static void onRightMouseUp(const platform::MouseEvent& event);
    static void onMiddleMouseDown(const platform::MouseEvent& event);
    static void onMiddleMouseUp(const platform::MouseEvent& event);
    static void onMouseWheel(const platform::MouseEvent& event);
    static void onTouchBegin(const platform::TouchEvent& event);
    static void onTouchMove(const platform::TouchEvent& event);
    static void onTouchEnd(const platform::TouchEvent& event);
    static void onSwipe(double x, double y);
    static void enableSwipeDetection() {}
    static void disableSwipeDetection() {}

    static void enableJoystick();
    static void setJoySensitivity(double value) { joySensitivity = value; }
    static void mapJoystickButton(const std::string& id, const std::string& control);
    static double getButtonPressure(const std::string& control);
    static void saveJoystickConfig(const std::string& name);
    static void loadJoystickConfig(const std::string& name);
    static void clearJoystickConfig();
    static void initJoyController(const platform::JoystickEvent& event);
    static void onJoyAxisMove(const platform::JoystickEvent& event);
    static void onJoyBallMove(const platform::JoystickEvent&) {}
    static void onJoyHatMove(const platform::JoystickEvent& event);
    static void onJoyButtonDown(const platform::JoystickEvent& event);
    static void onJoyButtonUp(const platform::JoystickEvent& event);
    static void joyPress(const std::string& id);
    static void joyRelease(const std::string& id);

    // Back to the start-of-process state: handlers off, nothing held, no controls, no hooks.
    static void resetStatics();

private:
    static void listen(const char* type, void (*handler)(const platform::KeyboardEvent&));
    static void listen(const char* type, void (*handler)(const platform::MouseEvent&));
    static void listen(const char* type, void (*handler)(const platform::JoystickEvent&));
    static void listen(const char* type, void (*handler)(const platform::TouchEvent&), int priority);
    static void listen(const char* type, platform::EventListener listener, int priority);

    // The stage the handlers are registered on, with the registrations (to undo them).
    static inline platform::EventDispatcher* _stage = nullptr;
    static inline std::vector<std::pair<std::string, platform::EventListener>> _listeners;
    static inline std::unique_ptr<platform::GestureAgent> _gestureAgent;
    // Returns the device's state, initializing it from this event when it is not yet ready.
    static JoyDevice& device(const platform::JoystickEvent& event);
    // The pointer at a stage position, through the root sprite's offset and scale.
    static void pointTo(double stageX, double stageY);
};

}  // namespace tessark
