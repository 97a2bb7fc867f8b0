#pragma once
#include <functional>
#include <optional>

namespace platform {
class DisplayObject;
}

namespace tessark {

// What the engine does around a switch of the window between full screen and a window.
struct FullScreenHooks {
    std::function<void()> subscribeKeyDown;    // the engine's onKeyDown on the stage, priority 2
    std::function<void()> unsubscribeKeyDown;
    std::function<void()> resetShaders;
    platform::DisplayObject* stats = nullptr;  // the statistics overlay, if shown
};

// The program's full-screen switch, handed to the engine at start-up: the program owns the
// root sprite and knows how to fit it to the screen. Leaves full screen when `isFullScreen`
// (or `leave` is true), else enters it, and updates the flag.
using FullScreenSwitch =
    std::function<void(bool& isFullScreen, std::optional<bool> leave, const FullScreenHooks& hooks)>;

}  // namespace tessark
