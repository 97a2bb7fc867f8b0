/*
 * Turns a target's mouse and touch events into swipes. The constructor builds the listener objects
 * once, so attach and detach add and remove the same ones. Each listener casts the event and
 * forwards it to its handler. The handlers lead to press, which records where and when the drag
 * started, and to release, which measures the offset and the elapsed time and calls onSwipe.
 * finger_ says which source is followed: -1 for the mouse, otherwise the touch point ID.
 */
#include "platform/GestureAgent.h"

#include <cmath>

namespace platform {

GestureAgent::GestureAgent() {
    down_ = makeListener([this](Event& e) {
        if (auto* m = dynamic_cast<MouseEvent*>(&e)) mouseDown(*m);
    });
    up_ = makeListener([this](Event& e) {
        if (auto* m = dynamic_cast<MouseEvent*>(&e)) mouseUp(*m);
    });
    out_ = makeListener([this](Event&) { mouseOut(); });
    touchBegin_ = makeListener([this](Event& e) {
        if (auto* t = dynamic_cast<TouchEvent*>(&e)) touchBegin(*t);
    });
    touchEnd_ = makeListener([this](Event& e) {
        if (auto* t = dynamic_cast<TouchEvent*>(&e)) touchEnd(*t);
    });
}

void GestureAgent::attach(EventDispatcher& target) {
    // Detaching first keeps one target at a time; without it, a second attach would leave the
    // listeners on the old target.
    detach();
    target_ = &target;
    target.addEventListener(MouseEvent::MOUSE_DOWN, down_);
    target.addEventListener(MouseEvent::MOUSE_UP, up_);
    target.addEventListener(MouseEvent::MOUSE_OUT, out_);
    target.addEventListener(TouchEvent::TOUCH_BEGIN, touchBegin_);
    target.addEventListener(TouchEvent::TOUCH_END, touchEnd_);
}

void GestureAgent::detach() {
    if (!target_) return;
    target_->removeEventListener(MouseEvent::MOUSE_DOWN, down_);
    target_->removeEventListener(MouseEvent::MOUSE_UP, up_);
    target_->removeEventListener(MouseEvent::MOUSE_OUT, out_);
    target_->removeEventListener(TouchEvent::TOUCH_BEGIN, touchBegin_);
    target_->removeEventListener(TouchEvent::TOUCH_END, touchEnd_);
    forget();
}

// The mouse events the system makes of a finger are left out: its touch events draw the
// swipe, once.
void GestureAgent::mouseDown(const MouseEvent& event) {
    if (event.fromTouch) return;
    finger_ = -1;
    press(event.stageX, event.stageY, event.timestamp);
}

void GestureAgent::mouseUp(const MouseEvent& event) {
    if (finger_ < 0 && !event.fromTouch) release(event.stageX, event.stageY, event.timestamp);
}

void GestureAgent::mouseOut() {
    // Leaving the window ends a mouse drag without a swipe. A drag by a finger is kept going.
    if (finger_ < 0) tracking_ = false;
}

// Only the first finger down draws a swipe; the others land and lift unseen.
void GestureAgent::touchBegin(const TouchEvent& event) {
    if (tracking_) return;
    finger_ = event.touchPointID;
    press(event.stageX, event.stageY, event.timestamp);
}

void GestureAgent::touchEnd(const TouchEvent& event) {
    if (!tracking_ || event.touchPointID != finger_) return;
    finger_ = -1;
    release(event.stageX, event.stageY, event.timestamp);
}

void GestureAgent::press(double x, double y, std::uint32_t time) {
    tracking_ = true;
    startX_ = x;
    startY_ = y;
    startTime_ = time;
}

void GestureAgent::release(double x, double y, std::uint32_t time) {
    if (!tracking_) return;
    tracking_ = false;
    double dx = x - startX_;
    double dy = y - startY_;
    // The subtraction is unsigned, so a timestamp that wrapped past 2^32 still gives the short
    // elapsed time. For example, a release 300 ms after the press gives 300, which is within the
    // 750 limit.
    if (time - startTime_ > maxDuration) return;
    if (std::hypot(dx, dy) < minDistance) return;
    if (onSwipe) onSwipe(dx, dy);
}

}  // namespace platform
