/*
 * A transition that reveals or hides the scene through a circle centred on the screen, its radius
 * tweened between 0 and the distance from centre to corner. The tween writes a double mirror and
 * stores its truncation in radius. Each frame, draw lays down a colour cover and fills the circle
 * of that radius with a fresh capture.
 */
#include "engine/graphics/transitions/CircleTransition.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "platform/BitmapData.h"
#include "platform/Sprite.h"

namespace tessark::graphics::transitions {

CircleTransition::CircleTransition(const std::string& dir, double d, uint32_t c) : Transition(d), color(c) {
    direction = dir;
    // This is the half-diagonal of the scaled screen, rounded up: halves of 400 and 300 at scale 1
    // give 500.
    int r = int(std::ceil(std::hypot(Engine::screenWidthHalf * Engine::SCALE, Engine::screenHeightHalf * Engine::SCALE)));
    // Any other direction leaves both radii 0, so the circle never opens.
    if (direction == IN) {
        beginRadius = 0;
        endRadius = r;
    } else if (direction == OUT) {
        beginRadius = r;
        endRadius = 0;
    }
}

void CircleTransition::start() {
    active = true;
    hide(s);
    s = std::make_shared<platform::Shape>();
    circleImg = screenBitmap();
    radius = beginRadius;
    radius_ = radius;
    if (direction == IN) cover(s->graphics, color, screenW(), screenH());
    show(s);
    tweenTo({{0, &radius_, double(endRadius)}}, [](void* target, int, double value) {
        auto* self = static_cast<CircleTransition*>(target);
        self->radius_ = value;
        self->radius = int(value);
    });
}

void CircleTransition::draw(G*) {
    if (!s) return;
    platform::Graphics& g = s->graphics;
    g.clear();
    cover(g, color, screenW(), screenH());
    captureMaster(*circleImg);
    g.beginBitmapFill(circleImg);
    g.drawCircle(Engine::screenWidthHalf * Engine::SCALE, Engine::screenHeightHalf * Engine::SCALE, radius);
    g.endFill();
}

void CircleTransition::cleanup() { hide(s); }

}  // namespace tessark::graphics::transitions
