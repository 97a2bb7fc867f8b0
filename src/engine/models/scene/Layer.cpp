#include "engine/models/scene/Layer.h"

#include <algorithm>
#include <climits>

#include "engine/graphics/BlendModes.h"
#include "engine/models/scene/TileLayer.h"
#include "runtime/ToInt.h"

namespace tessark::models::scene {

namespace {
std::string upperName(std::optional<platform::BlendMode> mode) {
    return mode ? graphics::BlendModes::drawingName(*mode) : "null";
}

// A whole pixel position that an int holds, negated too: a scroll factor or camera
// that is not a number places at 0, a huge one stops at the bound.
double wholePixels(double v) { return std::max(runtime::truncToInt(v), -INT_MAX); }
}  // namespace

Layer::Layer(int ID, const std::string& layerName, int order, double scrollFactorX, double scrollFactorY,
             double opacity, std::optional<platform::BlendMode> blendMode, std::shared_ptr<TileLayer> tiles_)
    : RegularLayer(ID, layerName, order, scrollFactorX, scrollFactorY, opacity, blendMode), tiles(std::move(tiles_)) {
    // The blend mode reaches only the tiles' drawing; the layer itself stays normal.
    if (tiles) {
        tiles->reset();
        tiles->blendName = upperName(blendMode);
    }
    underActors = std::make_shared<platform::Sprite>();
    actorContainer = std::make_shared<platform::Sprite>();
    overActors = std::make_shared<platform::Sprite>();
    overlay = std::make_shared<platform::Sprite>();
    bitmapOverlay = std::make_shared<platform::Sprite>();
    if (tiles) addChild(tiles);
    addChild(underActors);
    addChild(actorContainer);
    addChild(overActors);
    addChild(overlay);
    addChild(bitmapOverlay);
}

Layer::~Layer() = default;

void Layer::updatePosition(double x, double y, double elapsed) {
    const double xi = wholePixels(x), yi = wholePixels(y);
    const double lx = wholePixels(scrollFactorX * xi), ly = wholePixels(scrollFactorY * yi);
    this->x = lx;
    this->y = ly;
    overlay->x = -xi;
    overlay->y = -yi;
    bitmapOverlay->x = -xi;
    bitmapOverlay->y = -yi;
    if (tiles) tiles->setPosition(runtime::truncToInt(-lx), runtime::truncToInt(-ly));
}

}  // namespace tessark::models::scene
