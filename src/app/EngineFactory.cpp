/*
 * Registers with Universal a factory that builds the engine once the root sprite runs it. The
 * engine gets the compiled-in MyAssets settings and the root as its sprite, and is stored in
 * Engine::running. It is then given a full-screen switch that forwards to toggleFullscreen with
 * that root and Engine::stage, and adopts any full screen that start-up already entered.
 */
#include "app/EngineFactory.h"

#include "app/FullScreen.h"
#include "app/Universal.h"
#include "engine/core/Engine.h"
#include "scripts/MyAssets.h"

namespace tessark {

void installEngineFactory() {
    Universal::setEngineFactory([](Universal& root) {
        using scripts::MyAssets;
        EngineSettings s;
        s.physicsMode = MyAssets::physicsMode;
        s.debugDraw = MyAssets::debugDraw;
        s.initSceneID = MyAssets::initSceneID;
        s.stageWidth = MyAssets::stageWidth;
        s.stageHeight = MyAssets::stageHeight;
        s.landscape = MyAssets::landscape;
        s.showConsole = MyAssets::showConsole;
        // shared_from_this needs the root to be owned by a shared_ptr already; Universal::main
        // creates it with make_shared.
        auto rootSprite = std::static_pointer_cast<platform::Sprite>(root.shared_from_this());
        Engine::running = std::make_unique<Engine>(rootSprite, s);
        Engine& e = *Engine::running;
        // The switch captures the root by reference, so the root has to outlive the engine that
        // holds the switch.
        e.setFullScreenSwitch([&root](bool& isFullScreen, std::optional<bool> leave, const FullScreenHooks& hooks) {
            toggleFullscreen(isFullScreen, root, *Engine::stage, leave, hooks);
        });
        e.adoptStartupFullScreen();
    });
}

}  // namespace tessark
