/*
 * Turns one tileset image into a drawable sheet. loadGraphics fetches the pixels, loads each
 * animated tile's strip, and then calls setupTilesheet. That builds a copy with a one-pixel border
 * around every tile, registers one rectangle per non-null tile, and records each tile ID's
 * rectangle index in sheetMap for the tile layer's sheetIndex lookups. getImageSourceForTile
 * locates a tile inside that bordered copy using the same layout convertPixels writes.
 */
#include "engine/models/scene/Tileset.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/data/Data.h"
#include "engine/models/scene/Tile.h"
#include "platform/BitmapData.h"
#include "platform/Tilesheet.h"
#include "runtime/ToInt.h"

namespace tessark::models::scene {

Tileset::Tileset(int ID, int atlasID, const std::string& name, int framesAcross, int framesDown, int tileWidth,
                 int tileHeight, std::vector<std::shared_ptr<Tile>> tiles)
    : Resource(ID, name, atlasID), tiles(std::move(tiles)), tileHeight(tileHeight), tileWidth(tileWidth),
      framesDown(framesDown), framesAcross(framesAcross) {
    // Graphics load at construction only when the atlas is active.
    if (isAtlasActive()) loadGraphics();
    temp = platform::Rectangle();
}

Tileset::~Tileset() = default;

Tile* Tileset::tileAt(int tileID) const {
    if (tileID < 0 || tileID >= int(tiles.size())) return nullptr;
    return tiles[std::size_t(tileID)].get();
}

void Tileset::loadGraphics() {
    pixels = Data::get()->getGraphicAsset(assetKey(), "assets/graphics/" + Engine::IMG_BASE + "/tileset-" +
                                                          std::to_string(ID) + ".png");
    for (const auto& t : tiles)
        if (t) t->loadGraphics();
    // setupTilesheet needs pixels, so it has to run after the fetch.
    if (!tiles.empty()) setupTilesheet();
}

void Tileset::unloadGraphics() {
    pixels = nullptr;
    tilesheet = nullptr;
    for (const auto& t : tiles)
        if (t) t->unloadGraphics();
    if (Data::instance) Data::instance->resourceAssets.erase(assetKey());
}

void Tileset::setupTilesheet() {
    sheetMap.assign(tiles.size(), -1);
    data = {0, 0, 0};
    // Without pixels, every tile ID maps to -1, and the earlier tilesheet is left as it was.
    if (!pixels) return;
    tilesheet = std::make_shared<platform::Tilesheet>(convertPixels(*pixels));
    int counter = 0;
    for (const auto& t : tiles) {
        if (!t) continue;
        tilesheet->addTileRect(getImageSourceForTile(t->tileID, tileWidth, tileHeight));
        // counter counts only non-null tiles, so a null entry shifts later tiles down by one
        // index.
        if (t->tileID >= 0 && t->tileID < int(sheetMap.size())) sheetMap[std::size_t(t->tileID)] = counter;
        ++counter;
    }
}

namespace {
// A tile size at the screen's scale; sizes past the int range saturate.
int scaled(int size) { return runtime::truncToInt(size * Engine::SCALE); }
}  // namespace

std::shared_ptr<platform::BitmapData> Tileset::convertPixels(platform::BitmapData& source) const {
    const int tw = scaled(tileWidth);
    const int th = scaled(tileHeight);
    const int sw = source.width(), sh = source.height();
    // A tile size of 0 cuts no tiles (the copy stays empty) instead of dividing by zero.
    const int across = tw > 0 ? sw / tw : 0;
    const int down = th > 0 ? sh / th : 0;
    // Each tile gains two pixels each way. For example, a 64x32 sheet with 16-pixel tiles at scale
    // 1 gives 4 across and 2 down, producing a 72x36 copy.
    const int w = sw + 2 * across, h = sh + 2 * down;
    auto out = std::make_shared<platform::BitmapData>(std::max(w, 1), std::max(h, 1), true, 0);
    if (across == 0 || down == 0) return out;
    const uint32_t* src = source.pixels();
    uint32_t* dst = out->pixels();
    auto at = [&](int x, int y) -> uint32_t& { return dst[std::size_t(y) * std::size_t(w) + std::size_t(x)]; };
    for (int r = 0; r < down; ++r)
        for (int c = 0; c < across; ++c) {
            // Tile (c, r) starts one pixel into its own (tw + 2)-wide slot.
            const int x0 = c * (tw + 2) + 1, y0 = r * (th + 2) + 1;
            for (int y = 0; y < th; ++y) {
                const uint32_t* row = src + std::size_t(r * th + y) * std::size_t(sw) + std::size_t(c * tw);
                std::copy(row, row + tw, &at(x0, y0 + y));
            }
        }
    // Edges are copied only after every tile is in place. The corner pixels of each border keep
    // the fill value 0.
    for (int r = 0; r < down; ++r)
        for (int c = 0; c < across; ++c) {
            const int x0 = c * (tw + 2) + 1, y0 = r * (th + 2) + 1;
            for (int x = x0; x < x0 + tw; ++x) {
                at(x, y0 - 1) = at(x, y0);
                at(x, y0 + th) = at(x, y0 + th - 1);
            }
            for (int y = y0; y < y0 + th; ++y) {
                at(x0 - 1, y) = at(x0, y);
                at(x0 + tw, y) = at(x0 + tw - 1, y);
            }
        }
    out->markChanged();
    return out;
}

platform::Rectangle Tileset::getImageSourceForTile(int tileID, int w, int h) const {
    const double s = Engine::SCALE;
    const Tile* t = tileAt(tileID);
    if (!t) {
        temp.setTo(0, 0, w * s, h * s);
    } else {
        // A tileset must have at least one tile across; treat a bad 0 as 1 rather than divide by it.
        const int acrossN = std::max(1, framesAcross);
        const int row = t->frameIndex / acrossN;
        const int col = t->frameIndex % acrossN;
        // For example, with frameIndex 5, framesAcross 4 and 16-pixel tiles at scale 1, this gives
        // row 1, column 1 and x = 16 + 2 + 1 = 19, the same position convertPixels wrote.
        temp.setTo(double(col) * w * s + 2.0 * col + 1, double(row) * h * s + 2.0 * row + 1, w * s, h * s);
    }
    // temp is static and shared, so callers get a copy, and each call overwrites it.
    return temp;
}

}  // namespace tessark::models::scene
