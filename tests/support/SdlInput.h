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

inline void button(Uint8 which, bool down, int x = 0, int y = 0, Uint32 time = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    e.button.timestamp = time;
    platform::handleInputEvent(e);
}

inline void motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    platform::handleInputEvent(e);
}

inline void wheel(int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    platform::handleInputEvent(e);
}

}  // namespace testsupport::sdl
