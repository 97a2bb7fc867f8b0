/*
 * Keeps the engine's input state in static members of Input, fed by the stage listeners that
 * enable and enableJoystick register. Key handlers mark _key and add codes to the per-frame press
 * and release lists, and controls are names for key lists. Gamepad axes, hats and buttons become
 * id strings that joyPress and joyRelease forward to bound controls as simulated key events.
 * update must run once per frame: it turns a pending swipe into the swiped flags, reads the
 * accelerometer, moves the pointer and empties the per-frame lists and flags, so pressed and
 * released see only what arrived since the previous update. resetStatics undoes all of it.
 */
#include "engine/input/Input.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/utils/Utils.h"
#include "platform/Capabilities.h"
#include "platform/EventPump.h"
#include "platform/Stage.h"
#include "runtime/Map.h"
#include "runtime/ToInt.h"

namespace tessark {

namespace {

// Codes outside _key, including negative ones, count as not held.
bool keyDown(int code) { return code >= 0 && size_t(code) < Input::_key.size() && Input::_key[code]; }

bool contains(const std::vector<int>& list, int code) {
    for (int v : list)
        if (v == code) return true;
    return false;
}

// The list keeps its length between frames: count marks the live prefix, and slots past it are
// reused before the vector grows.
void append(std::vector<int>& list, int& count, int code) {
    if (size_t(count) < list.size()) list[count] = code;
    else list.push_back(code);
    ++count;
}

void clearList(std::vector<int>& list, int& count) {
    // Slots are reset to -1 rather than removed, so contains, which walks the whole vector, cannot
    // match a code left over from an earlier frame; only non-negative codes are ever appended.
    for (int i = count - 1; i >= 0; --i) list[i] = -1;
    count = 0;
}

// Returns null for an unknown name, a null list or an empty one, so callers may index [0] on any
// non-null result.
const std::vector<int>* keysOf(const std::string& control) {
    auto it = Input::_control.find(control);
    if (it == Input::_control.end() || !it->second || it->second->empty()) return nullptr;
    return it->second.get();
}

// The shared walk of pressed/released over a control's keys, last to first.
bool anyInList(const std::string& control, const std::vector<int>& list, int count) {
    const std::vector<int>* keys = keysOf(control);
    if (!keys) return false;
    for (size_t i = keys->size(); i-- > 0;) {
        int k = (*keys)[i];
        // A negative entry in a control stands for any key, and it matches whenever the list has
        // anything this frame.
        if (k < 0) {
            if (count != 0) return true;
        } else if (contains(list, k)) {
            return true;
        }
    }
    return false;
}

bool codeInList(double code, const std::vector<int>& list, int count) {
    // A negative code asks whether any key changed this frame. Other codes are truncated to an
    // int, so 65.9 looks up 65.
    if (code < 0) return count != 0;
    return contains(list, runtime::truncToInt(code));
}

// The control's first key; 0 for an unknown or empty control.
int firstKeyOf(const std::string& control) {
    const std::vector<int>* keys = keysOf(control);
    return keys ? (*keys)[0] : 0;
}

// The control an id is bound to, or null.
const std::string* boundControl(const std::string& id) {
    // Returns the first match in binding order; the id is compared as a whole string such as "0,
    // 3".
    for (const auto& [bound, control] : Input::_joyControlMap)
        if (bound == id) return &control;
    return nullptr;
}

platform::KeyboardEvent keyEvent(const char* type, int code) {
    return platform::KeyboardEvent(type, true, true, code, code);
}

std::string joyId(int device, const char* suffix, int index) {
    return std::to_string(device) + suffix + std::to_string(index);
}

std::string joyId(int device, const char* suffix) { return std::to_string(device) + suffix; }

}  // namespace

void Input::listen(const char* type, platform::EventListener listener, int priority) {
    _stage->addEventListener(type, listener, false, priority);
    // Kept so resetStatics can remove exactly these registrations.
    _listeners.emplace_back(type, std::move(listener));
}

template <class E>
static platform::EventListener handlerFor(void (*handler)(const E&)) {
    return platform::makeListener([handler](platform::Event& e) {
        // Events of another class sent under the same type name are ignored.
        if (auto* typed = dynamic_cast<E*>(&e)) handler(*typed);
    });
}

void Input::listen(const char* type, void (*handler)(const platform::KeyboardEvent&)) {
    // Keyboard, mouse and gamepad handlers register at priority 2; touch handlers pass their own
    // priority, and enable gives them 0.
    listen(type, handlerFor(handler), 2);
}
void Input::listen(const char* type, void (*handler)(const platform::MouseEvent&)) {
    listen(type, handlerFor(handler), 2);
}
void Input::listen(const char* type, void (*handler)(const platform::JoystickEvent&)) {
    listen(type, handlerFor(handler), 2);
}
void Input::listen(const char* type, void (*handler)(const platform::TouchEvent&), int priority) {
    listen(type, handlerFor(handler), priority);
}

void Input::enable() {
    // A repeated call does nothing. Without an engine stage, enable returns before marking itself
    // enabled, so a later call can still succeed.
    if (_enabled) return;
    if (!Engine::stage) return;
    _stage = Engine::stage;
    listen("keyDown", onKeyDown);
    listen("keyUp", onKeyUp);
    listen("mouseDown", onMouseDown);
    listen("mouseUp", onMouseUp);
    listen("mouseWheel", onMouseWheel);
    listen("rightMouseDown", onRightMouseDown);
    listen("rightMouseUp", onRightMouseUp);
    listen("middleMouseDown", onMiddleMouseDown);
    listen("middleMouseUp", onMiddleMouseUp);

    // The touch map and touch listeners exist only where the platform reports touch support, and
    // the touch handlers check the map for null.
    multiTouchEnabled = platform::supportsTouchEvents();
    if (multiTouchEnabled) {
        multiTouchPoints = std::make_unique<std::map<std::string, platform::TouchEvent>>();
        listen("touchBegin", onTouchBegin, 0);
        listen("touchMove", onTouchMove, 0);
        listen("touchEnd", onTouchEnd, 0);
    }
    platform::accelerometerSupported();  // opens the sensor that update reads, where there is one
    // Mouse and touch events reach the stage only, which the root sprite covers: the agent follows them there.
    _gestureAgent = std::make_unique<platform::GestureAgent>();
    _gestureAgent->onSwipe = [](double x, double y) { onSwipe(x, y); };
    _gestureAgent->attach(*_stage);

    mouseX = mouseY = 0;
    swipeDirection = -1;
    swipedLeft = swipedRight = swipedUp = swipedDown = false;
    accelX = accelY = accelZ = 0;
    numTouches = 0;
    _enabled = true;
}

void Input::define(const std::string& control, KeyList keys) { _control[control] = std::move(keys); }

bool Input::check(const std::string& control) {
    const std::vector<int>* keys = keysOf(control);
    if (!keys) return false;
    // Walks the keys last to first and stops at the first held one; an entry below 0 means any key
    // is held.
    for (size_t i = keys->size(); i-- > 0;) {
        int k = (*keys)[i];
        if (k < 0) {
            if (_keyNum > 0) return true;
        } else if (keyDown(k)) {
            return true;
        }
    }
    return false;
}

bool Input::check(double code) {
    // A negative code asks for any held key. NaN reads key 0, and codes of 2^30 or more map to -1,
    // so they read as not held.
    if (code < 0) return _keyNum > 0;
    if (std::isnan(code)) return keyDown(0);
    return keyDown(code >= double(1 << 30) ? -1 : int(code));
}

bool Input::pressed(const std::string& control) { return anyInList(control, _press, _pressNum); }
bool Input::pressed(double code) { return codeInList(code, _press, _pressNum); }
bool Input::released(const std::string& control) { return anyInList(control, _release, _releaseNum); }
bool Input::released(double code) { return codeInList(code, _release, _releaseNum); }

int Input::indexOf(const std::vector<int>& list, int value) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == value) return int(i);
    return -1;
}

