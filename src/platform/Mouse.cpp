#include "platform/Mouse.h"

#include <SDL.h>

namespace platform {

// Without video the switch has nothing to act on.
void Mouse::hide() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_DISABLE);
}

void Mouse::show() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_ENABLE);
}

}  // namespace platform
