/*
 * A transition that shows the scene through a centred rectangle whose width and height tween
 * together, from 0 to the screen size for "in" and back for "out". Two tween properties, ids 0 and
 * 1, each update a double mirror and its truncated int. draw covers the screen with the colour,
 * then fills the rectangle with a fresh capture.
 */
#include "engine/graphics/transitions/RectangleTransition.h"

#include "platform/BitmapData.h"
#include "platform/Sprite.h"
#include "runtime/Trace.h"

namespace tessark::graphics::transitions {

RectangleTransition::RectangleTransition(const std::string& dir, double d, uint32_t c) : Transition(d), color(c) {
    direction = dir;
    if (direction == IN) {
        // The screen size is read here, at construction; start does not re-read it for the end
        // sizes.
        endWidth = int(screenW());
        endHeight = int(screenH());
    } else if (direction == OUT) {
        beginWidth = int(screenW());
        beginHeight = int(screenH());
    } else {
        runtime::trace("Invalid transition direction: " + direction);
        // With an unknown direction, all four sizes stay 0 and the transition is marked complete.
        complete = true;
    }
}

void RectangleTransition::start() {
    active = true;
    width = beginWidth;
    height = beginHeight;
    width_ = width;
    height_ = height;
    rectangleImg = screenBitmap();
    hide(rect);
    rect = std::make_shared<platform::Shape>();
    graphics = &rect->graphics;
    if (direction == IN) cover(*graphics, color, screenW(), screenH());
    show(rect);
    tweenTo({{0, &width_, double(endWidth)}, {1, &height_, double(endHeight)}}, [](void* target, int id, double value) {
        auto* self = static_cast<RectangleTransition*>(target);
        if (id == 0) {
            self->width_ = value;
            self->width = int(value);
        } else {
            self->height_ = value;
            self->height = int(value);
        }
    });
}

void RectangleTransition::draw(G*) {
    if (!rect) return;
    const double w = screenW(), h = screenH();
    graphics->clear();
    cover(*graphics, color, w, h);
    captureMaster(*rectangleImg);
    graphics->beginBitmapFill(rectangleImg);
    // The offsets halve the leftover space: on 800×600, a width of 400 and height of 300 put the
    // corner at 200, 150.
    graphics->drawRect((w - width) * 0.5, (h - height) * 0.5, width, height);
    graphics->endFill();
}

void RectangleTransition::cleanup() {
    graphics = nullptr;
    hide(rect);
}

}  // namespace tessark::graphics::transitions
