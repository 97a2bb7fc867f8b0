#pragma once
#include <string>
#include <utility>
#include <vector>

namespace tessark {

// Unattended runs (the end-to-end tests). Inert unless its environment variables are set;
// once active it also traces when the game pauses and runs again.
//   ONDRIC_TEST_FRAMES=N       the run ends by itself after N frames;
//   ONDRIC_TEST_SHOTS=folder   each scene, once it has been on screen for a moment with no
//                              transition running, is saved as folder/scene-<id>.png (a
//                              later visit is only traced as settled);
//   ONDRIC_TEST_LAST_SCENE=id  the run ends right after that scene's picture;
//   ONDRIC_TEST_SPEED=f        game time runs f times as fast as real time (f > 0), so a
//                              long route is played in a test's time;
//   ONDRIC_TEST_HOLD=a=v;b=w   game attributes held at these numbers, set again every frame.
class TestHook {
public:
    struct Settings {
        int maxFrames = 0;  // 0: no limit
        std::string shotFolder;
        int lastScene = -1;
        double speed = 1;
        std::vector<std::pair<std::string, double>> held;
    };
    static Settings fromEnvironment();
    // "a=1;b c=2" -> {("a", 1), ("b c", 2)}; items that are not name=number are skipped.
    static std::vector<std::pair<std::string, double>> parseHeld(const std::string& text);
    static void installFromEnvironment();
    // Listens to the stage's frames; nothing happens when the settings ask for nothing.
    static void install(const Settings& settings);
    static void resetStatics();

    // Frames a scene stays settled before its picture is taken.
    static constexpr int SETTLE_FRAMES = 30;
};

}  // namespace tessark
