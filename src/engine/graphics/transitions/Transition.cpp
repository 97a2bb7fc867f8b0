/*
 * Gives every transition kind its shared machinery: the class record the runtime uses to reach
 * fields and methods by name, the screen size in display pixels, a tween that ends the transition,
 * and adding and removing pictures on the host's transition layer. Kinds call tweenTo from start,
 * use show and hide around their picture, and get full-screen bitmaps from screenBitmap. All layer
 * work is skipped while host is null.
 */
#include "engine/graphics/transitions/Transition.h"

#include "engine/core/Engine.h"
#include "platform/BitmapData.h"
#include "platform/Sprite.h"
#include "runtime/ClassInfo.h"
#include "runtime/ClassRegistry.h"

namespace tessark::graphics::transitions {

using platform::Actuate;

const runtime::ClassInfo& Transition::staticClassInfo() {
    // Built once, on the first call. The direction property maps the empty string to a null value
    // and back, and the script-visible draw passes a null G.
    static const runtime::ClassInfo info =
        runtime::ClassBuilder<Transition>("com.tessark.graphics.transitions.Transition")
            .noFactory()
            .field("complete", &Transition::complete)
            .field("active", &Transition::active)
            .property(
                "direction",
                [](const Transition& t) { return t.direction.empty() ? runtime::Value() : runtime::Value(t.direction); },
                [](Transition& t, const runtime::Value& v) { t.direction = v.isNull() ? std::string() : v.text(); })
            .field("duration", &Transition::duration)
            .method("getDuration", &Transition::getDuration)
            .method("draw", [](Transition& t, runtime::ArgList) { t.draw(nullptr); })
            .method("update", &Transition::update)
            .method("isComplete", &Transition::isComplete)
            .method("isActive", &Transition::isActive)
            .method("cleanup", &Transition::cleanup)
            .method("deactivate", &Transition::deactivate)
            .method("stop", &Transition::stop)
            .method("reset", &Transition::reset)
            .method("start", &Transition::start)
            .staticField("IN", &IN)
            .staticField("OUT", &OUT)
            .staticField("THROUGH", &THROUGH)
            .build();
    return info;
}

void registerClasses() { runtime::ClassRegistry::global().add<Transition>(); }

Transition::Transition(double d) : duration(d) {
    // A zero-length transition is already over before it starts.
    if (d == 0) complete = true;
}

// A tween still running would write into a dead object.
Transition::~Transition() { Actuate::stop(this); }

double Transition::screenW() { return Engine::screenWidth * Engine::SCALE; }
double Transition::screenH() { return Engine::screenHeight * Engine::SCALE; }

void Transition::tweenTo(std::initializer_list<platform::TweenProperty> properties, platform::TweenSetter setter) {
    // Remembered so that a transition already complete, such as one built with duration 0, is not
    // stopped a second time below.
    bool wasComplete = complete;
    Actuate::tween(this, duration, properties, true, setter).onComplete([this] { stop(); });
    // A tween of no length is applied at once and has no completion of its own.
    if (duration <= 0 && !wasComplete) stop();
}

void Transition::show(const std::shared_ptr<platform::Shape>& picture) {
    if (host)
        if (auto* layer = host->transitionLayer()) layer->addChild(picture);
}

// Takes the pointer by reference so the caller's member is emptied too; a null pointer does
// nothing.
void Transition::hide(std::shared_ptr<platform::Shape>& picture) {
    if (!picture) return;
    if (auto* parent = picture->parent()) parent->removeChild(picture.get());
    picture.reset();
}

void Transition::captureMaster(platform::BitmapData& into) {
    if (!host) return;
    if (auto* master = host->master()) into.draw(*master);
}

void Transition::cover(platform::Graphics& graphics, unsigned color, double width, double height) {
    graphics.beginFill(color);
    graphics.drawRect(0, 0, width, height);
    graphics.endFill();
}

std::shared_ptr<platform::BitmapData> Transition::screenBitmap() {
    // Truncates the display size, so a width of 333 at scale 1.5 (499.5) gives 499 pixels.
    return std::make_shared<platform::BitmapData>(int(screenW()), int(screenH()));
}

}  // namespace tessark::graphics::transitions
