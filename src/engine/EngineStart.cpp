// Start-up seam and full-screen switching.
#include "app/FullScreen.h"
#include "app/Universal.h"
#include "engine/Engine.h"
#include "platform/InputEvents.h"
#include "platform/Stage.h"
#include "scripts/MyAssets.h"

namespace tessark {

namespace {
FullScreenHooks hooksFor(Engine& e) {
    FullScreenHooks h;
    h.resetShaders = [&e] { e.resetShaders(); };
    return h;
}
}  // namespace

void Engine::installFactory() {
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
        if (stage) {
            FullScreenHooks h = hooksFor(e);
            h.subscribeKeyDown = [&e] {
                if (!e.keyDownListener_)
                    e.keyDownListener_ = platform::makeListener([&e](platform::Event& ev) {
                        if (auto* k = dynamic_cast<platform::KeyboardEvent*>(&ev)) e.onKeyDown(*k);
                    });
                stage->addEventListener("keyDown", e.keyDownListener_, false, 2);
            };
            e.isFullScreen = adoptStartupFullScreen(*stage, h);
        }
    });
}

bool Engine::isInFullScreen() { return stage ? tessark::isInFullScreen(*stage) : isFullScreen; }

void Engine::toggleFullscreen() {
    if (!stage || !universal_) {
        isFullScreen = !isFullScreen;
        return;
    }
    FullScreenHooks h = hooksFor(*this);
    h.subscribeKeyDown = [this] {
        if (!keyDownListener_)
            keyDownListener_ = platform::makeListener([this](platform::Event& ev) {
                if (auto* k = dynamic_cast<platform::KeyboardEvent*>(&ev)) onKeyDown(*k);
            });
        stage->addEventListener("keyDown", keyDownListener_, false, 2);
    };
    h.unsubscribeKeyDown = [this] {
        if (keyDownListener_) stage->removeEventListener("keyDown", keyDownListener_);
    };
    tessark::toggleFullscreen(isFullScreen, *universal_, *stage, std::nullopt, h);
}

void Engine::onKeyDown(platform::KeyboardEvent& ev) {
    if (!stage || !universal_) return;
    FullScreenHooks h = hooksFor(*this);
    h.unsubscribeKeyDown = [this] {
        if (keyDownListener_) stage->removeEventListener("keyDown", keyDownListener_);
    };
    fullScreenKeyDown(ev.keyCode, isFullScreen, *universal_, *stage, h);
}

}  // namespace tessark
