#pragma once
#include <cstdint>
#include <functional>

#include "platform/EventPump.h"
#include "platform/InputEvents.h"

namespace platform {

// Recognises swipes. Without touch input it follows the mouse: a left-button drag
// that covers at least `minDistance` pixels within `maxDuration` milliseconds is
// a swipe, reported as the offset from press to release.
class GestureAgent {
public:
    std::function<void(double x, double y)> onSwipe;
    double minDistance = 40;
    std::uint32_t maxDuration = 750;

    GestureAgent();
    ~GestureAgent();
    GestureAgent(const GestureAgent&) = delete;
    GestureAgent& operator=(const GestureAgent&) = delete;

    // Starts or stops following the platform's mouse events.
    void attach();
    void detach();

    void mouseDown(const MouseEvent& event);
    void mouseMove(const MouseEvent& event);
    void mouseUp(const MouseEvent& event);
    void mouseOut();

private:
    InputSink sink_;
    bool attached_ = false;
    bool tracking_ = false;
    double startX_ = 0, startY_ = 0;
    std::uint32_t startTime_ = 0;
};

}  // namespace platform
