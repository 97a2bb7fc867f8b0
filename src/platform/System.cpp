#include "platform/System.h"

#include "platform/Lib.h"

namespace platform {

void System::exit(int code) {
    if (exitHook) {
        exitHook(code);
        return;
    }
    exitCode_ = code;
    if (Window* w = Lib::window()) w->quit();
}

void System::resetStatics() {
    exitHook = nullptr;
    exitCode_ = 0;
}

}  // namespace platform
