#pragma once
// Synthetic SDL input events fed through the platform's event pump, as the window would.
#include <SDL.h>

#include "platform/EventPump.h"

namespace testsupport::sdl {

inline void key(SDL_Keycode sym, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    platform::handleInputEvent(e);
}

// `mouse` is SDL_TOUCH_MOUSEID for the mouse events SDL makes of a finger.
inline void button(Uint8 which, bool down, int x = 0, int y = 0, Uint32 time = 0, Uint32 mouse = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = mouse;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    e.button.timestamp = time;
    platform::handleInputEvent(e);
}

inline void motion(int x, int y, Uint32 mouse = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = mouse;
    e.motion.x = x;
    e.motion.y = y;
    platform::handleInputEvent(e);
}

// A finger event at (x, y) in [0, 1] across the window.
inline SDL_Event fingerEvent(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1,
                             Uint32 time = 0) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.timestamp = time;
    return e;
}

inline void finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1, Uint32 time = 0) {
    platform::handleInputEvent(fingerEvent(type, id, x, y, device, time));
}

// The first finger landing on, moving to or lifting from window pixel (x, y) of a window of
// w by h pixels, as SDL reports it: first the mouse events it makes of the finger, then the
// finger's own.
inline void firstFinger(Uint32 type, int x, int y, int w, int h, Uint32 time = 0) {
    if (type == SDL_FINGERDOWN || type == SDL_FINGERMOTION) motion(x, y, SDL_TOUCH_MOUSEID);
    if (type != SDL_FINGERMOTION) button(SDL_BUTTON_LEFT, type == SDL_FINGERDOWN, x, y, time, SDL_TOUCH_MOUSEID);
    finger(type, 1, float(x) / float(w), float(y) / float(h), 1, time);
}

inline void wheel(int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    platform::handleInputEvent(e);
}

}  // namespace testsupport::sdl
