/*
 * Fades a full-screen colour cover between two opacities. start goes from 0 to 1, and the fade-in
 * subclass reuses startFade to go from 1 to 0.
 */
#include "engine/graphics/transitions/FadeOutTransition.h"

#include "platform/Sprite.h"

namespace tessark::graphics::transitions {

// direction is IN for both fades, since the fade-in uses this constructor.
FadeOutTransition::FadeOutTransition(double d, uint32_t c) : Transition(d), color(c) { direction = IN; }

void FadeOutTransition::start() { startFade(0, 1); }

void FadeOutTransition::startFade(double fromAlpha, double toAlpha) {
    active = true;
    hide(rect);
    rect = std::make_shared<platform::Shape>();
    // The shape and the tween's mirror both begin at fromAlpha, so the first frame shows no jump.
    rect->alpha = alpha_ = fromAlpha;
    cover(rect->graphics, color, screenW(), screenH());
    show(rect);
    tweenTo({{0, &alpha_, toAlpha}}, [](void* target, int, double value) {
        auto* self = static_cast<FadeOutTransition*>(target);
        self->alpha_ = value;
        if (self->rect) self->rect->alpha = value;
    });
}

void FadeOutTransition::cleanup() { hide(rect); }

}  // namespace tessark::graphics::transitions
