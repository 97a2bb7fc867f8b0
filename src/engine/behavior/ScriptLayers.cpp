// Script members for layers, backgrounds, the camera and the screen.
#include <cmath>

#include "engine/behavior/Script.h"
#include "engine/data/Data.h"
#include "engine/graphics/BlendModes.h"
#include "engine/models/background/BackgroundLayer.h"
#include "engine/models/background/ColorBackground.h"
#include "engine/models/background/ImageBackground.h"
#include "engine/models/scene/Layer.h"
#include "engine/models/scene/TileLayer.h"
#include "engine/models/scene/layers/RegularLayer.h"
#include "engine/utils/Mathematics.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"
#include "runtime/TextError.h"
#include "runtime/ToInt.h"
#include "runtime/Trace.h"

namespace tessark::behavior {

using models::background::BackgroundLayer;
using models::background::ColorBackground;
using models::background::GradientBackground;
using models::background::ImageBackground;
using models::scene::Layer;
using models::scene::layers::RegularLayer;

namespace {

// This key names the alpha field in the tween's property list; alpha is the only property this
// tween animates.
constexpr int LAYER_ALPHA = 0;

// The result is null when the layer is null or is not a BackgroundLayer, because dynamic_cast of a
// null pointer gives null.
BackgroundLayer* asBackground(RegularLayer* l) { return dynamic_cast<BackgroundLayer*>(l); }

// For the members that need the layer to exist: a missing one is traced.
RegularLayer* existingLayer(Engine& e, int refType, const std::string& ref) {
    // A missing layer comes back as null after the trace, and every caller then returns without
    // acting.
    RegularLayer* l = e.getLayer(refType, ref);
    if (!l) runtime::trace("Layer does not exist: " + ref);
    return l;
}

// What the scene-script background members make: no parallax, opaque, normal blending.
std::shared_ptr<BackgroundLayer> newBackgroundLayer(Engine& e, const std::string& layerName, int order,
                                                    int resourceID) {
    // Each call takes a fresh ID from the engine, so two backgrounds with the same name are still
    // separate layers.
    return std::make_shared<BackgroundLayer>(e.getNextLayerID(), layerName, order, 0.0, 0.0, 1.0,
                                             platform::BlendMode::NORMAL, resourceID, false);
}

}  // namespace

// ---- Layers ----

RegularLayer* Script::getLayer(int refType, const std::string& ref) { return engine->getLayer(refType, ref); }
int Script::getTopLayer() { return engine->getTopLayer(); }
int Script::getMiddleLayer() { return engine->getMiddleLayer(); }
int Script::getBottomLayer() { return engine->getBottomLayer(); }

void Script::hideTileLayer(int refType, const std::string& ref) {
    // The change is instant: alpha is set directly and no tween is involved.
    if (RegularLayer* l = existingLayer(*engine, refType, ref)) l->alpha = 0;
}

void Script::showTileLayer(int refType, const std::string& ref) {
    if (RegularLayer* l = existingLayer(*engine, refType, ref)) l->alpha = 1.0;
}

void Script::fadeTileLayerTo(int refType, const std::string& ref, double alpha, double duration,
                             const platform::Easing& easing) {
    RegularLayer* l = existingLayer(*engine, refType, ref);
    if (!l) return;
    // The layer is handed to the tween as its platform::Sprite base.
    platform::Sprite* target = l;
    // The tween keeps the layer alive: a scene change may drop the layer mid-fade.
    auto keep = l->shared_from_this();
    // The tween moves alpha from its current value to the target over duration. The empty
    // onComplete lambda only holds keep until the tween ends.
    platform::Actuate::tween(target, duration, {{LAYER_ALPHA, &l->alpha, alpha}})
        .ease(easing)
        .onComplete([keep] {});
}

void Script::setBlendModeForLayer(int refType, const std::string& ref, platform::BlendMode mode) {
    // Background layers and the actors of the layer keep their blending.
    auto* l = dynamic_cast<Layer*>(existingLayer(*engine, refType, ref));
    // A missing layer, a non-tile layer or a layer without tiles returns silently.
    if (!l || !l->tiles) return;
    l->tiles->blendName = graphics::BlendModes::drawingName(mode);
    // The tiles are redrawn at once so the new blend shows without waiting. The position is the
    // camera offset times the scroll factor, truncated; for example, cameraX -250.6 with factor
    // 0.5 gives -125.3, which becomes -125.
    l->tiles->draw(utils::Mathematics::truncate(Engine::cameraX * l->scrollFactorX),
                   utils::Mathematics::truncate(Engine::cameraY * l->scrollFactorY));
}

// ---- Backgrounds ----

void Script::addBackground(const std::string& backgroundName, const std::string& layerName, int order) {
    Data* data = Data::get();
    auto it = data->resourceMap.find(backgroundName);
    // The name must exist and must refer to an ImageBackground; any other resource type is traced
    // the same way as a missing name.
    if (it == data->resourceMap.end() || !std::dynamic_pointer_cast<ImageBackground>(it->second)) {
        runtime::trace("addBackground: no background named " + backgroundName);
        return;
    }
    auto layer = newBackgroundLayer(*engine, layerName, order, it->second->ID);
    // The layer is loaded before it is inserted into the engine's layers.
    layer->load();
    engine->insertLayer(layer, order);
}

void Script::addBackgroundFromImage(const ImageData& img, bool tiled, const std::string& layerName, int order) {
    if (!img) {
        runtime::trace("addBackgroundFromImage: no image");
        return;
    }
    // The ID is -1 because the pixels come from img and not from a resource.
    auto layer = newBackgroundLayer(*engine, layerName, order, -1);
    layer->loadFromImg(img, tiled);
    engine->insertLayer(layer, order);
}

void Script::removeBackground(int refType, const std::string& ref) {
    // This uses getLayer, not existingLayer, so a missing or non-background layer is ignored
    // without a trace. removeLayer takes a shared pointer, which is why shared_from_this is cast.
    if (BackgroundLayer* l = asBackground(getLayer(refType, ref)))
        engine->removeLayer(std::static_pointer_cast<RegularLayer>(l->shared_from_this()));
}

void Script::changeBackground(const std::string& backgroundName, int refType, const std::string& ref) {
    // The last image background of that name in resource order.
    std::shared_ptr<ImageBackground> found;
    for (const auto& bg : Data::get()->getResourcesOfType<ImageBackground>())
        if (bg->name == backgroundName) found = bg;
    // With no match, the layer keeps its current image.
    if (!found) return;
    if (BackgroundLayer* l = asBackground(getLayer(refType, ref))) l->reload(found->ID);
}

void Script::changeBackgroundImage(const ImageData& img, int refType, const std::string& ref) {
    if (!img) return;
    if (BackgroundLayer* l = asBackground(getLayer(refType, ref))) l->setImage(img);
}

void Script::setScrollFactorForLayer(int refType, const std::string& ref, double x, double y) {
    RegularLayer* l = getLayer(refType, ref);
    // Background layers go through setScrollFactor. Tile Layers get the fields set directly. Any
    // other layer type is left unchanged.
    if (BackgroundLayer* bg = asBackground(l)) {
        bg->setScrollFactor(x, y);
    } else if (dynamic_cast<Layer*>(l)) {
        l->scrollFactorX = x;
        l->scrollFactorY = y;
    }
}

void Script::setScrollSpeedForBackground(int refType, const std::string& ref, double x, double y) {
    // refType 0 with ref "-1" applies the speed to every background layer. Entries that are not
    // BackgroundLayer are skipped.
    if (refType == 0 && ref == "-1") {
        for (const auto& l : engine->backgroundLayers)
            if (BackgroundLayer* bg = asBackground(l.get())) bg->setScrollSpeed(x, y);
        return;
    }
    if (BackgroundLayer* bg = asBackground(getLayer(refType, ref))) bg->setScrollSpeed(x, y);
}

void Script::setColorBackground(int color, int color2) {
    // The old drawing is cleared first, so a TRANSPARENT colour leaves no background colour at
    // all.
    if (engine->colorLayer) engine->colorLayer->graphics.clear();
    if (color == ColorBackground::TRANSPARENT) return;
    std::shared_ptr<models::background::Background> bg;
    // A TRANSPARENT second colour gives a plain colour; any other value gives a gradient from
    // color to color2.
    if (color2 == ColorBackground::TRANSPARENT)
        bg = std::make_shared<ColorBackground>(color);
    else
        bg = std::make_shared<GradientBackground>(color, color2);
    engine->setColorBackground(bg);
}

// ---- Camera and screen ----

models::Actor* Script::getCamera() { return engine->camera.get(); }
// The camera offset is 0 or negative, so abs gives the scroll. For example, cameraX -400 with
// SCALE 2 gives a left edge at 200.
double Script::getScreenX() { return std::abs(Engine::cameraX) / Engine::SCALE; }
double Script::getScreenY() { return std::abs(Engine::cameraY) / Engine::SCALE; }
// screenWidth is not divided by SCALE. For example, screen X 200 with width 320 gives 360.
double Script::getScreenXCenter() { return getScreenX() + Engine::screenWidth * 0.5; }
double Script::getScreenYCenter() { return getScreenY() + Engine::screenHeight * 0.5; }
int Script::getScreenWidth() { return Engine::screenWidth; }
int Script::getScreenHeight() { return Engine::screenHeight; }

void Script::setOffscreenTolerance(double top, double left, double bottom, double right) {
    // Each tolerance is truncated to an int before it reaches the engine.
    engine->setOffscreenTolerance(runtime::truncToInt(top), runtime::truncToInt(left), runtime::truncToInt(bottom),
                                  runtime::truncToInt(right));
}

void Script::startShakingScreen(double intensity, double duration) { engine->shakeScreen(intensity, duration); }
void Script::stopShakingScreen() { engine->stopShakingScreen(); }
void Script::toggleFullScreen() { engine->toggleFullscreen(); }
void Script::pause() { engine->pause(); }
void Script::unpause() { engine->unpause(); }
// pauseAll and unpauseAll set the static flag directly, while pause and unpause go through the
// engine instance.
void Script::pauseAll() { Engine::paused = true; }
void Script::unpauseAll() { Engine::paused = false; }

}  // namespace tessark::behavior
