#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Keyboard event as the stage delivers it ("keyDown", "keyUp").
struct KeyboardEvent {
    std::string type;           // "keyDown" or "keyUp"
    bool bubbles = true;
    bool cancelable = false;
    int keyCode = 0;            // the engine's key code (see tessark::Key)
    int charCode = 0;           // character of the key, 0 when none
    bool shiftKey = false;
    bool ctrlKey = false;
    bool altKey = false;
    bool repeat = false;        // keyboard auto-repeat
};

// Mouse event ("mouseDown", "mouseUp", "mouseMove", "mouseWheel", "rightMouseDown", ...).
struct MouseEvent {
    std::string type;
    double stageX = 0;          // window pixels
    double stageY = 0;
    int delta = 0;              // wheel steps
    std::uint32_t timestamp = 0;  // milliseconds, from the platform's event
};

// Gamepad event ("axisMove", "ballMove", "hatMove", "buttonDown", "buttonUp").
struct JoystickEvent {
    std::string type;
    int device = 0;             // 0 for the first pad
    int id = 0;                 // button index
    double x = 0;               // hat x: -1 left, 0, +1 right
    double y = 0;               // hat y: -1 up, 0, +1 down
    std::vector<double> axis;   // every axis of the pad in [-1, 1]; triggers rest at 0
};

// Touch event ("touchBegin", "touchMove", "touchEnd").
struct TouchEvent {
    std::string type;
    int touchPointID = 0;
    double stageX = 0;
    double stageY = 0;
};

// Accelerometer reading.
struct AccelerometerReading {
    double x = 0, y = 0, z = 0;
};

// This desktop platform reports neither touch nor an accelerometer.
inline bool supportsTouchEvents() { return false; }
inline bool accelerometerSupported() { return false; }

}  // namespace platform
