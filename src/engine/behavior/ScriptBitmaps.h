#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class BitmapData;
class DisplayObject;
enum class BlendMode;
}  // namespace platform
namespace tessark::models {
class Font;
}

// Bitmap helpers behind the script's image members. Positions and sizes are game
// pixels, turned into bitmap pixels with the engine's scale (truncated).
namespace tessark::behavior::bitmaps {

using BitmapRef = std::shared_ptr<platform::BitmapData>;

std::string toBase64(const std::vector<std::uint8_t>& bytes);
// Drops a trailing "=" or "=="; characters outside the alphabet end the decoding.
std::vector<std::uint8_t> fromBase64(const std::string& text);

// width ";" height ";" Base64 of the pixel bytes.
std::string imageToText(platform::BitmapData& img);
// Null, with a trace, when the text is not in that form or its data does not fit the size.
BitmapRef imageFromText(const std::string& text);

BitmapRef getSubImage(const BitmapRef& img, int x, int y, int width, int height);
BitmapRef resizeImage(platform::BitmapData& img, double xScale = 1.0, double yScale = 1.0, bool smoothing = true);
std::uint32_t imageGetPixel(const BitmapRef& img, int x, int y);
void imageSetPixel(const BitmapRef& img, int x, int y, std::uint32_t color);
void fillImage(const BitmapRef& img, std::uint32_t color);
void clearImage(const BitmapRef& img);
void clearImagePartially(const BitmapRef& img, int x, int y, int width, int height);
void imageSwapColor(const BitmapRef& img, std::uint32_t oldColor, std::uint32_t newColor);
void flipImageVertical(platform::BitmapData& img);
void flipImageHorizontal(platform::BitmapData& img);

// Inside the mask's area at (x, y), the bitmap keeps only what the mask covers.
void retainImageUsingMask(platform::BitmapData& img, platform::BitmapData& mask, int x, int y);
// Erases from the bitmap what the mask at (x, y) covers (the mask's alpha).
void clearImageUsingMask(platform::BitmapData& img, platform::BitmapData& mask, int x, int y);
// NORMAL lays the source over the target; other modes draw it with that blend.
void drawImageOnImage(const BitmapRef& source, const BitmapRef& target, int x, int y, platform::BlendMode blendMode);
// The text in the font's glyphs, drawn at (x, y); nothing without a bitmap or a font with glyphs.
void drawTextOnImage(const BitmapRef& img, const std::string& text, int x, int y, models::Font* font);
// A new bitmap of the screen's size with the display tree below `stage` drawn into it.
BitmapRef captureScreenshot(platform::DisplayObject* stage, int screenWidth, int screenHeight);

// The asset path of an external image; empty when the path would leave "assets/data/".
std::string externalImagePath(const std::string& path);

}  // namespace tessark::behavior::bitmaps
