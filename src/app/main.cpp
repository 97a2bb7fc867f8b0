// Process entry.
#include <cstdio>
#include <cstdlib>

#include "app/ApplicationMain.h"
#include "scripts/ScriptClasses.h"

int main(int, char**) {
    tessark::ApplicationMain::Steps steps = tessark::ApplicationMain::defaultSteps();
    // The game's classes live in the scripts library, which the engine library cannot name.
    steps.registerClasses = [] {
        tessark::registerAllClasses();
        scripts::registerClasses();
    };
    int code = tessark::ApplicationMain::processEntry(steps);
    // The frame loop has ended and saves are written when made: the process ends here
    // without running the libraries' static destructors, whose order across libraries
    // is not defined (textures, sound and the engine outliving the window's context).
    std::fflush(nullptr);
    std::_Exit(code);
}
