// Process entry.
#include "app/ApplicationMain.h"
#include "platform/System.h"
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
    // A start-up error answers a failure; a quit from the game (platform::System::exit)
    // ends the frame loop with its own code.
    return code != 0 ? code : platform::System::exitCode();
}
