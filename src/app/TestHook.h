#pragma once
#include <string>

namespace tessark {

// Unattended runs (the end-to-end tests). Inert unless its environment variables are set:
//   ONDRIC_TEST_FRAMES=N       the run ends by itself after N frames;
//   ONDRIC_TEST_SHOTS=folder   each scene, once it has been on screen for a moment with no
//                              transition running, is saved as folder/scene-<id>.png;
//   ONDRIC_TEST_LAST_SCENE=id  the run ends right after that scene's picture.
class TestHook {
public:
    struct Settings {
        int maxFrames = 0;  // 0: no limit
        std::string shotFolder;
        int lastScene = -1;
    };
    static Settings fromEnvironment();
    static void installFromEnvironment();
    // Listens to the stage's frames; nothing happens when the settings ask for nothing.
    static void install(const Settings& settings);
    static void resetStatics();

    // Frames a scene stays settled before its picture is taken.
    static constexpr int SETTLE_FRAMES = 30;
};

}  // namespace tessark