void Input::onKeyDown(const platform::KeyboardEvent& event) {
    int code = event.keyCode;
    lastKey = code;
    // Codes above 7000 only update lastKey; they change no key state and reach no hook.
    if (code > 7000) return;
    // Code 8 deletes the last typed character, and space, 0–9 and A–Z are typed as the characters
    // of their own codes.
    if (code == 8) {
        if (!keyString.empty()) keyString.pop_back();
    } else if (code == 32 || (code >= 48 && code <= 57) || (code >= 65 && code <= 90)) {
        // Drops the oldest character first. A string of 101 characters loses one before the push,
        // so it never grows past kKeyStringMax + 1.
        if (int(keyString.size()) > kKeyStringMax) keyString.erase(0, 1);
        keyString.push_back(char(code));
    }
    // Key repeat while a key is held adds nothing, so _keyNum counts distinct held keys and each
    // press is listed once.
    if (code >= 0 && !keyDown(code)) {
        if (size_t(code) >= _key.size()) _key.resize(size_t(code) + 1, false);
        _key[code] = true;
        _keyNum += 1;
        append(_press, _pressNum, code);
    }
    if (hooks.anyKeyPressed) hooks.anyKeyPressed(event);
}

void Input::onKeyUp(const platform::KeyboardEvent& event) {
    int code = event.keyCode;
    if (code > 7000) return;
    // Releasing a key that is not held, or is out of range, changes no state but still reaches the
    // hook.
    if (keyDown(code)) {
        _key[code] = false;
        _keyNum -= 1;
        append(_release, _releaseNum, code);
    }
    if (hooks.anyKeyReleased) hooks.anyKeyReleased(event);
}

