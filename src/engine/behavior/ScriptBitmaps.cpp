/*
 * Carries out the script's bitmap operations on platform bitmaps: reading and writing pixels,
 * copying, resizing, flipping, masking, drawing images and text onto one another, and turning a
 * bitmap into text and back. Positions and sizes from a script pass through scaled() before they
 * touch a bitmap, so each one is multiplied by Engine::SCALE and truncated. The text form is
 * width;height;Base64 of the raw pixel bytes: imageToText writes it and imageFromText checks it,
 * both through toBase64 and fromBase64. Every function taking a BitmapRef checks for null first
 * and then does nothing or returns a default.
 */
#include "engine/behavior/ScriptBitmaps.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Engine.h"
#include "engine/graphics/fonts/BitmapFont.h"
#include "engine/models/Font.h"
#include "platform/BitmapData.h"
#include "platform/Matrix.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"
#include "platform/Sprite.h"
#include "platform/Tilesheet.h"
#include "runtime/ToInt.h"
#include "runtime/Trace.h"

namespace tessark::behavior::bitmaps {

namespace {

// The standard Base64 alphabet: index i holds the character for the 6-bit value i, and decodeChar
// is its inverse.
const char* const ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Truncates toward zero after scaling: with SCALE 1.5, 3 becomes 4 and 1 stays 1.
int scaled(int v) { return int(v * Engine::SCALE); }

// Returns -1 for anything outside the alphabet, including '=' and whitespace, and that -1 is what
// makes fromBase64 stop.
int decodeChar(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Succeeds only when the whole view is a number: "12" passes, while "12x" and "" fail. A leading
// minus parses here and is rejected later by the caller's size check.
bool parseInt(std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Mirrors the bitmap in place. The mirrored drawing must read the old pixels, so it goes into a
// separate transparent copy, and the whole copy is then copied back, replacing every pixel.
void flip(platform::BitmapData& img, bool vertical) {
    platform::BitmapData copy(img.width(), img.height(), true, 0);
    platform::Matrix m;
    if (vertical) {
        // Vertical: y maps to height - y, so row 0 ends up at the bottom edge.
        m.scale(1, -1);
        m.translate(0, img.height());
    } else {
        m.scale(-1, 1);
        m.translate(img.width(), 0);
    }
    copy.draw(img, &m);
    img.copyPixels(copy, copy.rect(), platform::Point(0, 0));
}

}  // namespace

std::string toBase64(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    // Reserves four output characters for every started group of three bytes, so 4 bytes reserve
    // 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Takes full three-byte groups only; i + 2 < size keeps bytes[i + 2] in range and leaves 0, 1
    // or 2 bytes for the tail.
    for (; i + 2 < bytes.size(); i += 3) {
        std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        for (int s = 18; s >= 0; s -= 6) out += ALPHABET[(v >> s) & 63];
    }
    // Tail example: the single byte 0x4D gives v = 0x4D0000, the characters 'T' and 'Q', then
    // "==", so the result is "TQ==". Two leftover bytes give three characters and one '='.
    std::size_t rest = bytes.size() - i;
    if (rest) {
        std::uint32_t v = bytes[i] << 16;
        if (rest == 2) v |= bytes[i + 1] << 8;
        out += ALPHABET[(v >> 18) & 63];
        out += ALPHABET[(v >> 12) & 63];
        out += rest == 2 ? ALPHABET[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::vector<std::uint8_t> fromBase64(const std::string& text) {
    std::string_view s = text;
    // Padding is stripped only at the very end; an '=' anywhere else hits decodeChar's -1 and ends
    // the loop.
    if (s.ends_with("==")) s.remove_suffix(2);
    else if (s.ends_with("=")) s.remove_suffix(1);
    std::vector<std::uint8_t> out;
    out.reserve(s.size() * 3 / 4);
    std::uint32_t acc = 0;
    int bits = 0;
    // Bit accumulator: each character adds 6 bits, and once 8 are held the top byte is emitted and
    // masked away. "TWE" yields 77 and 97 with 2 zero bits left over, and those are dropped.
    for (char c : s) {
        int d = decodeChar(c);
        if (d < 0) break;
        acc = (acc << 6) | std::uint32_t(d);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(std::uint8_t(acc >> bits));
            acc &= (1u << bits) - 1;
        }
    }
    return out;
}

std::string imageToText(platform::BitmapData& img) {
    // Sizes here are bitmap pixels, not game pixels; a 2 x 1 bitmap gives "2;1;" followed by the
    // Base64 of its 8 pixel bytes.
    return std::to_string(img.width()) + ";" + std::to_string(img.height()) + ";" + toBase64(img.getPixels(img.rect()));
}

BitmapRef imageFromText(const std::string& text) {
    auto a = text.find(';');
    // a and b are the two separators; b stays npos when the first is missing, so one check covers
    // both.
    auto b = a == std::string::npos ? a : text.find(';', a + 1);
    int w = 0, h = 0;
    std::string_view view = text;
    // Both numbers must parse completely and lie in 1..16384 before anything is allocated.
    if (b == std::string::npos || !parseInt(view.substr(0, a), w) || !parseInt(view.substr(a + 1, b - a - 1), h) ||
        w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        runtime::trace("Cannot read image text: bad size");
        return nullptr;
    }
    // Everything after the second ';' is pixel data, and it must decode to exactly four bytes per
    // pixel, e.g. 8 bytes for 2 x 1.
    auto bytes = fromBase64(text.substr(b + 1));
    if (bytes.size() != std::size_t(w) * std::size_t(h) * 4) {
        runtime::trace("Cannot read image text: " + std::to_string(bytes.size()) + " bytes for " + std::to_string(w) +
                       " x " + std::to_string(h));
        return nullptr;
    }
    auto img = std::make_shared<platform::BitmapData>(w, h, true, 0);
    img->setPixels(img->rect(), bytes.data(), bytes.size());
    return img;
}

BitmapRef getSubImage(const BitmapRef& img, int x, int y, int width, int height) {
    // All four values are scaled first. Only the top-left corner has to lie inside the source, and
    // width and height must be positive.
    x = scaled(x), y = scaled(y), width = scaled(width), height = scaled(height);
    if (img && x >= 0 && y >= 0 && width > 0 && height > 0 && x < img->width() && y < img->height()) {
        auto sub = std::make_shared<platform::BitmapData>(width, height);
        sub->copyPixels(*img, platform::Rectangle(x, y, width, height), platform::Point(0, 0));
        return sub;
    }
    // Null or out-of-range input gives a 1 x 1 bitmap, never null.
    return std::make_shared<platform::BitmapData>(1, 1);
}

BitmapRef resizeImage(platform::BitmapData& img, double xScale, double yScale, bool smoothing) {
    // The output size is the source size times each factor, truncated: width 10 at 1.5 gives 15,
    // and at 0.05 it gives 0.
    auto out = std::make_shared<platform::BitmapData>(runtime::truncToInt(img.width() * xScale),
                                                      runtime::truncToInt(img.height() * yScale), true, 0);
    platform::Matrix m;
    m.scale(xScale, yScale);
    out->draw(img, &m, nullptr, platform::BlendMode::NORMAL, nullptr, smoothing);
    return out;
}

std::uint32_t imageGetPixel(const BitmapRef& img, int x, int y) {
    // Null gives 0; otherwise the bitmap pixel at the scaled position is read, which is the
    // top-left one of the game pixel's block.
    return img ? img->getPixel(scaled(x), scaled(y)) : 0;
}

void imageSetPixel(const BitmapRef& img, int x, int y, std::uint32_t color) {
    if (!img) return;
    // One game pixel covers a block of SCALE x SCALE bitmap pixels.
    const int sx = scaled(x), sy = scaled(y), block = std::max(1, int(Engine::SCALE));
    for (int dy = 0; dy < block; ++dy)
        for (int dx = 0; dx < block; ++dx) img->setPixel(sx + dx, sy + dy, color);
}

void fillImage(const BitmapRef& img, std::uint32_t color) {
    // Alpha is forced to full, so 0x336699 fills as 0xFF336699.
    if (img) img->fillRect(img->rect(), color | 0xFF000000u);
}

void clearImage(const BitmapRef& img) {
    // 0 is fully transparent black.
    if (img) img->fillRect(img->rect(), 0);
}

void clearImagePartially(const BitmapRef& img, int x, int y, int width, int height) {
    // x, y, width and height are each scaled separately, so truncation can shift an edge by a
    // pixel.
    if (img) img->fillRect(platform::Rectangle(scaled(x), scaled(y), scaled(width), scaled(height)), 0);
}

void imageSwapColor(const BitmapRef& img, std::uint32_t oldColor, std::uint32_t newColor) {
    if (!img) return;
    // Whole ARGB values are compared against the opaque old color, so only fully opaque pixels of
    // exactly that color turn into the opaque new color; the other pixels are copied from the
    // bitmap itself.
    img->threshold(*img, img->rect(), platform::Point(0, 0), "==", oldColor | 0xFF000000u, newColor | 0xFF000000u,
                   0xFFFFFFFFu, true);
}

void flipImageVertical(platform::BitmapData& img) { flip(img, true); }
void flipImageHorizontal(platform::BitmapData& img) { flip(img, false); }

void retainImageUsingMask(platform::BitmapData& img, platform::BitmapData& mask, int x, int y) {
    // Replaces only the alpha channel inside the mask's rectangle at the scaled offset; the colour
    // channels are untouched.
    img.copyChannel(mask, mask.rect(), platform::Point(scaled(x), scaled(y)), platform::BitmapDataChannel::ALPHA,
                    platform::BitmapDataChannel::ALPHA);
}

void clearImageUsingMask(platform::BitmapData& img, platform::BitmapData& maskIn, int x, int y) {
    auto copy = &maskIn == &img ? img.clone() : nullptr;  // a bitmap masking itself reads its old alpha
    platform::BitmapData& mask = copy ? *copy : maskIn;
    // What an erase-blended mask over the bitmap leaves: each covered pixel loses the mask's share of alpha.
    const int ox = scaled(x), oy = scaled(y);
    // Clips the mask's rectangle at the scaled offset to the bitmap; when they do not overlap, the
    // bitmap is left unchanged.
    const int x0 = std::max(0, ox), y0 = std::max(0, oy);
    const int x1 = std::min(img.width(), ox + mask.width()), y1 = std::min(img.height(), oy + mask.height());
    if (x0 >= x1 || y0 >= y1) return;
    const std::uint32_t* m = mask.pixels();
    std::uint32_t* p = img.pixels();
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            // A mask without transparency covers fully. Pixels are 32-bit ARGB with alpha in the
            // top byte.
            std::uint32_t cover = mask.transparent() ? m[std::size_t(py - oy) * mask.width() + (px - ox)] >> 24 : 255;
            std::uint32_t& d = p[std::size_t(py) * img.width() + px];
            // Rounded share of alpha that survives: alpha 200 under cover 128 gives (200 * 127 +
            // 127) / 255 = 100.
            std::uint32_t alpha = ((d >> 24) * (255 - cover) + 127) / 255;
            // A pixel left with no alpha is zeroed entirely, colour included.
            d = alpha ? (d & 0x00FFFFFFu) | (alpha << 24) : 0;
        }
    // The pixels were written straight through the raw buffer, so the bitmap is told they changed.
    img.markChanged();
}

void drawImageOnImage(const BitmapRef& source, const BitmapRef& target, int x, int y, platform::BlendMode blendMode) {
    if (!source || !target) return;
    const int sx = scaled(x), sy = scaled(y);
    if (blendMode == platform::BlendMode::NORMAL) {
        // NORMAL takes the copyPixels path with merged alpha, laying the source over the target at
        // the scaled offset.
        target->copyPixels(*source, source->rect(), platform::Point(sx, sy), nullptr, nullptr, true);
        return;
    }
    platform::Matrix m;
    m.translate(sx, sy);
    // Other modes go through draw with a translation, so that the blend mode applies.
    target->draw(*source, &m, nullptr, blendMode);
}

void drawTextOnImage(const BitmapRef& img, const std::string& text, int x, int y, models::Font* font) {
    if (!img) return;
    if (!font || !font->font || !font->font->_tileSheet) {
        runtime::trace("drawTextOnImage: no font to draw with");
        return;
    }
    static std::vector<double> drawData;  // reused by every call
    // The shared buffer is cleared first so that text from an earlier call never carries into this
    // one.
    drawData.clear();
    // Position and tile only: the glyphs are drawn as they are in the font's image.
    graphics::fonts::BitmapFont::skipFlags = true;
    font->font->render(drawData, text, 0, 1.0, 0, 0, font->letterSpacing, 1.0);
    platform::Sprite sprite;
    font->font->drawText(sprite.graphics, drawData);
    // The global flag stays set only around render and drawText and is restored before the bitmap
    // is drawn into; no return lies in between.
    graphics::fonts::BitmapFont::skipFlags = false;
    platform::Matrix m;
    m.translate(scaled(x), scaled(y));
    // The sprite holding the glyphs is drawn into the bitmap at the scaled position.
    img->draw(sprite, &m);
}

BitmapRef captureScreenshot(platform::DisplayObject* stage, int screenWidth, int screenHeight) {
    // The size is the screen size times SCALE, truncated; a null stage leaves a blank bitmap of
    // that size.
    auto shot = std::make_shared<platform::BitmapData>(int(screenWidth * Engine::SCALE), int(screenHeight * Engine::SCALE));
    if (stage) shot->draw(*stage);
    return shot;
}

std::string externalImagePath(const std::string& path) {
    // No absolute paths, no parent steps, no backslash tricks: the image stays in the data folder.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find(':') != std::string::npos)
        return {};
    // Walks each '/'-separated segment and rejects one that is exactly "..": "a/../b" gives empty,
    // while "a/..b" and "..." pass. The loop ends when start moves past the end after the last
    // segment.
    std::size_t start = 0;
    while (start <= path.size()) {
        auto end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return {};
        start = end + 1;
    }
    // Accepted paths are taken as relative to the data folder: "ui/icon.png" gives
    // "assets/data/ui/icon.png".
    return "assets/data/" + path;
}

}  // namespace tessark::behavior::bitmaps
