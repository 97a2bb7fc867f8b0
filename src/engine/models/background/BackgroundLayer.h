/*
 * Declares the layer that shows one background resource, with its frame timer and the child it
 * displays.
 */
#pragma once
#include <memory>

#include "engine/models/scene/layers/RegularLayer.h"
#include "platform/Bitmap.h"

namespace tessark::models::background {

class ImageBackground;
class ScrollingBitmap;

// The scene layer that shows one background resource: still, animated frame by
// frame, repeated over the screen, or scrolling by itself.
class BackgroundLayer : public scene::layers::RegularLayer {
public:
    BackgroundLayer(int ID, const std::string& layerName, int order, double scrollFactorX, double scrollFactorY,
                    double opacity, std::optional<platform::BlendMode> blendMode, int resourceID,
                    bool customScroll);
    ~BackgroundLayer() override;

    // Either bitmap itself or the ScrollingBitmap that load made; null before a successful load.
    std::shared_ptr<platform::DisplayObject> bgChild;
    double cacheHeight = 0;
    double cacheWidth = 0;
    // Elapsed time since the last frame change, in the durations' unit.
    double currTime = 0;
    int currIndex = 0;
    int frameCount = 0;
    bool isAnimated = false;
    bool customScroll;
    int resourceID;
    // Made by load even when a ScrollingBitmap is shown, since setImage writes tiled images into
    // it.
    std::shared_ptr<platform::Bitmap> bitmap;
    std::shared_ptr<ImageBackground> model;

    void updatePosition(double x, double y, double elapsed) override;
    // Returns the shown child, which need not be bitmap.
    platform::DisplayObject* getBitmap() const { return bgChild.get(); }
    void updateAnimation(double elapsed);
    void setImage(std::shared_ptr<platform::BitmapData> image);
    void reload(int resourceID);
    void setScrollSpeed(double xSpeed, double ySpeed);
    void setScrollFactor(double x, double y);
    void loadFromImg(std::shared_ptr<platform::BitmapData> image, bool tiled);
    void load();

private:
    ScrollingBitmap* scroller() const;
    void lookUpModel();
};

}  // namespace tessark::models::background
