#pragma once
#include <functional>

namespace tessark {

// Process start-up: registration, static initialisers, then the window.
class ApplicationMain {
public:
    static void main();
    // Runs once the window and stage exist.
    static void onWindowReady();
    // Makes the executable's folder the working directory; failures are ignored.
    static void useExecutableFolder();
    // From here on the engine finds every file through the asset registry ("manifest").
    static void useAssetRegistry();

    struct Steps {
        std::function<void()> registerClasses;
        std::function<void()> runStaticInitialisers;
        std::function<void()> main;
    };
    // The guarded part of the process entry: any exception ends start-up with the
    // "Error" box showing its text and answers EXIT_FAILURE; EXIT_SUCCESS otherwise.
    static int processEntry(const Steps& steps);
    static Steps defaultSteps();
    // After the frame loop ended: releases the engine, its scene and every cached
    // texture and sound while the window's context and the mixer still exist, then
    // the window itself.
    static void shutdown();
};

// Registers every class of the program by name (filled in as the libraries gain classes).
void registerAllClasses();
// Runs every class's static initialiser once, in a fixed order.
void runAllStaticInitialisers();

}  // namespace tessark