void Input::simulateKeyPress(const std::string& control) {
    // An unknown control presses key 0, which is firstKeyOf's fallback; the keyState hook runs
    // after the key state has changed.
    onKeyDown(keyEvent("keyDown", firstKeyOf(control)));
    if (hooks.keyState) hooks.keyState(control, true, false);
}

void Input::simulateKeyRelease(const std::string& control) {
    onKeyUp(keyEvent("keyUp", firstKeyOf(control)));
    if (hooks.keyState) hooks.keyState(control, false, true);
}

void Input::update() {
    swipedLeft = swipedRight = swipedUp = swipedDown = false;
    // The values 0 to 3 are left, right, up and down, as set by onSwipe. The hook runs once for
    // the swipe, and then the direction is consumed.
    if (swipeDirection > -1) {
        switch (swipeDirection) {
            case 0: swipedLeft = true; break;
            case 1: swipedRight = true; break;
            case 2: swipedUp = true; break;
            case 3: swipedDown = true; break;
            default: break;
        }
        if (hooks.swiped) hooks.swiped();
        swipeDirection = -1;
    }
    // The last reading is kept when the sensor gives none.
    if (platform::Acceleration a; platform::readAccelerometer(a)) {
        accelX = a.x;
        accelY = a.y;
        accelZ = a.z;
    }
    // Without a stage, the pointer is mapped from stage position 0,0.
    pointTo(Engine::stage ? Engine::stage->mouseX : 0, Engine::stage ? Engine::stage->mouseY : 0);
    // After this, pressed and released find nothing until the next key event, so they report only
    // events since the last update.
    clearList(_press, _pressNum);
    clearList(_release, _releaseNum);
    mousePressed = mouseReleased = false;
    rightMousePressed = rightMouseReleased = false;
    middleMousePressed = middleMouseReleased = false;
    mouseWheelDelta = 0;
}

namespace {

// A button going down changes nothing while it is held already.
void buttonDown(bool& down, bool& up, bool& pressed) {
    if (down) return;
    down = true;
    up = false;
    pressed = true;
}

// Up is applied even when the button was not down, so a release always sets released.
void buttonUp(bool& down, bool& up, bool& released) {
    up = true;
    released = true;
    down = false;
}

}  // namespace

void Input::pointTo(double stageX, double stageY) {
    // With an offset of 40 and a scale of 2, stage x 240 gives mouseX = (240 - 40) / 2 = 100.
    mouseX = (stageX - Engine::screenOffsetX) / Engine::screenScaleX;
    mouseY = (stageY - Engine::screenOffsetY) / Engine::screenScaleY;
}

// A finger has no hover that brought the pointer over a button a step before its press:
// the press takes the pointer to the finger, so the step sees it pressed where it landed.
void Input::onMouseDown(const platform::MouseEvent& event) {
    if (event.fromTouch && !mouseDown) pointTo(event.stageX, event.stageY);
    buttonDown(mouseDown, mouseUp, mousePressed);
}
void Input::onMouseUp(const platform::MouseEvent&) { buttonUp(mouseDown, mouseUp, mouseReleased); }
void Input::onRightMouseDown(const platform::MouseEvent&) {
    buttonDown(rightMouseDown, rightMouseUp, rightMousePressed);
}
void Input::onRightMouseUp(const platform::MouseEvent&) { buttonUp(rightMouseDown, rightMouseUp, rightMouseReleased); }
void Input::onMiddleMouseDown(const platform::MouseEvent&) {
    buttonDown(middleMouseDown, middleMouseUp, middleMousePressed);
}
void Input::onMiddleMouseUp(const platform::MouseEvent&) {
    buttonUp(middleMouseDown, middleMouseUp, middleMouseReleased);
}

