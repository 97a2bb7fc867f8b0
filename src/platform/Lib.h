#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Sprite.h"
#include "platform/Window.h"

namespace platform {

struct PackageInfo {
    std::string company;
    std::string file;
    std::string packageName;
    std::string version;
};

// Process-wide access to the window, the root clip and the timer.
class Lib {
public:
    static void setPackage(const std::string& company, const std::string& file, const std::string& packageName,
                           const std::string& version);
    static const PackageInfo& package();

    // Opens the window, puts the root clip on its stage, calls onLoaded on this thread
    // (its exceptions pass out of create), then runs the frame loop until the window
    // closes. A window that cannot be opened raises a text error.
    static void create(const std::function<void()>& onLoaded, int width, int height, double frameRate = 65.0,
                       uint32_t color = 0, int flags = 152, const std::string& title = "");

    // The root clip; on the stage once a window (or attached stage) exists.
    static const std::shared_ptr<MovieClip>& current();
    static Window* window();
    static Stage* stage();
    // Milliseconds since the window opened (0 without one).
    static int getTimer();

    // Tests and tools: what create() uses besides its arguments.
    struct Options {
        bool hidden = false;
        bool useGL = true;
        TimeSource* time = nullptr;
        bool runLoop = true;  // false: create() returns after onLoaded, the window stays open
    };
    static Options& options();
    // Puts the root clip on a stage that has no window (logic tests).
    static void attachStage(const std::shared_ptr<Stage>& stage);
    // Closes the window and forgets the root clip, the stage and the options.
    static void resetStatics();
};

}  // namespace platform
