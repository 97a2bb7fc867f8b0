#include "platform/Capabilities.h"

#include <SDL.h>

namespace platform {

std::optional<Capabilities::Pinned> Capabilities::pinned_;

namespace {
SDL_DisplayMode desktopMode() {
    SDL_DisplayMode mode{};
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        mode.w = 0;
        mode.h = 0;
    }
    return mode;
}
}  // namespace

double Capabilities::screenResolutionX() { return pinned_ ? pinned_->x : desktopMode().w; }

double Capabilities::screenResolutionY() { return pinned_ ? pinned_->y : desktopMode().h; }

double Capabilities::screenDPI() {
    if (pinned_) return pinned_->dpi;
    float ddpi = 0, hdpi = 0, vdpi = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayDPI(0, &ddpi, &hdpi, &vdpi) == 0 && hdpi > 0) return hdpi;
    return 72;
}

void Capabilities::pin(double x, double y, double dpi) { pinned_ = Pinned{x, y, dpi}; }

void Capabilities::resetStatics() { pinned_.reset(); }

}  // namespace platform
