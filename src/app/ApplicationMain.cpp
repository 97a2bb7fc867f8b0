#include "app/ApplicationMain.h"

#include <SDL.h>
#include <unistd.h>

#include <exception>
#include <string>

#include "app/Universal.h"
#include "engine/Engine.h"
#include "platform/Lib.h"
#include "platform/MessageBox.h"

namespace tessark {

void registerAllClasses() { Engine::installFactory(); }

void runAllStaticInitialisers() {}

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
    // Universal always has its static main; DocumentClass is only the fallback root.
    Universal::main();
}

ApplicationMain::Steps ApplicationMain::defaultSteps() {
    return {&registerAllClasses, &runAllStaticInitialisers, &ApplicationMain::main};
}

int ApplicationMain::processEntry(const Steps& steps) {
    try {
        if (steps.registerClasses) steps.registerClasses();
        if (steps.runStaticInitialisers) steps.runStaticInitialisers();
        if (steps.main) steps.main();
    } catch (const std::exception& e) {
        platform::showErrorBox(e.what());
    } catch (...) {
        platform::showErrorBox("Unknown error");
    }
    return 0;
}

}  // namespace tessark
