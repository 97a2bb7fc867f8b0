/*
 * Turns SDL input into framework events for the input stage: keys become keyboard events with key
 * and character codes, mouse buttons, motion and wheel become mouse events, game controllers
 * become joystick events and fingers become touch events. State sits in file-scope globals: open
 * pads indexed by device number, the finger table that numbers touches, the finger query and an
 * optional stage override; resetEventPump returns them to the start. handleInputEvent answers true
 * for events it consumes and false for those left to others; connectInputPump installs it as the
 * window's hook.
 */
#include "platform/EventPump.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/FingerTable.h"
#include "platform/Lib.h"
#include "platform/Stage.h"
#include "platform/Window.h"
#include "runtime/Trace.h"

namespace platform {

namespace {

// When set, takes the place of Lib::stage() as the receiver of events.
Stage* overrideStage = nullptr;

struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID instance = -1;
    // One slot per SDL controller axis, each starting at 0.
    std::vector<double> axes = std::vector<double>(SDL_CONTROLLER_AXIS_MAX, 0.0);
    int hatX = 0, hatY = 0;
    bool dpad[4] = {false, false, false, false};  // up, down, left, right
};
// The index is the device number in events; a closed pad leaves a blank slot so other pads keep
// their numbers.
std::vector<Pad> pads;

FingerTable fingers;

// Whether SDL reports the finger down now: on a device it lists, among that device's fingers.
bool sdlFingerDown(SDL_TouchID device, SDL_FingerID finger) {
    bool listed = false;
    // A device no longer listed answers false, so its fingers are treated as lost.
    for (int i = 0, n = SDL_GetNumTouchDevices(); i < n && !listed; ++i) listed = SDL_GetTouchDevice(i) == device;
    if (!listed) return false;
    for (int i = 0, n = SDL_GetNumTouchFingers(device); i < n; ++i) {
        const SDL_Finger* f = SDL_GetTouchFinger(device, i);
        if (f && f->id == finger) return true;
    }
    return false;
}
FingerQuery fingerDown = sdlFingerDown;

void deliver(Event& event) {
    if (Stage* stage = inputStage()) stage->dispatchEvent(event);
}

int padOf(SDL_JoystickID instance) {
    for (size_t i = 0; i < pads.size(); ++i)
        if (pads[i].controller && pads[i].instance == instance) return int(i);
    return -1;
}

void openPad(int joystickIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(joystickIndex);
    if (!controller) return;
    SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (padOf(instance) >= 0) {  // already open (added twice at start-up)
        SDL_GameControllerClose(controller);
        return;
    }
    // Reuse the first free device number, so a pad plugged in again is device 0 again.
    auto slot = std::find_if(pads.begin(), pads.end(), [](const Pad& p) { return !p.controller; });
    if (slot == pads.end()) slot = pads.insert(pads.end(), Pad{});
    *slot = Pad{};
    slot->controller = controller;
    slot->instance = instance;
}

void closePad(SDL_JoystickID instance) {
    int device = padOf(instance);
    if (device < 0) return;
    SDL_GameControllerClose(pads[device].controller);
    // Blanked rather than erased, so later pads' numbers do not shift.
    pads[device] = Pad{};
}

// 16384 gives about 0.5; -32768 falls just below -1 and is clamped; triggers are clamped to [0,
// 1].
double axisValue(int axis, Sint16 raw) {
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
        return std::clamp(raw / 32767.0, 0.0, 1.0);
    return std::clamp(raw / 32767.0, -1.0, 1.0);
}

bool isDpad(int button) {
    return button == SDL_CONTROLLER_BUTTON_DPAD_UP || button == SDL_CONTROLLER_BUTTON_DPAD_DOWN ||
           button == SDL_CONTROLLER_BUTTON_DPAD_LEFT || button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
}

// The d-pad is reported as a hat: x and y in -1, 0, +1.
void dpadChanged(int device, int button, bool down) {
    Pad& pad = pads[device];
    // Relies on the four d-pad buttons being consecutive in SDL's order up, down, left, right,
    // matching the dpad array.
    pad.dpad[button - SDL_CONTROLLER_BUTTON_DPAD_UP] = down;
    // Right and up held give x = 1, y = -1; left and right together cancel to x = 0.
    int x = (pad.dpad[3] ? 1 : 0) - (pad.dpad[2] ? 1 : 0);
    int y = (pad.dpad[1] ? 1 : 0) - (pad.dpad[0] ? 1 : 0);
    // A report that changes neither x nor y, such as a repeated press of a held button, sends
    // nothing.
    if (x == pad.hatX && y == pad.hatY) return;
    pad.hatX = x;
    pad.hatY = y;
    JoystickEvent e(JoystickEvent::HAT_MOVE);
    e.device = device;
    e.x = x;
    e.y = y;
    e.axis = pad.axes;
    deliver(e);
}

int charCodeOf(SDL_Keycode key, Uint16 mod) {
    // SDL's letter keycodes are lowercase characters; shift subtracts 32 for upper case, so a with
    // shift gives A. Other printable keys ignore shift.
    if (key >= SDLK_a && key <= SDLK_z) return (mod & KMOD_SHIFT) ? int(key) - 32 : int(key);
    if (key >= 32 && key < 127) return int(key);
    switch (key) {
        case SDLK_RETURN: return 13;
        case SDLK_BACKSPACE: return 8;
        case SDLK_TAB: return 9;
        case SDLK_ESCAPE: return 27;
        default: return 0;
    }
}

// Mouse event at the given window position from mouse `which`; the stage's pointer follows it.
void mouse(const char* type, double x, double y, Uint32 timestamp, Uint32 which, int delta = 0) {
    Stage* stage = inputStage();
    if (!stage) return;
    // Stored before dispatch so listeners can read it; wheel and leave events reuse it.
    stage->mouseX = x;
    stage->mouseY = y;
    MouseEvent e(type);
    e.stageX = x;
    e.stageY = y;
    e.timestamp = timestamp;
    e.delta = delta;
    // Marks mouse events SDL synthesizes from touch.
    e.fromTouch = which == SDL_TOUCH_MOUSEID;
    stage->dispatchEvent(e);
}

// Touch event at a place given in [0, 1] across the window, as SDL gives it.
void touch(const char* type, int touchPointID, double x, double y, Uint32 timestamp) {
    Stage* stage = inputStage();
    if (!stage) return;
    TouchEvent e(type);
    e.touchPointID = touchPointID;
    // The stage size scales the fraction: x 0.25 on an 800-wide stage gives 200.
    e.stageX = x * stage->stageWidth;
    e.stageY = y * stage->stageHeight;
    e.timestamp = timestamp;
    stage->dispatchEvent(e);
}

// A finger whose lift never came ends where it was last seen.
void endLost(const FingerTable::Finger& f, Uint32 timestamp) {
    touch(TouchEvent::TOUCH_END, f.touchPointID, f.x, f.y, timestamp);
}

// A landing first ends the fingers SDL no longer reports down (their device was removed,
// their lift was lost) and a stale entry of the same finger, so none is kept for good.
void land(const SDL_TouchFingerEvent& f) {
    FingerTable::Key key{f.touchId, f.fingerId};
    fingers.forgetLost([](const FingerTable::Key& k) { return fingerDown(k.device, k.finger); },
                       [&](const FingerTable::Finger& lost) { endLost(lost, f.timestamp); });
    if (FingerTable::Finger* stale = fingers.find(key)) {
        FingerTable::Finger gone = *stale;
        fingers.lift(key);
        endLost(gone, f.timestamp);
    }
    // This touchPointID numbers the begin and the finger's later moves and end.
    int number = fingers.land(key, f.x, f.y, fingerDown(f.touchId, f.fingerId)).touchPointID;
    touch(TouchEvent::TOUCH_BEGIN, number, f.x, f.y, f.timestamp);
}

// Answers whether the event was a finger event. The touches SDL makes up from the mouse are
// dropped (the mouse events themselves arrive), and so are moves and lifts of a finger that
// landed before we listened, so every end follows a begin. A place that is not a finite
// number never reaches the stage: such a landing or move is dropped, such a lift ends the
// touch where the finger was last seen.
bool fingerEvent(const SDL_Event& event) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    // Rejects NaN and infinity.
    bool placed = std::isfinite(f.x) && std::isfinite(f.y);
    switch (event.type) {
        case SDL_FINGERDOWN:
            // Mouse-made touches are still reported as consumed.
            if (f.touchId != SDL_MOUSE_TOUCHID && placed) land(f);
            return true;
        case SDL_FINGERMOTION: {
            FingerTable::Finger* known = fingers.find({f.touchId, f.fingerId});
            // The stored place stays untouched, so a later lost end uses the last finite place.
            if (!known || !placed) return true;
            known->x = f.x;
            known->y = f.y;
            touch(TouchEvent::TOUCH_MOVE, known->touchPointID, f.x, f.y, f.timestamp);
            return true;
        }
        case SDL_FINGERUP: {
            FingerTable::Key key{f.touchId, f.fingerId};
            FingerTable::Finger* known = fingers.find(key);
            if (!known) return true;
            // Copied before lift removes the entry, so the end still has its number and place.
            FingerTable::Finger last = *known;
            fingers.lift(key);
            if (placed) touch(TouchEvent::TOUCH_END, last.touchPointID, f.x, f.y, f.timestamp);
            else endLost(last, f.timestamp);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

bool enableGamepads() {
    static bool started = false;
    if (started) return true;
    // A failure is traced and not remembered, so the next call tries again.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        runtime::trace(std::string("No gamepads: ") + SDL_GetError());
        return false;
    }
    started = true;
    return true;
}

void setInputStage(Stage* stage) { overrideStage = stage; }

// A null query restores SDL's own.
void setFingerQuery(FingerQuery query) { fingerDown = query ? std::move(query) : FingerQuery(sdlFingerDown); }

Stage* inputStage() { return overrideStage ? overrideStage : Lib::stage(); }

void connectInputPump(Window& window) {
    window.setEventHook([](const SDL_Event& e) { handleInputEvent(e); });
}

int keyCodeOf(SDL_Keycode key) {
    // Ranges offset from a base: c gives 2 + 65 = 67, 7 gives 55, keypad 1 gives 97, F1 gives 112,
    // F13 gives 124; keypad 0 maps to 96 in the switch below.
    if (key >= SDLK_a && key <= SDLK_z) return int(key - SDLK_a) + 65;
    if (key >= SDLK_0 && key <= SDLK_9) return int(key - SDLK_0) + 48;
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return int(key - SDLK_KP_1) + 97;
    if (key >= SDLK_F1 && key <= SDLK_F12) return int(key - SDLK_F1) + 112;
    if (key >= SDLK_F13 && key <= SDLK_F15) return int(key - SDLK_F13) + 124;
    switch (key) {
        case SDLK_BACKSPACE: return 8;
        case SDLK_TAB: return 9;
        case SDLK_RETURN: return 13;
        case SDLK_LSHIFT: case SDLK_RSHIFT: return 16;
        case SDLK_LCTRL: case SDLK_RCTRL: return 17;
        case SDLK_LALT: case SDLK_RALT: return 18;
        case SDLK_PAUSE: return 19;
        case SDLK_CAPSLOCK: return 20;
        case SDLK_ESCAPE: return 27;
        case SDLK_SPACE: return 32;
        case SDLK_PAGEUP: return 33;
        case SDLK_PAGEDOWN: return 34;
        case SDLK_END: return 35;
        case SDLK_HOME: return 36;
        case SDLK_LEFT: return 37;
        case SDLK_UP: return 38;
        case SDLK_RIGHT: return 39;
        case SDLK_DOWN: return 40;
        case SDLK_INSERT: return 45;
        case SDLK_DELETE: return 46;
        case SDLK_KP_0: return 96;
        case SDLK_KP_MULTIPLY: return 106;
        case SDLK_KP_PLUS: return 107;
        case SDLK_KP_ENTER: return 108;
        case SDLK_KP_MINUS: return 109;
        case SDLK_KP_PERIOD: return 110;
        case SDLK_KP_DIVIDE: return 111;
        case SDLK_SEMICOLON: return 186;
        case SDLK_EQUALS: return 187;
        case SDLK_COMMA: return 188;
        case SDLK_MINUS: return 189;
        case SDLK_PERIOD: return 190;
        case SDLK_SLASH: return 191;
        case SDLK_BACKQUOTE: return 192;
        case SDLK_LEFTBRACKET: return 219;
        case SDLK_BACKSLASH: return 220;
        case SDLK_RIGHTBRACKET: return 221;
        case SDLK_QUOTE: return 222;
        // handleInputEvent drops keys answering -1.
        default: return -1;
    }
}

bool handleInputEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int code = keyCodeOf(event.key.keysym.sym);
            if (code < 0) return true;  // a key we have no code for is dropped
            bool down = event.type == SDL_KEYDOWN;
            // Keyboard events bubble; charCode is 0 for keys with no character.
            KeyboardEvent e(down ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP, true, false,
                            charCodeOf(event.key.keysym.sym, event.key.keysym.mod), code);
            e.shiftKey = (event.key.keysym.mod & KMOD_SHIFT) != 0;
            e.ctrlKey = (event.key.keysym.mod & KMOD_CTRL) != 0;
            e.altKey = (event.key.keysym.mod & KMOD_ALT) != 0;
            e.repeat = event.key.repeat != 0;
            deliver(e);
            return true;
        }
        case SDL_MOUSEMOTION:
            mouse(MouseEvent::MOUSE_MOVE, event.motion.x, event.motion.y, event.motion.timestamp, event.motion.which);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            const char* type = nullptr;
            switch (event.button.button) {
                case SDL_BUTTON_LEFT: type = down ? MouseEvent::MOUSE_DOWN : MouseEvent::MOUSE_UP; break;
                case SDL_BUTTON_RIGHT: type = down ? MouseEvent::RIGHT_MOUSE_DOWN : MouseEvent::RIGHT_MOUSE_UP; break;
                case SDL_BUTTON_MIDDLE: type = down ? MouseEvent::MIDDLE_MOUSE_DOWN : MouseEvent::MIDDLE_MOUSE_UP; break;
                default: return true;
            }
            mouse(type, event.button.x, event.button.y, event.button.timestamp, event.button.which);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            // Wheel events SDL makes from touch are dropped.
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
            Stage* stage = inputStage();
            // Flipped scrolling is negated so the sign means one direction whatever the system
            // setting; the event sits at the last pointer position the stage saw.
            int delta = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            if (stage) mouse(MouseEvent::MOUSE_WHEEL, stage->mouseX, stage->mouseY, event.wheel.timestamp, 0, delta);
            return true;
        }
        case SDL_WINDOWEVENT:
            // Other window events are left to other handlers.
            if (event.window.event != SDL_WINDOWEVENT_LEAVE) return false;
            if (Stage* stage = inputStage())
                mouse(MouseEvent::MOUSE_OUT, stage->mouseX, stage->mouseY, event.window.timestamp, 0);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            openPad(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            closePad(event.cdevice.which);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            int device = padOf(event.caxis.which);
            int axis = event.caxis.axis;
            // Out-of-range axes are consumed without indexing the axes array.
            if (device < 0 || axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return true;
            pads[device].axes[axis] = axisValue(axis, event.caxis.value);
            JoystickEvent e(JoystickEvent::AXIS_MOVE);
            e.device = device;
            // Each axis event carries a copy of every axis of that pad.
            e.axis = pads[device].axes;
            deliver(e);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            int device = padOf(event.cbutton.which);
            if (device < 0) return true;
            bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            if (isDpad(event.cbutton.button)) {
                dpadChanged(device, event.cbutton.button, down);
                return true;
            }
            JoystickEvent e(down ? JoystickEvent::BUTTON_DOWN : JoystickEvent::BUTTON_UP);
            e.device = device;
            e.id = event.cbutton.button;
            deliver(e);
            return true;
        }
        default:
            // fingerEvent answers false for anything that is not a finger event, so those fall
            // through unhandled.
            return fingerEvent(event);
    }
}

// The started flag in enableGamepads is left as it is, so the subsystem is not started again.
void resetEventPump() {
    for (Pad& p : pads)
        if (p.controller) SDL_GameControllerClose(p.controller);
    pads.clear();
    fingers.clear();
    fingerDown = sdlFingerDown;
    overrideStage = nullptr;
}

}  // namespace platform
