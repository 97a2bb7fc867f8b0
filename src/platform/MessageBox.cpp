#include "platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>

namespace platform {

namespace {
std::function<void(const std::string&)>& handler() {
    static std::function<void(const std::string&)> h;
    return h;
}
}  // namespace

void setErrorBoxHandler(std::function<void(const std::string&)> h) { handler() = std::move(h); }

void showErrorBox(const std::string& message) {
    if (handler()) {
        handler()(message);
        return;
    }
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error", message.c_str(), nullptr) != 0)
        std::fprintf(stderr, "Error: %s\n", message.c_str());
}

}  // namespace platform
