/*
 * Implements the script drawing context: a pen position x, y in scaled screen units, scales from
 * Engine::SCALE, colours, alpha, stroke size and font. Shape calls wrap their drawing in
 * startGraphics and endGraphics, which add and then remove the camera offset when shifted() is
 * true, so the two calls must stay paired. Images go through a tilesheet cached per image, and
 * text goes through the font's glyph table. translateToActor and moveTo place the pen relative to
 * an actor's drawing origin.
 */
#include "engine/graphics/G.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/graphics/Smoothing.h"
#include "engine/graphics/fonts/BitmapFont.h"
#include "engine/models/Font.h"
#include "platform/DisplayObject.h"
#include "platform/Graphics.h"
#include "platform/Tilesheet.h"

namespace tessark::graphics {

namespace {
// When a new image arrives and the cache is full, the whole cache is dropped rather than a single
// entry.
constexpr size_t MAX_CACHED_SHEETS = 64;
}

G::G() : scaleY(Engine::SCALE), scaleX(Engine::SCALE) {
    defaultFont = std::make_shared<models::Font>(-1, 0, "", true);
    // resetFont and resetGraphicsSettings return to this same default font.
    font = defaultFont;
}

G::~G() = default;

void G::resetFont() { font = defaultFont; }

int32_t G::toARGB(int32_t rgb, int32_t newAlpha) const {
    // Alpha goes in the top byte and is added to rgb: rgb 0xFF0000 with alpha 128 gives
    // 0x80FF0000.
    return static_cast<int32_t>((static_cast<uint32_t>(newAlpha) << 24) + static_cast<uint32_t>(rgb));
}

const std::shared_ptr<platform::Tilesheet>& G::sheetFor(const std::shared_ptr<platform::BitmapData>& img) {
    // Keyed by the image's address; a cached sheet is reused only while the image keeps the same
    // size, and otherwise it is rebuilt.
    auto it = sheets_.find(img.get());
    if (it != sheets_.end() && it->second.width == img->width() && it->second.height == img->height()) {
        return it->second.sheet;
    }
    if (it == sheets_.end() && sheets_.size() >= MAX_CACHED_SHEETS) sheets_.clear();
    CachedSheet& entry = sheets_[img.get()];
    // The tile is captured from the current rect and point2, so callers must set rect before
    // calling.
    entry.sheet = std::make_shared<platform::Tilesheet>(img);
    entry.sheet->addTileRect(rect, point2);
    entry.width = img->width();
    entry.height = img->height();
    // The returned reference stays valid until the cache is next cleared.
    return entry.sheet;
}

void G::drawImage(const std::shared_ptr<platform::BitmapData>& img, double ix, double iy, double angle,
                  const platform::Matrix*) {
    if (!img) return;
    const double r = angle;
    const double sx = ix * scaleX, sy = iy * scaleY;
    // This must come before sheetFor, which captures rect as the tile when it builds a sheet.
    rect.setTo(0, 0, img->width(), img->height());
    point.setTo(x + sx, y + sy);
    if (shifted()) {
        point.x += Engine::cameraX;
        point.y += Engine::cameraY;
    }
    platform::Graphics* target = canvas ? canvas->graphicsOrNull() : nullptr;
    // Without a canvas graphics target nothing is drawn and no sheet is built.
    if (!target) return;
    const auto& sheet = sheetFor(img);
    // Tile data is x, y, tile 0, then the rotation only when the angle is non-zero, then alpha;
    // the flags tell drawTiles which fields are present.
    data.resize(r != 0 ? 5 : 4);
    data[0] = point.x;
    data[1] = point.y;
    data[2] = 0;
    int flags;
    if (r != 0) {
        data[3] = r;
        data[4] = alpha;
        flags = platform::Tilesheet::TILE_ROTATION + platform::Tilesheet::TILE_ALPHA;
    } else {
        data[3] = alpha;
        flags = platform::Tilesheet::TILE_ALPHA;
    }
    sheet->drawTiles(*target, data, Smoothing::antialias, flags);
}

void G::addPointToPolygon(double px, double py) {
    if (!graphics) return;
    const double sx = px * scaleX, sy = py * scaleY;
    // The first point moves the pen there and, when filling, begins the fill; the pen then also
    // draws a line to that same point.
    if (pointCounter == 0) {
        firstX = sx;
        firstY = sy;
        graphics->moveTo(x + sx, y + sy);
        if (!drawPoly) graphics->beginFill(static_cast<uint32_t>(fillColor), alpha);
    }
    ++pointCounter;
    graphics->lineTo(x + sx, y + sy);
}

void G::beginDrawPolygon() {
    if (!graphics) return;
    drawPoly = true;
    startGraphics();
    // Starts at the pen position with the camera offset already added by startGraphics;
    // endDrawingPolygon removes that offset again.
    graphics->moveTo(x, y);
    pointCounter = 0;
}

void G::endDrawingPolygon() {
    if (!graphics) return;
    if (pointCounter < 2) return;  // stays open: more points may follow
    // The closing line returns to the first point, and endGraphics then undoes the camera shift.
    graphics->lineTo(x + firstX, y + firstY);
    if (!drawPoly) graphics->endFill();
    endGraphics();
}

void G::beginFillPolygon() {
    if (!graphics) return;
    drawPoly = false;
    startGraphics();
    graphics->moveTo(x, y);
    pointCounter = 0;
}

void G::fillCircle(double cx, double cy, double radius) {
    if (!graphics) return;
    startGraphics();
    graphics->beginFill(static_cast<uint32_t>(fillColor), alpha);
    // The radius is scaled by scaleX only.
    graphics->drawCircle(x + cx * scaleX, y + cy * scaleY, radius * scaleX);
    graphics->endFill();
    endGraphics();
}

void G::drawCircle(double cx, double cy, double radius) {
    if (!graphics) return;
    startGraphics();
    graphics->drawCircle(x + cx * scaleX, y + cy * scaleY, radius * scaleX);
    endGraphics();
}

void G::fillRoundRect(double rx, double ry, double width, double height, double arc) {
    if (!graphics) return;
    startGraphics();
    graphics->beginFill(static_cast<uint32_t>(fillColor), alpha);
    // The corner arc is passed without scaling.
    graphics->drawRoundRect(x + rx * scaleX, y + ry * scaleY, width * scaleX, height * scaleY, arc, arc);
    graphics->endFill();
    endGraphics();
}

void G::drawRoundRect(double rx, double ry, double width, double height, double arc) {
    if (!graphics) return;
    startGraphics();
    graphics->drawRoundRect(x + rx * scaleX, y + ry * scaleY, width * scaleX, height * scaleY, arc, arc);
    endGraphics();
}

void G::fillRect(double rx, double ry, double width, double height) {
    if (!graphics) return;
    startGraphics();
    graphics->beginFill(static_cast<uint32_t>(fillColor), alpha);
    graphics->drawRect(x + rx * scaleX, y + ry * scaleY, width * scaleX, height * scaleY);
    graphics->endFill();
    endGraphics();
}

void G::drawRect(double rx, double ry, double width, double height) {
    if (!graphics) return;
    startGraphics();
    graphics->drawRect(x + rx * scaleX, y + ry * scaleY, width * scaleX, height * scaleY);
    endGraphics();
}

void G::fillPixel(double px, double py) {
    if (!graphics) return;
    const double S = Engine::SCALE;
    startGraphics();
    graphics->lineStyle();  // a pixel never has an outline
    graphics->beginFill(static_cast<uint32_t>(fillColor), alpha);
    // Draws one engine pixel at truncated positions: with SCALE 2 and px 3, the square starts at x
    // + 6 and is 2 wide.
    graphics->drawRect(x + std::trunc(S * px), y + std::trunc(S * py), std::trunc(S), std::trunc(S));
    graphics->endFill();
    endGraphics();
}

void G::drawLine(double x1, double y1, double x2, double y2) {
    if (!graphics) return;
    startGraphics();
    graphics->moveTo(x + x1 * scaleX, y + y1 * scaleY);
    graphics->lineTo(x + x2 * scaleX, y + y2 * scaleY);
    endGraphics();
}

void G::drawString(std::string_view text, double tx, double ty) {
    // Falls back to the default font if the font was cleared.
    if (!font) font = defaultFont;
    double px = tx * scaleX + x;
    double py = ty * scaleY + y;
    // The camera offset is added to local coordinates only, so x and y stay unchanged here.
    if (shifted()) {
        px += Engine::cameraX;
        py += Engine::cameraY;
    }
    drawData.clear();
    if (!font || !font->font || !graphics) return;  // a font without a glyph table draws nothing
    fonts::BitmapFont& glyphs = *font->font;
    // Positions are truncated to whole pixels before rendering.
    glyphs.render(drawData, text, 0, alpha, static_cast<int32_t>(std::trunc(px)), static_cast<int32_t>(std::trunc(py)),
                  font->letterSpacing, font->fontScale, false);
    glyphs.drawText(*graphics, drawData);
}

void G::placeAtActor() {
    ActorPlacement p = actor->drawPlacement();
    if (p.smoothMove) {
        // For smooth-moving actors the origin is the draw position minus half the cache size
        // (rounded down) minus the current offset: drawX 100, cacheWidth 33 and currOffsetX 0 give
        // (100 − 16) × scaleX.
        x = scaleX * (p.drawX - std::floor(p.cacheWidth * 0.5) - p.currOffsetX);
        y = scaleY * (p.drawY - std::floor(p.cacheHeight * 0.5) - p.currOffsetY);
    } else {
        // Otherwise the origin is colX, colY, scaled.
        x = p.colX * scaleX;
        y = p.colY * scaleY;
    }
}

void G::translateToActor(DrawnActor* a) {
    drawActor = true;
    // A null actor keeps actor mode on but leaves the pen where it was.
    actor = a;
    if (actor) placeAtActor();
}

void G::translateToScreen() {
    drawActor = false;
    actor = nullptr;
    x = 0;
    y = 0;
}

void G::moveTo(double mx, double my) {
    if (!drawActor) {
        x = mx * scaleX;
        y = my * scaleY;
        return;
    }
    // In actor mode the pen restarts at the actor's origin, so moveTo is not cumulative there,
    // unlike translate.
    if (actor) placeAtActor();
    x += mx * scaleX;
    y += my * scaleY;
}

void G::translate(double dx, double dy) {
    x += dx * scaleX;
    y += dy * scaleY;
}

void G::endGraphics() {
    if (shifted()) {
        x -= Engine::cameraX;
        y -= Engine::cameraY;
    }
    if (graphics) graphics->lineStyle();
}

void G::startGraphics() {
    if (shifted()) {
        x += Engine::cameraX;
        y += Engine::cameraY;
    }
    if (!graphics) return;
    // A stroke size of 0 means shapes have no outline.
    if (strokeSize == 0) {
        graphics->lineStyle();
    } else {
        graphics->lineStyle(strokeSize, static_cast<uint32_t>(strokeColor), alpha);
    }
}

void G::setFont(const std::shared_ptr<models::Font>& f) {
    // Null fonts are ignored, and the current font is kept.
    if (f && f != font) font = f;
}

void G::resetGraphicsSettings() {
    // The pen position and actor mode are left as they are.
    strokeSize = 0;
    alpha = 1.0;
    fillColor = 0;
    strokeColor = 0;
    font = defaultFont;
}

}  // namespace tessark::graphics
