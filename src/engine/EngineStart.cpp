// Start-up seam and full-screen switching.
#include "app/FullScreen.h"
#include "app/Universal.h"
#include "engine/Engine.h"
#include "platform/InputEvents.h"
#include "platform/Stage.h"
#include "scripts/MyAssets.h"

namespace tessark {

// The engine's Escape handler goes on the stage while the engine holds full screen.
FullScreenHooks Engine::fullScreenHooks() {
    FullScreenHooks h;
    h.resetShaders = [this] { resetShaders(); };
    h.subscribeKeyDown = [this] {
        // The listener is made once and kept, so the later removal passes the very object that was
        // added.
        if (!keyDownListener_)
            keyDownListener_ = platform::makeListener([this](platform::Event& ev) {
                if (auto* k = dynamic_cast<platform::KeyboardEvent*>(&ev)) onKeyDown(*k);
            });
        stage->addEventListener("keyDown", keyDownListener_, false, 2);
    };
    h.unsubscribeKeyDown = [this] {
        if (keyDownListener_) stage->removeEventListener("keyDown", keyDownListener_);
    };
    return h;
}

void Engine::installFactory() {
    // Universal calls this with itself; the settings come from MyAssets, the engine wraps the root
    // sprite and is held in running, and isFullScreen takes what adoptStartupFullScreen returns
    // when a stage exists.
    Universal::setEngineFactory([](Universal& u) {
        EngineSettings s;
        s.physicsMode = scripts::MyAssets::physicsMode;
        s.debugDraw = scripts::MyAssets::debugDraw;
        s.initSceneID = scripts::MyAssets::initSceneID;
        s.stageWidth = scripts::MyAssets::stageWidth;
        s.stageHeight = scripts::MyAssets::stageHeight;
        s.landscape = scripts::MyAssets::landscape;
        s.showConsole = scripts::MyAssets::showConsole;
        auto rootSprite = std::static_pointer_cast<platform::Sprite>(u.shared_from_this());
        running = std::make_unique<Engine>(rootSprite, s);
        Engine& e = *running;
        e.universal_ = &u;
        if (stage) e.isFullScreen = adoptStartupFullScreen(*stage, e.fullScreenHooks());
    });
}

// Without a stage, the stored flag answers.
bool Engine::isInFullScreen() { return stage ? tessark::isInFullScreen(*stage) : isFullScreen; }

void Engine::toggleFullscreen(std::optional<bool> leave) {
    // Without a stage or Universal, only the flag changes: leave = true sets it false, and any
    // other argument flips it, so true becomes false and false becomes true.
    if (!stage || !universal_) {
        isFullScreen = leave.value_or(false) ? false : !isFullScreen;
        return;
    }
    tessark::toggleFullscreen(isFullScreen, *universal_, *stage, leave, fullScreenHooks());
}

void Engine::onKeyDown(platform::KeyboardEvent& ev) {
    // Escape, key code 27, leaves full screen.
    if (ev.keyCode == 27) toggleFullscreen(true);
}

}  // namespace tessark
