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
}

void GestureAgent::attach(EventDispatcher& target) {
    detach();
    target_ = &target;
    target.addEventListener(MouseEvent::MOUSE_DOWN, down_);
    target.addEventListener(MouseEvent::MOUSE_UP, up_);
    target.addEventListener(MouseEvent::MOUSE_OUT, out_);
}

void GestureAgent::detach() {
    if (!target_) return;
    target_->removeEventListener(MouseEvent::MOUSE_DOWN, down_);
    target_->removeEventListener(MouseEvent::MOUSE_UP, up_);
    target_->removeEventListener(MouseEvent::MOUSE_OUT, out_);
    target_ = nullptr;
    tracking_ = false;
}

void GestureAgent::mouseDown(const MouseEvent& event) {
    tracking_ = true;
    startX_ = event.stageX;
    startY_ = event.stageY;
    startTime_ = event.timestamp;
}

void GestureAgent::mouseUp(const MouseEvent& event) {
    if (!tracking_) return;
    tracking_ = false;
    double dx = event.stageX - startX_;
    double dy = event.stageY - startY_;
    if (event.timestamp - startTime_ > maxDuration) return;
    if (std::hypot(dx, dy) < minDistance) return;
    if (onSwipe) onSwipe(dx, dy);
}

void GestureAgent::mouseOut() { tracking_ = false; }

}  // namespace platform
