#include "platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace platform {

namespace {
std::function<void(const std::string&)>& handler() {
    static std::function<void(const std::string&)> h;
    return h;
}

bool isSet(const char* value) { return value && *value; }

bool isHeadlessDriver(const char* driver) {
    return isSet(driver) && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

// A box nobody can see would wait forever for its OK button.
bool hasDisplay() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        const char* driver = SDL_GetCurrentVideoDriver();
        return isSet(driver) && !isHeadlessDriver(driver) && SDL_GetNumVideoDisplays() > 0;
    }
    if (isHeadlessDriver(SDL_getenv("SDL_VIDEODRIVER"))) return false;
    return isSet(SDL_getenv("DISPLAY")) || isSet(SDL_getenv("WAYLAND_DISPLAY"));
}
}  // namespace

void setErrorBoxHandler(std::function<void(const std::string&)> h) { handler() = std::move(h); }

void showErrorBox(const std::string& message) {
    // Always on stderr as well: an unattended run has nobody to read the box.
    std::fprintf(stderr, "Error: %s\n", message.c_str());
    std::fflush(stderr);
    if (handler()) {
        handler()(message);
        return;
    }
    if (hasDisplay()) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error", message.c_str(), nullptr);
}

}  // namespace platform