void Input::onMouseWheel(const platform::MouseEvent& event) {
    mouseWheel = true;
    // The delta is the last event's; several wheel events in one frame are not summed.
    mouseWheelDelta = event.delta;
}

void Input::onTouchBegin(const platform::TouchEvent& event) {
    if (hooks.multiTouchStart) hooks.multiTouchStart(event);
    // Points are keyed by touchPointID as text, so a later event for the same id replaces the
    // stored one.
    if (multiTouchPoints) multiTouchPoints->insert_or_assign(std::to_string(event.touchPointID), event);
    numTouches += 1;
}

void Input::onTouchMove(const platform::TouchEvent& event) {
    if (hooks.multiTouchDrag) hooks.multiTouchDrag(event);
    if (multiTouchPoints) multiTouchPoints->insert_or_assign(std::to_string(event.touchPointID), event);
}

void Input::onTouchEnd(const platform::TouchEvent& event) {
    if (hooks.multiTouchEnd) hooks.multiTouchEnd(event);
    if (multiTouchPoints) multiTouchPoints->erase(std::to_string(event.touchPointID));
    numTouches -= 1;
}

void Input::onSwipe(double x, double y) {
    // Vertical wins ties: x = 3, y = -3 gives 2 (up). Otherwise y > 0 gives 3 (down), x > 0 gives
    // 1 (right), and anything else gives 0 (left).
    if (std::abs(y) >= std::abs(x)) swipeDirection = y > 0 ? 3 : 2;
    else swipeDirection = x > 0 ? 1 : 0;
}

// ---- Gamepad -------------------------------------------------------------------

void Input::enableJoystick() {
    if (_joystickEnabled) return;
    if (!Engine::stage) return;
    // Reuses a stage already set by enable, so both sets of listeners sit on one dispatcher for
    // resetStatics to undo.
    if (!_stage) _stage = Engine::stage;
    _joystickEnabled = true;
    platform::enableGamepads();
    listen("axisMove", onJoyAxisMove);
    listen("ballMove", onJoyBallMove);
    listen("hatMove", onJoyHatMove);
    listen("buttonDown", onJoyButtonDown);
    listen("buttonUp", onJoyButtonUp);
}

void Input::initJoyController(const platform::JoystickEvent& event) {
    // operator[] creates the device entry on first sight. Axis states start neutral for as many
    // axes as the event carries, and button states are dropped.
    JoyDevice& d = _joyDevices[event.device];
    d.ready = true;
    d.axisState.assign(event.axis.size(), 0);
    d.hatState[0] = d.hatState[1] = 0;
    d.buttonState.clear();
}

Input::JoyDevice& Input::device(const platform::JoystickEvent& event) {
    auto it = _joyDevices.find(event.device);
    // Only the first event from a device, or one from a device not yet ready, resets its state.
    if (it == _joyDevices.end() || !it->second.ready) initJoyController(event);
    return _joyDevices[event.device];
}

void Input::onJoyAxisMove(const platform::JoystickEvent& event) {
    JoyDevice& d = device(event);
    for (size_t i = 0; i < event.axis.size(); ++i) {
        double v = event.axis[i];
        // With joySensitivity 0.12, -0.5 reads -1, 0.1 reads 0 and 0.3 reads 1; values of exactly
        // ±0.12 read 0.
        int now = v < -joySensitivity ? -1 : (v > joySensitivity ? 1 : 0);
        int old = i < d.axisState.size() ? d.axisState[i] : 0;
        // A swing from -1 to 1 in one event first releases the "-axis" id and then presses the
        // "+axis" id, e.g. "0, +axis 1" for device 0, axis 1.
        if (now != old) {
            if (old == -1) joyRelease(joyId(event.device, ", -axis ", int(i)));
            else if (old == 1) joyRelease(joyId(event.device, ", +axis ", int(i)));
            if (now == -1) joyPress(joyId(event.device, ", -axis ", int(i)));
            else if (now == 1) joyPress(joyId(event.device, ", +axis ", int(i)));
        }
        // An event with more axes than the device started with grows the state with neutral
        // entries.
        if (i >= d.axisState.size()) d.axisState.resize(i + 1, 0);
        d.axisState[i] = now;
    }
    // The raw values are kept for getButtonPressure.
    d.axisPressure = event.axis;
}

