/*
 * Shows one ImageBackground resource as a scene layer. The constructor and reload find the model
 * in Data's resources. load then builds a Bitmap from it, tiles it when the model repeats, picks
 * the scroll factors and adds one child: a ScrollingBitmap for scrolling or repeating models,
 * otherwise the Bitmap itself. Each updatePosition either hands the position to that
 * ScrollingBitmap or moves the layer by its scroll factors and advances the frames.
 */
#include "engine/models/background/BackgroundLayer.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/data/Data.h"
#include "engine/graphics/Smoothing.h"
#include "engine/models/background/ImageBackground.h"
#include "engine/models/background/ScrollingBitmap.h"
#include "runtime/TextError.h"
#include "runtime/Trace.h"

namespace tessark::models::background {

BackgroundLayer::BackgroundLayer(int ID, const std::string& layerName, int order, double scrollFactorX,
                                 double scrollFactorY, double opacity, std::optional<platform::BlendMode> blendMode,
                                 int resourceID, bool customScroll)
    : RegularLayer(ID, layerName, order, scrollFactorX, scrollFactorY, opacity, blendMode),
      customScroll(customScroll), resourceID(resourceID) {
    // The model must be looked up before load can use it; a resource of another kind throws here.
    lookUpModel();
}

BackgroundLayer::~BackgroundLayer() = default;

void BackgroundLayer::lookUpModel() {
    model = nullptr;
    Data* data = Data::get();
    auto it = data->resources.find(resourceID);
    // A missing or null resource leaves model null without throwing, so load later only warns.
    if (it == data->resources.end() || !it->second) return;
    model = std::dynamic_pointer_cast<ImageBackground>(it->second);
    if (!model) throw runtime::TextError("Invalid Cast");
}

ScrollingBitmap* BackgroundLayer::scroller() const {
    // bgChild is the plain bitmap only in load's last branch; any other child load makes is a
    // ScrollingBitmap.
    return bgChild && bgChild != bitmap ? static_cast<ScrollingBitmap*>(bgChild.get()) : nullptr;
}

void BackgroundLayer::load() {
    if (!model || !model->img) {
        runtime::trace("Warning: Could not load a background. Ignoring...");
        return;
    }
    bitmap = std::make_shared<platform::Bitmap>(model->img, platform::PixelSnapping::AUTO, true);
    bitmap->smoothing = graphics::Smoothing::antialias;
    currIndex = 0;
    currTime = 0;
    isAnimated = model->frames.size() > 1;
    frameCount = int(model->frames.size());
    const int SW = int(Engine::screenWidth * Engine::SCALE), SH = int(Engine::screenHeight * Engine::SCALE);
    // repeated makes this run once per model; drawRepeated calls back setImage, which needs the
    // bitmap made above, and replaces model->img with the tiled copy used below.
    if (model->repeats && !model->repeated) model->drawRepeated(*this, SW, SH);

    double xF = 0, yF = 0;
    if (customScroll) {
        xF = scrollFactorX;
        yF = scrollFactorY;
    } else if (model->repeats) {
        xF = model->parallaxX;
        yF = model->parallaxY;
    } else {
        const double w = model->img->width(), h = model->img->height();
        const int CW = int(Engine::sceneWidth * Engine::SCALE), CH = int(Engine::sceneHeight * Engine::SCALE);
        // Example: an image 960 wide, a scene 1280 and a screen 640 give xF = 1 - 320 / 640 = 0.5;
        // images no wider than the screen, or at least as wide as the scene, keep 0.
        if (SW < w && w < CW) xF = 1 - (CW - w) / (CW - SW);
        if (SH < h && h < CH) yF = 1 - (CH - h) / (CH - SH);
    }

    // Tested before repeats, so a repeating ScrollingBackground still drifts by its velocities.
    if (auto* scrollingModel = dynamic_cast<ScrollingBackground*>(model.get())) {
        bgChild = std::make_shared<ScrollingBitmap>(model->img, scrollingModel->xVelocity, scrollingModel->yVelocity,
                                                    xF, yF, resourceID);
    } else if (model->repeats) {
        bgChild = std::make_shared<ScrollingBitmap>(model->img, 0, 0, xF, yF, resourceID);
    } else {
        cacheWidth = model->img->width();
        cacheHeight = model->img->height();
        // Only this branch stores the factors in the layer; the scrolling branches keep them in
        // the child's parallax.
        scrollFactorX = xF;
        scrollFactorY = yF;
        bgChild = bitmap;
    }
    addChild(bgChild);
}

void BackgroundLayer::updatePosition(double x, double y, double elapsed) {
    if (ScrollingBitmap* s = scroller()) {
        s->update(x, y, elapsed);
        return;
    }
    this->x = std::trunc(scrollFactorX * x);
    this->y = std::trunc(scrollFactorY * y);
    // Frames advance only here, so a layer shown through a ScrollingBitmap never changes frame.
    if (isAnimated) updateAnimation(elapsed);
}

void BackgroundLayer::updateAnimation(double elapsed) {
    currTime += elapsed;
    if (!model) return;
    // A missing duration counts as 0, so the frame changes on that call.
    const double d = currIndex >= 0 && currIndex < int(model->durations.size())
                         ? model->durations[std::size_t(currIndex)]
                         : 0;
    if (d <= currTime) {
        currTime = 0;
        ++currIndex;
        // With three frames the index runs 0, 1, 2, 0.
        if (currIndex >= frameCount) currIndex = 0;
        if (bitmap && currIndex < int(model->frames.size())) bitmap->bitmapData = model->frames[std::size_t(currIndex)];
    }
}

void BackgroundLayer::setImage(std::shared_ptr<platform::BitmapData> image) {
    // Without a bitmap (a failed load) there is nothing to show it in.
    if (!bitmap) return;
    bitmap->bitmapData = std::move(image);
    currTime = 0;
    currIndex = 0;
    frameCount = model ? int(model->frames.size()) : 0;
    isAnimated = frameCount > 1;
}

void BackgroundLayer::reload(int resourceID_) {
    // Removed first so load adds only the new child, and a failed load leaves none.
    if (bgChild) {
        removeChild(bgChild);
        bgChild = nullptr;
    }
    resourceID = resourceID_;
    lookUpModel();
    load();
}

void BackgroundLayer::setScrollSpeed(double xSpeed, double ySpeed) {
    if (ScrollingBitmap* s = scroller()) {
        s->xVelocity = xSpeed;
        s->yVelocity = ySpeed;
    }
}

void BackgroundLayer::setScrollFactor(double x, double y) {
    scrollFactorX = x;
    scrollFactorY = y;
    if (ScrollingBitmap* s = scroller()) {
        s->parallaxX = x;
        s->parallaxY = y;
    }
}

void BackgroundLayer::loadFromImg(std::shared_ptr<platform::BitmapData> image, bool tiled) {
    // A model with ID -1 and one 100-long frame; as a ScrollingBackground with zero velocity it is
    // always shown through a ScrollingBitmap, and tiled decides whether it repeats.
    auto m = std::make_shared<ScrollingBackground>(-1, -1, "", std::vector<int>{100}, 0, 0, tiled, 0, 0);
    m->img = image;
    m->frames = {image};
    model = m;
    load();
}

}  // namespace tessark::models::background
