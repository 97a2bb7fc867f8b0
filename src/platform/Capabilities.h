#pragma once
#include <optional>

namespace platform {

// Facts about the display. Read from the desktop display mode; tests may pin them.
class Capabilities {
public:
    static double screenResolutionX();
    static double screenResolutionY();
    static double screenDPI();

    static void pin(double resolutionX, double resolutionY, double dpi);
    static void resetStatics();

private:
    struct Pinned {
        double x, y, dpi;
    };
    static std::optional<Pinned> pinned_;
};

}  // namespace platform