void Input::onJoyHatMove(const platform::JoystickEvent& event) {
    JoyDevice& d = device(event);
    int oldX = d.hatState[0], oldY = d.hatState[1];
    // Each hat axis works like a stick axis with -1, 0 or 1: x gives the left and right ids, and y
    // gives the up and down ids.
    if (event.x != oldX) {
        if (oldX == -1) joyRelease(joyId(event.device, ", left hat"));
        else if (oldX == 1) joyRelease(joyId(event.device, ", right hat"));
        if (event.x == -1) joyPress(joyId(event.device, ", left hat"));
        else if (event.x == 1) joyPress(joyId(event.device, ", right hat"));
    }
    if (event.y != oldY) {
        if (oldY == -1) joyRelease(joyId(event.device, ", up hat"));
        else if (oldY == 1) joyRelease(joyId(event.device, ", down hat"));
        if (event.y == -1) joyPress(joyId(event.device, ", up hat"));
        else if (event.y == 1) joyPress(joyId(event.device, ", down hat"));
    }
    // Non-finite positions are stored as centred; other positions are truncated.
    d.hatState[0] = std::isfinite(event.x) ? int(event.x) : 0;
    d.hatState[1] = std::isfinite(event.y) ? int(event.y) : 0;
}

void Input::onJoyButtonDown(const platform::JoystickEvent& event) {
    JoyDevice& d = device(event);
    // A negative id skips the state table but still produces a press id.
    if (event.id >= 0) {
        if (size_t(event.id) >= d.buttonState.size()) d.buttonState.resize(size_t(event.id) + 1, false);
        d.buttonState[event.id] = true;
    }
    joyPress(joyId(event.device, ", ", event.id));
}

void Input::onJoyButtonUp(const platform::JoystickEvent& event) {
    JoyDevice& d = device(event);
    if (event.id >= 0) {
        if (size_t(event.id) >= d.buttonState.size()) d.buttonState.resize(size_t(event.id) + 1, false);
        d.buttonState[event.id] = false;
    }
    joyRelease(joyId(event.device, ", ", event.id));
}

void Input::joyPress(const std::string& id) {
    // The control name is copied, so the call does not depend on _joyControlMap entries, which
    // hooks reached from simulateKeyPress could change.
    if (const std::string* control = boundControl(id)) simulateKeyPress(std::string(*control));
    if (hooks.anyGamepadPressed) hooks.anyGamepadPressed(id);
}

void Input::joyRelease(const std::string& id) {
    if (const std::string* control = boundControl(id)) simulateKeyRelease(std::string(*control));
    if (hooks.anyGamepadReleased) hooks.anyGamepadReleased(id);
}

void Input::mapJoystickButton(const std::string& id, const std::string& control) {
    JoystickButton button = JoystickButton::fromID(id);
    auto bound = _joyControlMap.end();
    for (auto it = _joyControlMap.begin(); it != _joyControlMap.end(); ++it)
        if (it->first == id) bound = it;
    // Rebinding an id first takes its button out of the old control's list, so one id feeds one
    // control, and the binding keeps its place in _joyControlMap.
    if (bound != _joyControlMap.end()) {
        auto old = _controlButtonMap.find(bound->second);
        if (old != _controlButtonMap.end()) {
            auto& list = old->second;
            for (size_t i = 0; i < list.size();) {
                if (list[i].equals(button)) list.erase(list.begin() + long(i));
                else ++i;
            }
        }
    }
    // Mapping an id to the control it already has removes the button and adds it back, leaving one
    // entry.
    _controlButtonMap[control].push_back(button);
    if (bound != _joyControlMap.end()) bound->second = control;
    else _joyControlMap.emplace_back(id, control);
}

double Input::getButtonPressure(const std::string& control) {
    auto it = _controlButtonMap.find(control);
    // A control with no gamepad buttons reads 1 or 0 from its keys, and a held key always gives
    // full pressure.
    if (it == _controlButtonMap.end()) return check(control) ? 1 : 0;
    if (check(control)) return 1;
    double pressure = 0;
    for (const JoystickButton& b : it->second) {
        // a[0] is the device, a[2] the axis, hat or button index, and a[3] the direction. Entries
        // shorter than 3, or for a device not yet ready, are skipped.
        int dev = b.a.empty() ? 0 : b.a[0];
        auto d = _joyDevices.find(dev);
        if (d == _joyDevices.end() || !d->second.ready || b.a.size() < 3) continue;
        const JoyDevice& jd = d->second;
        switch (b.a[JoystickButton::TYPE]) {
            case JoystickButton::AXIS: {
                size_t index = size_t(std::max(b.a[2], 0));
                // An axis counts only while its state matches the bound direction. Its pressure is
                // the raw magnitude, so -0.6 on a "-axis" binding gives 0.6, and the largest value
                // over all bindings wins.
                if (b.a.size() > 3 && b.a[2] >= 0 && index < jd.axisState.size() && jd.axisState[index] == b.a[3]) {
                    double value = index < jd.axisPressure.size() ? std::abs(jd.axisPressure[index]) : 0;
                    pressure = std::max(pressure, value);
                }
                break;
            }
            case JoystickButton::HAT:
                // A hat or button in its bound state gives full pressure and ends the search.
                if (b.a.size() > 3 && (b.a[2] == 0 || b.a[2] == 1) && jd.hatState[b.a[2]] == b.a[3]) return 1;
                break;
            case JoystickButton::BUTTON:
                if (b.a[2] >= 0 && size_t(b.a[2]) < jd.buttonState.size() && jd.buttonState[b.a[2]]) return 1;
                break;
            default: break;
        }
    }
    return pressure;
}

