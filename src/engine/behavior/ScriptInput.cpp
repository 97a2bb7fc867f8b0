// Script members for keys, controls, the mouse and the cursor.
#include "engine/behavior/Script.h"
#include "engine/graphics/fonts/TextCodes.h"
#include "engine/input/Input.h"
#include "platform/Mouse.h"

namespace tessark::behavior {

// Each key query passes the control name to Input, so the result depends on how Input maps that
// name to keys.
bool Script::isKeyDown(const std::string& control) { return Input::check(control); }
bool Script::isKeyPressed(const std::string& control) { return Input::pressed(control); }
bool Script::isKeyReleased(const std::string& control) { return Input::released(control); }
// Shift and Ctrl are checked through the engine's internal control names, the same way isKeyDown
// checks a script's control.
bool Script::isShiftDown() { return Input::check(Engine::INTERNAL_SHIFT); }
bool Script::isCtrlDown() { return Input::check(Engine::INTERNAL_CTRL); }
void Script::simulateKeyPress(const std::string& control) { Input::simulateKeyPress(control); }
void Script::simulateKeyRelease(const std::string& control) { Input::simulateKeyRelease(control); }

// The mouse state comes straight from Input's fields, not from a control name.
bool Script::isMouseDown() { return Input::mouseDown; }
bool Script::isMousePressed() { return Input::mousePressed; }
bool Script::isMouseReleased() { return Input::mouseReleased; }

// Screen position in game pixels.
double Script::getMouseX() { return Input::mouseX / Engine::SCALE; }
// Dividing by SCALE turns window pixels into game pixels. For example, mouseY 480 with SCALE 2
// gives 240.
double Script::getMouseY() { return Input::mouseY / Engine::SCALE; }
// Scene position: the camera offset is 0 or negative, so subtracting it adds the scroll.
double Script::getMouseWorldX() { return (Input::mouseX - Engine::cameraX) / Engine::SCALE; }
// For example, mouseX 100, cameraX -300 and SCALE 1 give 100 - (-300) = 400.
double Script::getMouseWorldY() { return (Input::mouseY - Engine::cameraY) / Engine::SCALE; }

void Script::hideCursor() { platform::Mouse::hide(); }
void Script::showCursor() { platform::Mouse::show(); }

std::string Script::charFromCharCode(int code) {
    std::string out;
    // Codes below 32, and codes 127 to 159 (the control characters and DEL), give an empty string.
    if (code < 32 || (code >= 127 && code <= 159)) return out;
    // Any other code is appended as one character, so the result may be longer than one byte.
    graphics::fonts::appendUtf8(out, code);
    return out;
}

}  // namespace tessark::behavior
