#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Event.h"

namespace platform {

// Keyboard event dispatched on the stage ("keyDown", "keyUp").
class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";
    explicit KeyboardEvent(std::string type_, bool bubbles_ = true, bool cancelable_ = false, int charCode_ = 0,
                           int keyCode_ = 0)
        : Event(std::move(type_), bubbles_, cancelable_), keyCode(keyCode_), charCode(charCode_) {}

    int keyCode = 0;   // the engine's key code (see tessark::Key)
    int charCode = 0;  // character of the key, 0 when none
    bool shiftKey = false;
    bool ctrlKey = false;
    bool altKey = false;
    bool repeat = false;  // keyboard auto-repeat
};

// Mouse event dispatched on the stage.
class MouseEvent : public Event {
public:
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";
    static constexpr const char* RIGHT_MOUSE_DOWN = "rightMouseDown";
    static constexpr const char* RIGHT_MOUSE_UP = "rightMouseUp";
    static constexpr const char* MIDDLE_MOUSE_DOWN = "middleMouseDown";
    static constexpr const char* MIDDLE_MOUSE_UP = "middleMouseUp";
    explicit MouseEvent(std::string type_) : Event(std::move(type_), true, false) {}

    double stageX = 0;  // window pixels
    double stageY = 0;
    int delta = 0;                // wheel steps
    std::uint32_t timestamp = 0;  // milliseconds, from the platform's event
    bool fromTouch = false;       // made by the system of the first finger on a touch screen
};

// Gamepad event dispatched on the stage.
class JoystickEvent : public Event {
public:
    static constexpr const char* AXIS_MOVE = "axisMove";
    static constexpr const char* BALL_MOVE = "ballMove";
    static constexpr const char* HAT_MOVE = "hatMove";
    static constexpr const char* BUTTON_DOWN = "buttonDown";
    static constexpr const char* BUTTON_UP = "buttonUp";
    explicit JoystickEvent(std::string type_) : Event(std::move(type_), true, false) {}

    int device = 0;            // 0 for the first pad
    int id = 0;                // button index
    double x = 0;              // hat x: -1 left, 0, +1 right
    double y = 0;              // hat y: -1 up, 0, +1 down
    std::vector<double> axis;  // every axis of the pad in [-1, 1]; triggers rest at 0
};

// Touch event ("touchBegin", "touchMove", "touchEnd") of one finger on a touch screen.
class TouchEvent : public Event {
public:
    static constexpr const char* TOUCH_BEGIN = "touchBegin";
    static constexpr const char* TOUCH_MOVE = "touchMove";
    static constexpr const char* TOUCH_END = "touchEnd";
    explicit TouchEvent(std::string type_) : Event(std::move(type_), true, false) {}
    int touchPointID = 0;  // the same from begin to end; the lowest number free when the finger lands
    double stageX = 0;     // stage pixels
    double stageY = 0;
    std::uint32_t timestamp = 0;  // milliseconds, from the platform's event
};

}  // namespace platform
