// Process entry.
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
    tessark::ApplicationMain::shutdown();
    return code;
}
