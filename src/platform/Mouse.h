#pragma once

namespace platform {

// The system mouse cursor over the window.
class Mouse {
public:
    static void hide();
    static void show();
};

}  // namespace platform
