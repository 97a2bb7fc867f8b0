/*
 * Ends the program through a hook or the window, and reads the resident memory size from the
 * process's statm file.
 */
#include "platform/System.h"

#include <unistd.h>

#include <cstdio>

#include "platform/Lib.h"

namespace platform {

void System::exit(int code) {
    if (exitHook) {
        exitHook(code);
        return;
    }
    exitCode_ = code;
    // Without a window only the code is kept.
    if (Window* w = Lib::window()) w->quit();
}

void System::resetStatics() {
    exitHook = nullptr;
    exitCode_ = 0;
}

long long System::residentBytes() {
    // The second figure of statm is the resident size in pages.
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file) return -1;
    unsigned long size = 0, resident = 0;
    const int read = std::fscanf(file, "%lu %lu", &size, &resident);
    std::fclose(file);
    const long page = sysconf(_SC_PAGESIZE);
    if (read != 2 || page <= 0) return -1;
    // Pages times page size: 1000 resident pages of 4096 bytes give 4096000.
    return static_cast<long long>(resident) * page;
}

}  // namespace platform
