/*
 * A transition that snapshots the given old display object into a screen-sized bitmap, lays it
 * over the new scene as a full-screen shape, and tweens the shape's alpha to 0. cleanup drops the
 * snapshot and its source and hides the shape.
 */
#include "engine/graphics/transitions/CrossfadeTransition.h"

#include "platform/BitmapData.h"
#include "platform/Sprite.h"

namespace tessark::graphics::transitions {

CrossfadeTransition::CrossfadeTransition(std::shared_ptr<platform::DisplayObject> old, double d)
    : Transition(d), oldImg(std::move(old)) {}

void CrossfadeTransition::start() {
    active = true;
    bitmap = screenBitmap();
    // With no old object, the bitmap is shown as screenBitmap made it.
    if (oldImg) bitmap->draw(*oldImg);
    hide(rect);
    rect = std::make_shared<platform::Shape>();
    rect->graphics.beginBitmapFill(bitmap);
    rect->graphics.drawRect(0, 0, screenW(), screenH());
    rect->graphics.endFill();
    show(rect);
    // The tween starts from the shape's own alpha, not from alpha_'s initial 1.
    alpha_ = rect->alpha;
    tweenTo({{0, &alpha_, 0}}, [](void* target, int, double value) {
        auto* self = static_cast<CrossfadeTransition*>(target);
        self->alpha_ = value;
        if (self->rect) self->rect->alpha = value;
    });
}

void CrossfadeTransition::cleanup() {
    oldImg.reset();
    bitmap.reset();
    hide(rect);
}

}  // namespace tessark::graphics::transitions
