/*
 * Loads glyph tables from an AngelCode XML description or from a pixelizer image, and turns text
 * into tile records. Each loader resets the font, builds a tile sheet over the image and calls
 * setGlyph per glyph, so tile IDs follow the order in which rectangles reach the sheet. render
 * appends one line's records at a pen position that advances by each glyph's scaled advance plus
 * letter spacing. drawText sends a whole array to the sheet in one call, and a named store keeps
 * fonts for reuse.
 */
#include "engine/graphics/fonts/BitmapFont.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/graphics/Smoothing.h"
#include "engine/graphics/fonts/TextCodes.h"
#include "platform/Graphics.h"
#include "platform/Tilesheet.h"
#include "runtime/Parse.h"
#include "runtime/ToInt.h"
#include "runtime/Trace.h"

namespace tessark::graphics::fonts {

namespace {
// Attribute as an integer: leading digits (hex after "0x"); missing or not a number: 0.
int32_t intAttribute(const pugi::xml_node& node, const char* name) {
    return runtime::readInt(node.attribute(name).value());
}

// A glyph's place and metrics: no glyph is larger than this, so sums of them stay in range.
constexpr int32_t MAX_GLYPH_METRIC = 1 << 16;
int32_t metricAttribute(const pugi::xml_node& node, const char* name) {
    return std::clamp(intAttribute(node, name), -MAX_GLYPH_METRIC, MAX_GLYPH_METRIC);
}

// Rounds half up; NaN gives 0 and results past the int range saturate.
int32_t roundToInt(double v) { return runtime::floorToInt(v + 0.5); }
}  // namespace

void BitmapFont::resetStatics() {
    _storedFonts.clear();
    _flags = 15;
    skipFlags = false;
}

// A plain substring search of the loaded characters, so a multi-character text matches only where
// it appears in that order.
bool BitmapFont::containsCharacter(std::string_view text) const {
    return _glyphString.find(text) != std::string::npos;
}

int32_t BitmapFont::getTextWidth(std::string_view text, int32_t letterSpacing, double fontScale) const {
    double sum = 0;
    CharCodeReader reader(text);
    for (int32_t code; reader.next(code);) {
        if (const FontSymbol* g = glyph(code)) sum += g->xadvance;
    }
    // Unknown codes add nothing. Advances are summed first and rounded once after scaling:
    // advances 5, 5 and 6 at scale 1.5 give 24.
    const int32_t scaled = roundToInt(fontScale * sum);
    const int length = reader.charactersRead();
    // Spacing goes between characters, so one character or none adds nothing; three characters
    // with spacing 2 add 4.
    if (length < 2) return scaled;
    // Whole numbers: the sum is exact, and saturates like the scaled width.
    return roundToInt(double(scaled) + static_cast<double>(letterSpacing) * (length - 1));
}

void BitmapFont::drawText(platform::Graphics& graphics, const std::vector<double>& drawData, bool customFlags,
                          int flags) {
    if (!_tileSheet) return;  // disposed or loaded without an image: nothing to draw
    // Records rendered while skipFlags is set hold position and tile only.
    int useFlags = skipFlags ? 0 : _flags;
    // Custom flags write the array to the trace log and replace the class flags for this call
    // only.
    if (customFlags) {
        std::string line = "[";
        char buf[32];
        for (size_t i = 0; i < drawData.size(); ++i) {
            std::snprintf(buf, sizeof buf, "%s%.10g", i ? "," : "", drawData[i]);
            line += buf;
        }
        runtime::trace(line + "]");
        useFlags = flags;
    }
    _tileSheet->drawTiles(graphics, drawData, Smoothing::antialias, useFlags);
}

// Adds alpha shifted into the top byte to rgb, in unsigned arithmetic that wraps.
int32_t BitmapFont::toARGB(int32_t rgb, int32_t alpha) const {
    return static_cast<int32_t>(static_cast<uint32_t>(rgb) + (static_cast<uint32_t>(alpha) << 24));
}

void BitmapFont::render(std::vector<double>& drawData, std::string_view text, int32_t color, double alpha, int32_t x,
                        int32_t y, int32_t letterSpacing, double fontScale, bool useColor) {
    _point.setTo(x, y);
    double red = 1, green = 1, blue = 1;
    if (useColor) {
        // Channels become multipliers from 0 to 1: 0x33FF66 gives 0.2, 1 and 0.4.
        red = ((color >> 16) & 0xFF) / 255.0;
        green = ((color >> 8) & 0xFF) / 255.0;
        blue = (color & 0xFF) / 255.0;
    }
    CharCodeReader reader(text);
    for (int32_t code; reader.next(code);) {
        const FontSymbol* g = glyph(code);
        if (!g) continue;
        drawData.push_back(g->xoffset * fontScale + _point.x);
        drawData.push_back(g->yoffset * fontScale + _point.y);
        drawData.push_back(g->tileID);
        // Scale, rotation 0, then r, g, b and alpha complete the nine-value record.
        if (!skipFlags) {
            drawData.push_back(fontScale);
            drawData.push_back(0);
            drawData.push_back(red);
            drawData.push_back(green);
            drawData.push_back(blue);
            drawData.push_back(alpha);
        }
        // The pen moves by the scaled, possibly fractional, advance plus whole-pixel spacing.
        _point.x += g->xadvance * fontScale + letterSpacing;
    }
}

void BitmapFont::setGlyph(int32_t charCode, const platform::Rectangle& rect, int32_t tileID, int32_t xoffset,
                          int32_t yoffset, int32_t xadvance) {
    // The loaders pass tile IDs in the same order the rectangles are added here.
    if (_tileSheet) _tileSheet->addTileRect(rect);
    // A repeated code replaces the stored glyph while the tile and the count still grow.
    _glyphs[charCode] = FontSymbol{tileID, xadvance, yoffset, xoffset};
    ++_num_letters;
    // The font height is the lowest glyph bottom: height 7 with y offset 2 gives 9.
    auto height = static_cast<int32_t>(std::floor(rect.height)) + yoffset;
    if (_maxHeight < height) _maxHeight = height;
}

void BitmapFont::dispose() {
    _tileSheet.reset();
    _num_letters = 0;
    _glyphs.clear();
}

std::shared_ptr<platform::BitmapData> BitmapFont::prepareBitmapData(const std::shared_ptr<platform::BitmapData>& image,
                                                                    std::vector<platform::Rectangle>& rects) {
    platform::BitmapData& img = *image;
    const int width = img.width(), height = img.height();
    // The top-left pixel is taken as the background; every other colour counts as glyph.
    const uint32_t background = img.getPixel(0, 0);
    int cy = 0;
    while (cy < height) {
        int rowHeight = 0;
        int cx = 0;
        while (cx < width) {
            // A glyph's width is its run of non-background pixels along this row, and its height
            // is the run down its left column.
            if (img.getPixel(cx, cy) != background) {
                int gx = cx + 1;
                while (gx < width && img.getPixel(gx, cy) != background) ++gx;
                int gy = cy + 1;
                while (gy < height && img.getPixel(cx, gy) != background) ++gy;
                int w = gx - cx, h = gy - cy;
                rects.emplace_back(cx, cy, w, h);
                if (h > rowHeight) rowHeight = h;
                if (h > _maxHeight) _maxHeight = h;
                // Together with the increment below, this skips the glyph and the one pixel after
                // it, which is not examined.
                cx += w;
            }
            ++cx;
        }
        // The next band starts one row below this band's tallest glyph; a band with no glyph moves
        // down by one row.
        cy += rowHeight + 1;
    }
    // The copy drops its background: pixels equal to the top-left 32-bit value become 0.
    auto copy = img.clone();
    if (copy && width > 0 && height > 0) {
        const uint32_t background32 = img.getPixel32(0, 0);
        uint32_t* px = copy->pixels();
        for (int i = 0, n = width * height; i < n; ++i) {
            if (px[i] == background32) px[i] = 0;
        }
        copy->markChanged();
    }
    return copy;
}

void BitmapFont::reset() {
    dispose();
    _maxHeight = 0;
    _glyphs.clear();
    _glyphString.clear();
}

BitmapFont& BitmapFont::loadAngelCode(const std::shared_ptr<platform::BitmapData>& image,
                                      pugi::xml_node description) {
    // Without an image the font stays empty and has no sheet.
    reset();
    if (!image) return *this;
    _glyphString.clear();
    platform::Rectangle rect;
    _tileSheet = std::make_shared<platform::Tilesheet>(image);
    int32_t n = 0;

    pugi::xml_node chars;
    // The description may be handed over as its document or as any node of it.
    for (pugi::xml_node font = description.root().first_child(); font; font = font.next_sibling()) {
        // Only element children named font under the document root are searched; the last one
        // holding chars is used.
        if (font.type() != pugi::node_element || std::string_view(font.name()) != "font") continue;
        if (pugi::xml_node c = font.child("chars")) chars = c;
    }
    if (!chars) return *this;

    for (pugi::xml_node ch = chars.first_child(); ch; ch = ch.next_sibling()) {
        if (ch.type() != pugi::node_element || std::string_view(ch.name()) != "char") continue;
        rect.setTo(metricAttribute(ch, "x"), metricAttribute(ch, "y"), metricAttribute(ch, "width"),
                   metricAttribute(ch, "height"));
        int32_t offsetX = metricAttribute(ch, "xoffset");
        int32_t offsetY = metricAttribute(ch, "yoffset");
        // The id is read unclamped as the character code, while the metrics are clamped.
        int32_t code = intAttribute(ch, "id");
        int32_t advance = metricAttribute(ch, "xadvance");
        size_t before = _glyphString.size();
        // The code's UTF-8 form is appended to the glyph string and viewed here to test for a
        // space.
        appendUtf8(_glyphString, code);
        std::string_view character(_glyphString.data() + before, _glyphString.size() - before);
        // A glyph wider than its advance takes its width as advance and loses its x offset, so it
        // cannot overlap the next glyph.
        if (advance < rect.width) {
            advance = static_cast<int32_t>(rect.width);
            offsetX = 0;
        }
        // A space, or a code that encodes to nothing, gets y offset 1 whatever the file says.
        if (character == " " || character.empty()) {
            setGlyph(code, rect, n, offsetX, 1, advance);
        } else {
            setGlyph(code, rect, n, offsetX, offsetY, advance);
        }
        // Tile IDs count char elements in order, matching the order addTileRect received their
        // rectangles.
        ++n;
    }
    return *this;
}

BitmapFont& BitmapFont::loadPixelizer(const std::shared_ptr<platform::BitmapData>& image, std::string_view letters) {
    reset();
    // The letter list is kept even when there is no image.
    _glyphString = std::string(letters);
    if (!image) return *this;
    std::vector<platform::Rectangle> rects;
    auto sheetImage = prepareBitmapData(image, rects);
    _tileSheet = std::make_shared<platform::Tilesheet>(sheetImage);
    size_t pos = 0;
    for (size_t i = 0; i < rects.size(); ++i) {
        // Rectangles pair with letters in order; rectangles beyond the letters get code 0.
        int32_t code = pos < letters.size() ? decodeUtf8(letters, pos) : 0;
        // The advance is the floored rectangle width, and both offsets are zero.
        setGlyph(code, rects[i], static_cast<int32_t>(i), 0, 0, static_cast<int32_t>(std::floor(rects[i].width)));
    }
    return *this;
}

// A repeated name replaces the stored font.
void BitmapFont::store(const std::string& name, std::shared_ptr<BitmapFont> font) {
    _storedFonts[name] = std::move(font);
}

// An unknown name gives null.
std::shared_ptr<BitmapFont> BitmapFont::fetch(const std::string& name) {
    auto it = _storedFonts.find(name);
    return it == _storedFonts.end() ? nullptr : it->second;
}

}  // namespace tessark::graphics::fonts