void Input::saveJoystickConfig(const std::string& name) {
    runtime::MapRef bindings = runtime::Map::makeStringMap();
    for (const auto& [id, control] : _joyControlMap) bindings->set(runtime::Value(id), runtime::Value(control));
    joyData = runtime::Map::makeStringMap();
    joyData->set(runtime::Value("_joyControlMap"), runtime::Value(bindings));
    joyData->set(runtime::Value("joySensitivity"), runtime::Value(joySensitivity));
    // Stored under "_jc-" followed by the name; joyData only holds the map for the length of this
    // call.
    utils::Utils::saveMap(joyData, "_jc-" + name);
    joyData = nullptr;
}

void Input::loadJoystickConfig(const std::string& name) {
    joyData = runtime::Map::makeStringMap();
    // Bindings and sensitivity are replaced inside the callback, so they change only when loadMap
    // calls it, and joyData must stay set until then.
    utils::Utils::loadMap(joyData, "_jc-" + name, [](bool) {
        // Nothing saved under the name (or not a map): the binding table stays empty.
        runtime::MapRef bindings = joyData->get(runtime::Value("_joyControlMap")).asMap();
        _joyControlMap.clear();
        if (bindings)
            for (const auto& [id, control] : *bindings) _joyControlMap.emplace_back(id.text(), control.text());
        _controlButtonMap.clear();
        // The button lists are rebuilt from the ids so that both tables agree.
        for (const auto& [id, control] : _joyControlMap)
            _controlButtonMap[control].push_back(JoystickButton::fromID(id));
        joySensitivity = joyData->get(runtime::Value("joySensitivity")).asNumber();
        joyData = nullptr;
    });
}

void Input::clearJoystickConfig() {
    _joyControlMap.clear();
    _controlButtonMap.clear();
    // 0.12 is also the sensitivity at startup.
    joySensitivity = 0.12;
}

void Input::resetStatics() {
    // Undo the registrations when their stage is still the engine's (else it may be gone).
    if (_stage && _stage == Engine::stage) {
        for (auto& [type, listener] : _listeners) _stage->removeEventListener(type, listener);
        if (_gestureAgent) _gestureAgent->detach();
    } else if (_gestureAgent) {
        _gestureAgent->forget();
    }
    _gestureAgent.reset();
    _listeners.clear();
    _stage = nullptr;
    hooks = InputHooks{};
    joyData = nullptr;
    _enabled = false;
    _key.clear();
    _keyNum = 0;
    _press.clear();
    _pressNum = 0;
    _release.clear();
    _releaseNum = 0;
    _control.clear();
    keyString.clear();
    lastKey = 0;
    mouseX = mouseY = 0;
    // The mouse starts up, so hovering works before the first click.
    mouseDown = mousePressed = mouseReleased = false;
    mouseUp = true;
    rightMouseDown = rightMouseUp = rightMousePressed = rightMouseReleased = false;
    middleMouseDown = middleMouseUp = middleMousePressed = middleMouseReleased = false;
    mouseWheel = false;
    mouseWheelDelta = 0;
    multiTouchEnabled = false;
    multiTouchPoints.reset();
    numTouches = 0;
    swipeDirection = -1;
    swipedLeft = swipedRight = swipedUp = swipedDown = false;
    accelX = accelY = accelZ = 0;
    // Closes the sensor that enable opened.
    platform::closeAccelerometer();
    _joystickEnabled = false;
    joySensitivity = 0.12;
    _joyControlMap.clear();
    _controlButtonMap.clear();
    _joyDevices.clear();
}

}  // namespace tessark
