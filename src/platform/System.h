#pragma once
#include <functional>

namespace platform {

// Ending the program from game code (the menu's quit button).
class System {
public:
    // Ends the program with this exit code: the frame loop stops after the current
    // frame and the program then shuts down in order (engine, data, sound, window),
    // as when the window is closed. With the hook set, only the hook runs (tests).
    static void exit(int code);
    static inline std::function<void(int)> exitHook;

    // The code the last exit asked for; 0 when nothing asked.
    static int exitCode() { return exitCode_; }
    static void resetStatics();

    // The process's resident memory in bytes (from /proc/self/statm); -1 where it cannot be read.
    static long long residentBytes();

private:
    static inline int exitCode_ = 0;
};

}  // namespace platform
