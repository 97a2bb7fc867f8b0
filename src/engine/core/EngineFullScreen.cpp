// Full-screen switching: the engine's Escape handler and the program's switch.
#include "engine/core/Engine.h"
#include "engine/graphics/StatsOverlay.h"
#include "platform/InputEvents.h"
#include "platform/Stage.h"

namespace tessark {

// The engine's Escape handler goes on the stage while the engine holds full screen.
FullScreenHooks Engine::fullScreenHooks() {
    FullScreenHooks h;
    h.resetShaders = [this] { resetShaders(); };
    h.stats = stats.get();
    // The listener is made once and kept, so later calls add the same object again and the
    // unsubscribe hook can remove exactly the one that was added.
    h.subscribeKeyDown = [this] {
        if (!keyDownListener_)
            keyDownListener_ = platform::makeListener([this](platform::Event& ev) {
                if (auto* k = dynamic_cast<platform::KeyboardEvent*>(&ev)) onKeyDown(*k);
            });
        stage->addEventListener("keyDown", keyDownListener_, false, 2);
    };
    h.unsubscribeKeyDown = [this] {
        // Does nothing when the engine never subscribed, since no listener exists yet.
        if (keyDownListener_) stage->removeEventListener("keyDown", keyDownListener_);
    };
    return h;
}

void Engine::adoptStartupFullScreen() {
    if (!stage) return;
    // The engine's flag is read from the stage here, so a program that starts in full screen gets
    // the Escape handler without ever calling the switch.
    isFullScreen = isInFullScreen();
    if (isFullScreen) fullScreenHooks().subscribeKeyDown();
}

bool Engine::isInFullScreen() {
    // Without a stage, the engine's own flag is the only record of the mode.
    return stage ? stage->displayState() == platform::StageDisplayState::FULL_SCREEN_INTERACTIVE : isFullScreen;
}

void Engine::toggleFullscreen(std::optional<bool> leave) {
    if (!stage || !fullScreenSwitch_) {
        // Only the flag changes here. A leave of true always gives false; nullopt or false flips
        // the flag, so true becomes false and false becomes true.
        isFullScreen = leave.value_or(false) ? false : !isFullScreen;
        return;
    }
    // The switch receives the current flag, the request and a fresh set of hooks; this method sets
    // no state itself on this path.
    fullScreenSwitch_(isFullScreen, leave, fullScreenHooks());
}

void Engine::onKeyDown(platform::KeyboardEvent& ev) {
    // Escape only ever asks to leave full screen, never to enter it.
    if (ev.keyCode == 27) toggleFullscreen(true);
}

}  // namespace tessark
