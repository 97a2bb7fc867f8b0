#pragma once
#include <functional>
#include <optional>

namespace platform {

// Facts about the display and the input hardware. Read from SDL; tests may pin them.
class Capabilities {
public:
    static double screenResolutionX();
    static double screenResolutionY();
    static double screenDPI();

    static void pin(double resolutionX, double resolutionY, double dpi);
    static void pinTouchSupport(bool supported);
    static void resetStatics();

private:
    struct Pinned {
        double x, y, dpi;
    };
    static std::optional<Pinned> pinned_;
    static std::optional<bool> pinnedTouch_;
    friend bool supportsTouchEvents();
};

// Whether the machine has a touch device (SDL knows of one once video is up).
bool supportsTouchEvents();

// An accelerometer reading in units of standard gravity: a device lying still reads 1 along
// the axis that points down.
struct Acceleration {
    double x = 0, y = 0, z = 0;
};

// Whether the machine has an accelerometer; the first one SDL's sensor interface reports is
// opened on the first ask and kept until closeAccelerometer.
bool accelerometerSupported();
// The opened accelerometer's current reading; false (and `out` untouched) without one.
bool readAccelerometer(Acceleration& out);
// Puts a reader in the sensor's place (tests); an empty one gives the sensor back.
using AccelerometerReader = std::function<bool(Acceleration&)>;
void setAccelerometerReader(AccelerometerReader reader);
// Lets go of the sensor and of a reader put in its place.
void closeAccelerometer();

}  // namespace platform
