/*
 * Answers display and accelerometer questions from SDL, unless tests have pinned values or
 * installed a reader, which then take precedence. Without initialised video, resolution reads 0
 * and DPI reads 72. The accelerometer is searched for once, by the first accelerometerSupported
 * call, so readAccelerometer finds no sensor before that call. closeAccelerometer releases the
 * sensor and the subsystem and resets the state for a fresh search.
 */
#include "platform/Capabilities.h"

#include <SDL.h>

namespace platform {

std::optional<Capabilities::Pinned> Capabilities::pinned_;
std::optional<bool> Capabilities::pinnedTouch_;

namespace {
SDL_DisplayMode desktopMode() {
    SDL_DisplayMode mode{};
    // A failed query or uninitialised video gives 0 × 0.
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        mode.w = 0;
        mode.h = 0;
    }
    return mode;
}

struct AccelerometerState {
    bool looked = false;  // the sensors were searched once (the answer is kept: no hot plugging)
    bool ownsSubsystem = false;
    SDL_Sensor* sensor = nullptr;
    AccelerometerReader reader;
};
AccelerometerState accel;

SDL_Sensor* openFirstAccelerometer() {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return nullptr;
    // Set before searching, so closeAccelerometer quits the subsystem even when no accelerometer
    // turns up.
    accel.ownsSubsystem = true;
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL)
            if (SDL_Sensor* sensor = SDL_SensorOpen(i)) return sensor;
    return nullptr;
}
}  // namespace

double Capabilities::screenResolutionX() { return pinned_ ? pinned_->x : desktopMode().w; }

double Capabilities::screenResolutionY() { return pinned_ ? pinned_->y : desktopMode().h; }

double Capabilities::screenDPI() {
    if (pinned_) return pinned_->dpi;
    float ddpi = 0, hdpi = 0, vdpi = 0;
    // A failed query or a non-positive horizontal DPI falls back to 72.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayDPI(0, &ddpi, &hdpi, &vdpi) == 0 && hdpi > 0) return hdpi;
    return 72;
}

void Capabilities::pin(double x, double y, double dpi) { pinned_ = Pinned{x, y, dpi}; }

void Capabilities::pinTouchSupport(bool supported) { pinnedTouch_ = supported; }

void Capabilities::resetStatics() {
    pinned_.reset();
    pinnedTouch_.reset();
}

bool supportsTouchEvents() {
    if (Capabilities::pinnedTouch_) return *Capabilities::pinnedTouch_;
    return SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetNumTouchDevices() > 0;
}

bool accelerometerSupported() {
    if (accel.reader) return true;
    if (!accel.looked) {
        accel.looked = true;
        accel.sensor = openFirstAccelerometer();
    }
    return accel.sensor != nullptr;
}

bool readAccelerometer(Acceleration& out) {
    if (accel.reader) return accel.reader(out);
    if (!accel.sensor) return false;
    // SDL refreshes the reading as it pumps events, in m/s^2.
    float data[3] = {0, 0, 0};
    if (SDL_SensorGetData(accel.sensor, data, 3) != 0) return false;
    // Dividing m/s^2 by standard gravity makes a still device read about 1 along the downward
    // axis.
    out.x = data[0] / SDL_STANDARD_GRAVITY;
    out.y = data[1] / SDL_STANDARD_GRAVITY;
    out.z = data[2] / SDL_STANDARD_GRAVITY;
    return true;
}

void setAccelerometerReader(AccelerometerReader reader) { accel.reader = std::move(reader); }

void closeAccelerometer() {
    if (accel.sensor) SDL_SensorClose(accel.sensor);
    if (accel.ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_SENSOR);
    // This also clears looked, so the next support query searches again.
    accel = AccelerometerState{};
}

}  // namespace platform
