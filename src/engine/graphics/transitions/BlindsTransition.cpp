/*
 * A transition of vertical bars, one per slot, animated by tweening blindWidth between 0 and one
 * slot width. start makes a fresh shape, filled solid for "in", and draw repaints every bar each
 * frame at the current width. cleanup hides the shape.
 */
#include "engine/graphics/transitions/BlindsTransition.h"

#include "platform/Sprite.h"
#include "runtime/Trace.h"

namespace tessark::graphics::transitions {

BlindsTransition::BlindsTransition(const std::string& dir, double d, int blinds, uint32_t c)
    : Transition(d), numBlinds(blinds), color(c) {
    direction = dir;
    // The slot width used for the tween comes from the screen width at construction: 800 wide with
    // 10 blinds gives 80.
    double slot = screenW() / numBlinds;
    if (direction == IN) {
        beginBlindWidth = slot;
        endBlindWidth = 0;
    } else if (direction == OUT) {
        beginBlindWidth = 0;
        endBlindWidth = slot;
    } else {
        runtime::trace("Invalid transition direction: " + direction);
        // An unknown direction marks the transition complete at once and leaves both widths 0.
        complete = true;
    }
}

void BlindsTransition::start() {
    active = true;
    blindRect = {0, 0, beginBlindWidth, screenH()};
    blindWidth = beginBlindWidth;
    hide(rect);
    rect = std::make_shared<platform::Shape>();
    graphics = &rect->graphics;
    if (direction == IN) cover(*graphics, color, screenW(), screenH());
    show(rect);
    tweenTo({{0, &blindWidth, endBlindWidth}});
}

void BlindsTransition::draw(G*) {
    if (!rect) return;
    const double slot = screenW() / numBlinds;
    graphics->clear();
    graphics->beginFill(color);
    blindRect.x = 0;
    blindRect.width = blindWidth;
    // For "in", bars hug the right edge of each slot: with slot 80 and width 30, a bar spans x
    // 50–80.
    if (direction == IN) blindRect.x += slot - blindWidth;
    for (int i = 0; i < numBlinds; ++i) {
        graphics->drawRect(blindRect.x, blindRect.y, blindRect.width, blindRect.height);
        blindRect.x += slot;
    }
    graphics->endFill();
}

void BlindsTransition::cleanup() {
    graphics = nullptr;
    hide(rect);
}

}  // namespace tessark::graphics::transitions
