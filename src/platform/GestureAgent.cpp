#include "platform/GestureAgent.h"

#include <cmath>

namespace platform {

GestureAgent::GestureAgent() {
    sink_.mouseDown = [this](const MouseEvent& e) { mouseDown(e); };
    sink_.mouseMove = [this](const MouseEvent& e) { mouseMove(e); };
    sink_.mouseUp = [this](const MouseEvent& e) { mouseUp(e); };
}

GestureAgent::~GestureAgent() { detach(); }

void GestureAgent::attach() {
    if (attached_) return;
    addInputSink(&sink_);
    attached_ = true;
}

void GestureAgent::detach() {
    if (!attached_) return;
    removeInputSink(&sink_);
    attached_ = false;
    tracking_ = false;
}

void GestureAgent::mouseDown(const MouseEvent& event) {
    tracking_ = true;
    startX_ = event.stageX;
    startY_ = event.stageY;
    startTime_ = event.timestamp;
}

void GestureAgent::mouseMove(const MouseEvent&) {}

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
