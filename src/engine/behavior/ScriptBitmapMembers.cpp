// Script members that make, read and change bitmaps, and the font lookup.
#include "engine/behavior/Script.h"
#include "engine/behavior/ScriptBitmaps.h"
#include "engine/behavior/ScriptWeb.h"
#include "engine/data/Data.h"
#include "engine/io/AssetSource.h"
#include "engine/models/Font.h"
#include "platform/BitmapData.h"
#include "platform/Stage.h"
#include "runtime/TextError.h"
#include "runtime/Trace.h"

namespace tessark::behavior {

using BitmapRef = std::shared_ptr<platform::BitmapData>;

// Gives scripts bitmap operations by passing each pixel, fill, clear, mask, blit, text and flip
// call unchanged to the bitmaps helpers. It also offers ways to obtain bitmaps: a stage
// screenshot, an actor's current image, a file under the data folder, or bytes fetched over the
// web. The web fetch is asynchronous, so its image reaches the caller only through a callback.
// Fonts are looked up by ID in the shared Data resources.
std::uint32_t Script::imageGetPixel(const BitmapRef& img, int x, int y) { return bitmaps::imageGetPixel(img, x, y); }
void Script::imageSetPixel(const BitmapRef& img, int x, int y, std::uint32_t color) {
    bitmaps::imageSetPixel(img, x, y, color);
}
void Script::fillImage(const BitmapRef& img, std::uint32_t color) { bitmaps::fillImage(img, color); }
void Script::clearImage(const BitmapRef& img) { bitmaps::clearImage(img); }
void Script::clearImagePartially(const BitmapRef& img, int x, int y, int width, int height) {
    bitmaps::clearImagePartially(img, x, y, width, height);
}
void Script::imageSwapColor(const BitmapRef& img, std::uint32_t oldColor, std::uint32_t newColor) {
    bitmaps::imageSwapColor(img, oldColor, newColor);
}
void Script::retainImageUsingMask(platform::BitmapData& img, platform::BitmapData& mask, int x, int y) {
    bitmaps::retainImageUsingMask(img, mask, x, y);
}
void Script::clearImageUsingMask(platform::BitmapData& img, platform::BitmapData& mask, int x, int y) {
    bitmaps::clearImageUsingMask(img, mask, x, y);
}
void Script::drawImageOnImage(const BitmapRef& source, const BitmapRef& target, int x, int y,
                              platform::BlendMode blendMode) {
    bitmaps::drawImageOnImage(source, target, x, y, blendMode);
}
void Script::drawTextOnImage(const BitmapRef& img, const std::string& text, int x, int y, models::Font* font) {
    bitmaps::drawTextOnImage(img, text, x, y, font);
}
void Script::flipImageVertical(platform::BitmapData& img) { bitmaps::flipImageVertical(img); }
void Script::flipImageHorizontal(platform::BitmapData& img) { bitmaps::flipImageHorizontal(img); }

BitmapRef Script::captureScreenshot() {
    // The capture covers the engine's stage at the current screen width and height.
    return bitmaps::captureScreenshot(Engine::stage, Engine::screenWidth, Engine::screenHeight);
}

// A null actor yields nullptr instead of being dereferenced.
BitmapRef Script::getImageForActor(models::Actor* a) { return a ? a->getCurrentImage() : nullptr; }

BitmapRef Script::getExternalImage(const std::string& path) {
    std::string assetPath = bitmaps::externalImagePath(path);
    // An empty result means the helper rejected the path, so it is traced and nothing is loaded.
    if (assetPath.empty()) {
        runtime::trace("Refusing external image outside the data folder: " + path);
        return nullptr;
    }
    return io::AssetSource::current().getBitmapData(assetPath, false);
}

void Script::loadImageFromURL(const std::string& address, std::function<void(BitmapRef)> onLoad) {
    // The callback is moved into the lambda so it stays alive until the response arrives.
    auto toImage = [onLoad = std::move(onLoad)](const web::Response& r) {
        auto img = platform::BitmapData::loadFromBytes(reinterpret_cast<const std::uint8_t*>(r.body.data()), r.body.size());
        // Bytes that do not decode are only traced, and onLoad is never called, so the caller gets
        // no failure signal.
        if (!img) {
            runtime::trace("Cannot read the image at " + r.url);
            return;
        }
        // An empty std::function is skipped rather than invoked.
        if (onLoad) onLoad(img);
    };
    // The request is a GET with an empty body, sent on behalf of this script's own actor.
    web::trySend(*engine, ownActor(), web::Request{address, "GET", ""}, std::move(toImage));
}

std::shared_ptr<models::Font> Script::getFont(int fontID) {
    Data* data = Data::get();
    // Without loaded Data there are no resources, so the lookup gives nullptr.
    if (!data) return nullptr;
    const auto& resources = data->resources;
    auto it = resources.find(fontID);
    // A missing ID or a null entry returns nullptr, but an entry of another type throws below.
    if (it == resources.end() || !it->second) return nullptr;
    auto font = std::dynamic_pointer_cast<models::Font>(it->second);
    if (!font) throw runtime::TextError("Invalid Cast");
    return font;
}

}  // namespace tessark::behavior
