#pragma once
#include <cstdint>
#include <functional>

#include "platform/EventDispatcher.h"
#include "platform/InputEvents.h"

namespace platform {

// Recognises swipes on a display object. It follows the first finger on a touch
// screen ("touchBegin", "touchEnd") and the mouse ("mouseDown", "mouseUp",
// "mouseOut"; the mouse events made of a finger are left to the finger's own): a
// drag that covers at least `minDistance` pixels within `maxDuration` milliseconds
// is a swipe, reported as the offset from press to release, which points in the
// swipe's direction.
class GestureAgent {
public:
    std::function<void(double x, double y)> onSwipe;
    double minDistance = 40;
    std::uint32_t maxDuration = 750;

    GestureAgent();
    ~GestureAgent() { detach(); }
    GestureAgent(const GestureAgent&) = delete;
    GestureAgent& operator=(const GestureAgent&) = delete;

    // Follows the target's mouse and touch events (one target at a time).
    void attach(EventDispatcher& target);
    void detach();
    // Lets go of a target that no longer exists, without touching it.
    void forget() {
        target_ = nullptr;
        tracking_ = false;
        finger_ = -1;
    }

    void mouseDown(const MouseEvent& event);
    void mouseUp(const MouseEvent& event);
    void mouseOut();
    void touchBegin(const TouchEvent& event);
    void touchEnd(const TouchEvent& event);

private:
    void press(double x, double y, std::uint32_t time);
    void release(double x, double y, std::uint32_t time);

    EventListener down_, up_, out_, touchBegin_, touchEnd_;
    EventDispatcher* target_ = nullptr;
    bool tracking_ = false;
    int finger_ = -1;  // the touch point followed, -1 for the mouse
    double startX_ = 0, startY_ = 0;
    std::uint32_t startTime_ = 0;
};

}  // namespace platform
