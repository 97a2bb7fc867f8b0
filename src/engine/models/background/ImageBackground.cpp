/*
 * Loads an image background's frames from the asset cache, swaps them for 1 × 1 placeholders on
 * unload, and tiles the image to cover the screen for a repeating layer.
 */
#include "engine/models/background/ImageBackground.h"

#include "engine/core/Engine.h"
#include "engine/data/Data.h"
#include "engine/models/background/BackgroundLayer.h"
#include "platform/BitmapData.h"

namespace tessark::models::background {

ImageBackground::ImageBackground(int ID, int atlasID, const std::string& name, std::vector<int> durations,
                                 double parallaxX, double parallaxY, bool repeats)
    : Resource(ID, name, atlasID), durations(std::move(durations)), parallaxX(parallaxX), parallaxY(parallaxY),
      repeats(repeats) {
    if (isAtlasActive()) loadGraphics();
    repeated = false;
}

void ImageBackground::loadGraphics() {
    // No durations still loads one frame, so frames.front() below is never taken on an empty
    // vector.
    const int n = durations.empty() ? 1 : int(durations.size());
    frames.clear();
    Data* data = Data::get();
    for (int k = 0; k < n; ++k) {
        const std::string path = "assets/graphics/" + Engine::IMG_BASE + "/background-" + std::to_string(ID) + "-" +
                                 std::to_string(k) + ".png";
        frames.push_back(data->getGraphicAsset(frameKey(k), path));
    }
    img = frames.front();
}

void ImageBackground::unloadGraphics() {
    // A 1 × 1 placeholder keeps img non-null after unloading; repeated is cleared so tiling runs
    // again.
    img = std::make_shared<platform::BitmapData>(1, 1);
    repeated = false;
    frames.assign(durations.size(), img);
    if (!Data::instance) return;
    if (durations.empty()) {
        Data::instance->resourceAssets.erase(frameKey(0));
    } else {
        for (int k = 0; k < int(durations.size()); ++k) Data::instance->resourceAssets.erase(frameKey(k));
    }
}

void ImageBackground::drawRepeated(BackgroundLayer& layer, int W, int H) {
    if (!img) return;
    const int w = img->width(), h = img->height();
    if (w <= 0 || h <= 0) return;
    if (w >= W && h >= H) {
        repeated = true;
        return;
    }
    // Rounds up to a multiple of the image: W 640 and w 300 give 640 + 300 - 40 = 900.
    if (w < W) W = W + w - (W % w);
    if (h < H) H = H + h - (H % h);
    auto out = std::make_shared<platform::BitmapData>(W, H);
    const platform::Rectangle whole(0, 0, w, h);
    for (int r = 0; r <= H / h; ++r)
        for (int c = 0; c <= W / w; ++c) out->copyPixels(*img, whole, platform::Point(c * w, r * h));
    // The layer gets the tiled image first; img then feeds the ScrollingBitmap that load builds.
    layer.setImage(out);
    img = out;
    repeated = true;
}

}  // namespace tessark::models::background
