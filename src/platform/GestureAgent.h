#pragma once
#include <cstdint>
#include <functional>

#include "platform/EventDispatcher.h"
#include "platform/InputEvents.h"

namespace platform {

// Recognises swipes on a display object. Without touch input it follows the mouse
// ("mouseDown", "mouseUp", "mouseOut"): a left-button drag that covers at least
// `minDistance` pixels within `maxDuration` milliseconds is a swipe, reported as
// the offset from press to release, which points in the swipe's direction.
class GestureAgent {
public:
    std::function<void(double x, double y)> onSwipe;
    double minDistance = 40;
    std::uint32_t maxDuration = 750;

    GestureAgent();
    ~GestureAgent() { detach(); }
    GestureAgent(const GestureAgent&) = delete;
    GestureAgent& operator=(const GestureAgent&) = delete;

    // Follows the target's mouse events (one target at a time).
    void attach(EventDispatcher& target);
    void detach();
    // Lets go of a target that no longer exists, without touching it.
    void forget() {
        target_ = nullptr;
        tracking_ = false;
    }

    void mouseDown(const MouseEvent& event);
    void mouseUp(const MouseEvent& event);
    void mouseOut();

private:
    EventListener down_, up_, out_;
    EventDispatcher* target_ = nullptr;
    bool tracking_ = false;
    double startX_ = 0, startY_ = 0;
    std::uint32_t startTime_ = 0;
};

}  // namespace platform
