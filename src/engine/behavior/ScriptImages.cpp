// Script members for image instances: attaching them to a layer, the HUD or an
// actor, placing and tweening them, ordering them among their siblings.
#include <algorithm>

#include "engine/behavior/Script.h"
#include "engine/graphics/BitmapWrapper.h"
#include "engine/graphics/Smoothing.h"
#include "engine/models/scene/layers/RegularLayer.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"
#include "runtime/ToInt.h"
#include "runtime/Trace.h"

namespace tessark::behavior {

using graphics::BitmapWrapper;

namespace {

// Tweened properties of an instance.
enum ImageProperty { IMG_X = 1, IMG_Y, ROTATION, SCALE_X, SCALE_Y, ALPHA };

// Tweens address the instance as a Sprite*, and setImgPosition undoes exactly this cast, so the
// two must stay in step.
void* tweenTarget(BitmapWrapper* img) { return static_cast<platform::Sprite*>(img); }

// imgX and imgY move the display only through their setters.
void setImgPosition(void* target, int property, double value) {
    auto* img = static_cast<BitmapWrapper*>(static_cast<platform::Sprite*>(target));
    // Any property other than IMG_X is treated as IMG_Y; only those two are tweened through this
    // setter.
    if (property == IMG_X) img->set_imgX(value);
    else img->set_imgY(value);
}

// The tween holds the instance until it ends, so removing the instance mid-tween is safe.
void startImageTween(const Script::ImageRef& img, platform::TweenHandle h, const platform::Easing& easing) {
    h.ease(easing).onComplete([keep = img] {});
}

// Share of the actor's size that puts (0, 0) at its centre, by scale.
double centreFactor(double scale) {
    // Examples: scale 1 gives 0.5, 2 gives 2, 4 gives 8, and any other scale s gives 0.75 s, so 3
    // gives 2.25.
    if (scale == 1) return 0.5;
    if (scale == 2) return scale;
    if (scale == 4) return scale * 2;
    return scale * 0.75;
}

// An actor lists the instances it holds; one taken off it leaves the list.
void forgetOnActor(const Script::ImageRef& img) {
    auto* a = dynamic_cast<models::Actor*>(img->parent());
    // Only an actor parent keeps a list; a layer parent, the HUD or no parent leaves nothing to
    // do.
    if (!a) return;
    auto& list = a->attachedImages;
    // Removes every entry for this instance.
    list.erase(std::remove(list.begin(), list.end(), img), list.end());
}

void place(BitmapWrapper& img, int x, int y) {
    // The bitmap position is the game position times SCALE, truncated to a whole pixel.
    img.set_imgX(runtime::truncToInt(x * Engine::SCALE));
    img.set_imgY(runtime::truncToInt(y * Engine::SCALE));
    img.set_smoothing(graphics::Smoothing::antialias);
}

}  // namespace

// ---- Attaching and removing ----

void Script::attachImageToLayer(const ImageRef& img, int refType, const std::string& ref, int x, int y, int pos) {
    if (!img) return;
    auto* layer = engine->getLayer(refType, ref);
    if (!layer) {
        runtime::trace("Layer does not exist: " + ref);
        return;
    }
    // The instance leaves any actor's list before it is reparented, while parent() still names the
    // old actor.
    forgetOnActor(img);
    // BACK puts it beneath the layer's other children; any other pos puts it on top.
    if (pos == BACK) layer->addChildAt(img, 0);
    else layer->addChild(img);
    place(*img, x, y);
}

void Script::attachImageToHUD(const ImageRef& img, int x, int y) {
    if (!img || !engine->hudLayer) return;
    forgetOnActor(img);
    engine->hudLayer->addChild(img);
    place(*img, x, y);
}

void Script::attachImageToActor(const ImageRef& img, models::Actor* a, int x, int y, int pos) {
    if (!img) return;
    if (!a) {
        traceNullTarget("actor");
        return;
    }
    forgetOnActor(img);
    a->addChild(img);
    // The instance is added first and then moved to index 0 for BACK.
    if (pos == BACK) a->setChildIndex(img.get(), 0);
    const double f = centreFactor(Engine::SCALE);
    // The offset is measured against the actor's centre share: with SCALE 1, x 10 on a 40-wide
    // actor gives 10 - 20 = -10.
    img->set_imgX(runtime::truncToInt(x * Engine::SCALE) - a->getWidth() * f);
    img->set_imgY(runtime::truncToInt(y * Engine::SCALE) - a->getHeight() * f);
    img->set_smoothing(graphics::Smoothing::antialias);
    // forgetOnActor ran first, so attaching to the same actor again still leaves a single entry.
    a->attachedImages.push_back(img);
}

void Script::removeImage(const ImageRef& img) {
    if (!img || !img->parent()) return;
    // Must come before removeChild, since forgetOnActor finds the actor through parent().
    forgetOnActor(img);
    img->parent()->removeChild(img.get());
}

// ---- Placing and tweening ----

void Script::setXForImage(const ImageRef& img, double value) {
    // Scaled but not truncated, unlike place().
    if (img) img->set_imgX(value * Engine::SCALE);
}

void Script::setYForImage(const ImageRef& img, double value) {
    if (img) img->set_imgY(value * Engine::SCALE);
}

void Script::setOriginForImage(const ImageRef& img, double x, double y) {
    if (img) img->setOrigin(x, y);
}

void Script::moveImageTo(const ImageRef& img, double x, double y, double duration, const platform::Easing& easing) {
    if (!img) return;
    // Start values are read here; every later write goes through the setters.
    double fromX = img->get_imgX(), fromY = img->get_imgY();
    // Targets are in bitmap pixels, and the tween writes both axes through setImgPosition.
    startImageTween(img,
                    platform::Actuate::tween(tweenTarget(img.get()), duration,
                                             {{IMG_X, &fromX, x * Engine::SCALE}, {IMG_Y, &fromY, y * Engine::SCALE}},
                                             true, setImgPosition),
                    easing);
}

void Script::moveImageBy(const ImageRef& img, double x, double y, double duration, const platform::Easing& easing) {
    if (!img) return;
    // The current position goes back into game pixels because moveImageTo scales again: with SCALE
    // 2, imgX 40 and x 5 give 25, then a target of 50.
    moveImageTo(img, x + img->get_imgX() / Engine::SCALE, y + img->get_imgY() / Engine::SCALE, duration, easing);
}

void Script::spinImageTo(const ImageRef& img, double angle, double duration, const platform::Easing& easing) {
    if (!img) return;
    // The rotation field itself is tweened, in the same units as img->rotation.
    startImageTween(img, platform::Actuate::tween(tweenTarget(img.get()), duration, {{ROTATION, &img->rotation, angle}}),
                    easing);
}

void Script::spinImageBy(const ImageRef& img, double angle, double duration, const platform::Easing& easing) {
    // Relative to the rotation at call time, not to the end of any tween that is still running.
    if (img) spinImageTo(img, img->rotation + angle, duration, easing);
}

void Script::growImageTo(const ImageRef& img, double scaleX, double scaleY, double duration,
                         const platform::Easing& easing) {
    if (!img) return;
    startImageTween(img,
                    platform::Actuate::tween(tweenTarget(img.get()), duration,
                                             {{SCALE_X, &img->scaleX, scaleX}, {SCALE_Y, &img->scaleY, scaleY}}),
                    easing);
}

void Script::fadeImageTo(const ImageRef& img, double alpha, double duration, const platform::Easing& easing) {
    if (!img) return;
    startImageTween(img, platform::Actuate::tween(tweenTarget(img.get()), duration, {{ALPHA, &img->alpha, alpha}}),
                    easing);
}

void Script::clearFiltersForImage(const ImageRef& img) {
    if (img) img->filters.clear();
}

// ---- Ordering among siblings ----

int Script::getOrderForImage(const ImageRef& img) {
    // -1 for a null or unparented image.
    if (!img || !img->parent()) return -1;
    return img->parent()->getChildIndex(img.get());
}

void Script::setOrderForImage(const ImageRef& img, int order) {
    if (!img || !img->parent()) return;
    auto* parent = img->parent();
    // An out-of-range order is ignored rather than clamped.
    if (order >= 0 && order < parent->numChildren()) parent->setChildIndex(img.get(), order);
}

void Script::bringImagetoFront(const ImageRef& img) {
    if (img && img->parent()) setOrderForImage(img, img->parent()->numChildren() - 1);
}

// setOrderForImage does its own null and parent checks.
void Script::bringImageToBack(const ImageRef& img) { setOrderForImage(img, 0); }

void Script::bringImageForward(const ImageRef& img) {
    // At the front, order + 1 equals numChildren and is ignored, so the image stays where it is.
    if (img && img->parent()) setOrderForImage(img, getOrderForImage(img) + 1);
}

void Script::bringImageBack(const ImageRef& img) {
    // At the back, order - 1 is -1 and is ignored.
    if (img && img->parent()) setOrderForImage(img, getOrderForImage(img) - 1);
}

}  // namespace tessark::behavior
