// Tweens of place, angle, scale and alpha.
#include "engine/models/actor/Actor.h"

#include "engine/models/actor/AngleHolder.h"
#include "platform/Tween.h"

namespace tessark::models {

namespace {

// Tween property ids per target.
enum : int { P_X = 1, P_Y = 2, P_ANGLE = 1, P_ALPHA = 1, P_SCALE_X = 2, P_SCALE_Y = 3 };

}  // namespace

// ---------------------------------------------------------------------------
// Tweens

void Actor::onTweenPositionComplete() {
    // Runs once per finished or instant move; the clamp below keeps the count at zero when a
    // completion arrives after cancelTweens has already zeroed it.
    updateTweenProperties();
    activePositionTweens -= 1;
    if (activePositionTweens < 0) activePositionTweens = 0;
    resetReal(realX, realY);
}

void Actor::onTweenAngleComplete() {
    updateTweenProperties();
    activeAngleTweens -= 1;
    if (activeAngleTweens < 0) activeAngleTweens = 0;
}

void Actor::moveTo(double x_, double y_, double duration, const platform::Easing& easing) {
    // The tween starts from the current position, so a call mid-move continues from wherever the
    // actor is now.
    tweenLoc.x = getX(false);
    tweenLoc.y = getY(false);
    auto h = platform::Actuate::tween(&tweenLoc, duration, {{P_X, &tweenLoc.x, x_}, {P_Y, &tweenLoc.y, y_}});
    // Overwriting stopped any running position tween, so one is running now.
    activePositionTweens = 1;
    if (duration <= 0) {
        // Applied at once: land there now rather than stay held.
        onTweenPositionComplete();
        return;
    }
    // Easing and the completion callback are set only for a positive duration; the callback
    // captures this, and cancelTweens removes the tween targets.
    h.ease(easing).onComplete([this] { onTweenPositionComplete(); });
}

void Actor::moveBy(double dx, double dy, double duration, const platform::Easing& easing) {
    // The target is fixed when the call is made: at x = 10 with dx = 5 the actor moves to 15, even
    // if an earlier move is still running.
    moveTo(getX(false) + dx, getY(false) + dy, duration, easing);
}

void Actor::spinTo(double angle, double duration, const platform::Easing& easing) {
    // Starts from realAngle, so a new spin takes over from wherever the last one had got to.
    tweenAngle->angle = realAngle;
    auto h = platform::Actuate::tween(tweenAngle.get(), duration, {{P_ANGLE, &tweenAngle->angle, angle}});
    activeAngleTweens = 1;
    if (duration <= 0) {
        onTweenAngleComplete();
        return;
    }
    h.ease(easing).onComplete([this] { onTweenAngleComplete(); });
}

void Actor::spinBy(double angle, double duration, const platform::Easing& easing) {
    // Relative to realAngle at call time: from 90 with angle 45 the actor spins to 135.
    spinTo(realAngle + angle, duration, easing);
}

void Actor::growTo(double sx, double sy, double duration, const platform::Easing& easing) {
    // Scale and fade tween the sprite part itself, by property id, with no counter or completion
    // callback, unlike move and spin.
    platform::Actuate::tween(static_cast<platform::Sprite*>(this), duration,
                             {{P_SCALE_X, &realScaleX, sx}, {P_SCALE_Y, &realScaleY, sy}})
        .ease(easing);
}

void Actor::fadeTo(double value, double duration, const platform::Easing& easing) {
    platform::Actuate::tween(static_cast<platform::Sprite*>(this), duration, {{P_ALPHA, &alpha, value}})
        .ease(easing);
}

void Actor::cancelTweens() {
    void* self = static_cast<platform::Sprite*>(this);
    // Only the alpha and scale properties of the sprite are stopped; the angle and position
    // holders are stopped as a whole.
    platform::Actuate::stop(self, {P_ALPHA, P_SCALE_X, P_SCALE_Y});
    platform::Actuate::stop(tweenAngle.get());
    platform::Actuate::stop(&tweenLoc);
    // The counters are reset directly, so the next move or spin counts from zero.
    activePositionTweens = 0;
    activeAngleTweens = 0;
    platform::Actuate::removeTarget(self);
    platform::Actuate::removeTarget(tweenAngle.get());
    platform::Actuate::removeTarget(&tweenLoc);
}

}  // namespace tessark::models
