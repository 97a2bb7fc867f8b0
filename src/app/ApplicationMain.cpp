#include "app/ApplicationMain.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <string>

#include "app/Assets.h"
#include "app/DefaultAssetLibrary.h"
#include "app/EngineFactory.h"
#include "app/TestHook.h"
#include "app/Universal.h"
#include "engine/behavior/ActorScript.h"
#include "engine/behavior/SceneScript.h"
#include "engine/core/Engine.h"
#include "engine/data/AssetLoader.h"
#include "engine/data/Data.h"
#include "engine/graphics/Smoothing.h"
#include "engine/graphics/fonts/BitmapFont.h"
#include "engine/graphics/shaders/ShaderHost.h"
#include "engine/graphics/transitions/Transition.h"
#include "engine/input/Input.h"
#include "engine/io/AssetSource.h"
#include "engine/models/Font.h"
#include "engine/models/GameModel.h"
#include "engine/models/Resource.h"
#include "engine/models/actor/Animation.h"
#include "engine/models/scene/SceneClasses.h"
#include "platform/Lib.h"
#include "platform/MessageBox.h"
#include "platform/SoundChannel.h"
#include "platform/Tween.h"
#include "runtime/ClassRegistry.h"
#include "scripts/MyAssets.h"

namespace tessark {

void registerAllClasses() {
    DefaultAssetLibrary::registerClasses();
    models::registerClasses();
    models::scene::registerClasses();
    graphics::transitions::registerClasses();
    auto& registry = runtime::ClassRegistry::global();
    registry.add<behavior::Script>();
    registry.add<behavior::ActorScript>();
    registry.add<behavior::SceneScript>();
    installEngineFactory();
}

void runAllStaticInitialisers() {
    // The engine library cannot name the game's classes: the data loader finds the
    // settings class by its registered name.
    Data::loaderFactory = []() -> std::shared_ptr<AssetLoader> {
        return std::dynamic_pointer_cast<AssetLoader>(runtime::ClassRegistry::global().create("scripts.MyAssets"));
    };
    graphics::Smoothing::antialias = scripts::MyAssets::antialias;
}

void ApplicationMain::main() {
    platform::Lib::setPackage("Tessark", "ondric", "com.tessark.ondric", "1.0");
    platform::Lib::create(&ApplicationMain::onWindowReady, 1024, 640, 65.0, 0,
                          platform::Window::HARDWARE | platform::Window::VSYNC | platform::Window::ALLOW_SHADERS,
                          "ondric");
}

void ApplicationMain::useExecutableFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return;
    std::string folder = base;
    SDL_free(base);
    if (chdir(folder.c_str()) != 0) return;
}

void ApplicationMain::onWindowReady() {
    if (platform::Stage* st = platform::Lib::stage()) {
        st->align = platform::StageAlign::TOP_LEFT;
        st->scaleMode = platform::StageScaleMode::NO_SCALE;
    }
    useExecutableFolder();
    useAssetRegistry();
    TestHook::installFromEnvironment();
    // Universal always has its static main; DocumentClass is only the fallback root.
    Universal::main();
}

void ApplicationMain::shutdown() {
    // The engine first (its scene goes with it): actors and scripts hold textures, sounds,
    // tweens and listeners on the stage.
    Engine::running.reset();
    TestHook::resetStatics();
    Input::resetStatics();  // its gesture agent and key listeners sit on the stage
    platform::Actuate::resetStatics();
    behavior::Script::resetStatics();
    graphics::transitions::Transition::resetStatics();
    graphics::shaders::ShaderHost::resetStatics();
    models::actor::Animation::resetStatics();
    // Loaded game data and fonts: the textures and sound chunks they keep.
    Data::resetStatics();
    models::GameModel::resetStatics();
    models::Font::resetStatics();
    graphics::fonts::BitmapFont::resetStatics();
    Universal::resetStatics();
    io::AssetSource::setCurrent(nullptr);
    // The audio thread calls back into the mixer's state: it stops before that state goes.
    platform::closeSound();
    // The window and its GL context last, then SDL itself.
    platform::Lib::resetStatics();
    SDL_Quit();
}

void ApplicationMain::useAssetRegistry() { io::AssetSource::setCurrent(std::make_shared<Assets>()); }

ApplicationMain::Steps ApplicationMain::defaultSteps() {
    return {&registerAllClasses, &runAllStaticInitialisers, &ApplicationMain::main};
}

int ApplicationMain::processEntry(const Steps& steps) {
    try {
        if (steps.registerClasses) steps.registerClasses();
        if (steps.runStaticInitialisers) steps.runStaticInitialisers();
        if (steps.main) steps.main();
        return EXIT_SUCCESS;
    } catch (const std::exception& e) {
        platform::showErrorBox(e.what());
    } catch (...) {
        platform::showErrorBox("Unknown error");
    }
    return EXIT_FAILURE;
}

}  // namespace tessark
