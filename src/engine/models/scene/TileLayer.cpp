/*
 * Keeps a grid of shared tile pointers for one scene layer and redraws only the cells a view
 * offset can show. draw works out the visible row and column range, then walks it row by row. For
 * each tile it picks either the tile's own animation strip or its tileset's sheet, and appends an
 * x, y, index triple to a reused batch. Whenever the sheet changes, the batch is flushed in one
 * drawTiles call. mountGrid separately turns the collision grid into an invisible terrain actor of
 * the running engine.
 */
#include "engine/models/scene/TileLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/graphics/Smoothing.h"
#include "engine/models/GameModel.h"
#include "engine/models/Scene.h"
#include "engine/models/actor/Actor.h"
#include "engine/models/actor/Group.h"
#include "engine/models/collision/Grid.h"
#include "engine/models/scene/Tile.h"
#include "engine/models/scene/Tileset.h"
#include "engine/utils/Utils.h"
#include "platform/Tilesheet.h"

namespace tessark::models::scene {

TileLayer::TileLayer(int layerID, int zOrder, Scene* scene, int numCols, int numRows)
    : numCols(std::max(0, numCols)), numRows(std::max(0, numRows)), scene(scene), zOrder(zOrder),
      layerID(layerID) {
    // Negative sizes were clamped to 0 above, so every cell exists and starts empty.
    rows.assign(std::size_t(this->numRows), std::vector<Tile*>(std::size_t(this->numCols), nullptr));
}

TileLayer::~TileLayer() = default;

Tile* TileLayer::getTileAt(int row, int col) const {
    if (row < 0 || col < 0 || row >= numRows || col >= numCols) return nullptr;
    return rows[std::size_t(row)][std::size_t(col)];
}

void TileLayer::setTileAt(int row, int col, Tile* tile) {
    if (col < 0 || row < 0 || col >= numCols || row >= numRows) return;
    rows[std::size_t(row)][std::size_t(col)] = tile;
    // noTiles only ever turns false here. Setting a cell back to null does not restore it.
    if (noTiles && tile) noTiles = false;
}

void TileLayer::mountGrid() {
    Engine* engine = Engine::engine;
    // Nothing happens without a grid or a running engine.
    if (!grid || !engine) return;
    Actor::Args a;
    a.engine = engine;
    // The ID is the largest int value, and the actor sits on the engine's top layer at the grid's
    // size.
    a.ID = utils::Utils::INTEGER_MAX;
    a.groupID = GameModel::TERRAIN_ID;
    a.layerID = engine->getTopLayer();
    a.width = grid->width;
    a.height = grid->height;
    a.isStationary = true;
    a.shape = grid;
    a.typeID = -1;
    a.autoScale = Engine::NO_PHYSICS;
    terrain = std::make_shared<Actor>(a);
    terrain->selfRef = terrain;
    terrain->name = "Terrain";
    terrain->typeID = -1;
    terrain->visible = false;
    terrain->ignoreGravity = true;
    if (actor::Group* g = engine->getGroup(GameModel::TERRAIN_ID)) g->addChild(terrain.get());
}

void TileLayer::flush(const platform::Tilesheet* sheet, int flags) {
    // The batch is cleared even when there is no sheet, so records for a null sheet are dropped.
    if (sheet && !batch_.empty()) sheet->drawTiles(graphics, batch_, graphics::Smoothing::antialias, flags);
    batch_.clear();
}

namespace {
// The first cell a view offset shows; past the layer (or for an offset no cell can
// reach, at any scale) the count, so that nothing is drawn.
int firstVisible(int view, double scale, int cellSize, int count) {
    // Converts a display offset to a cell index. For example, view -100 at scale 2 with 16-pixel
    // tiles gives 3.125, which becomes 3. A scale of 0 gives infinity, so the count is returned.
    const double first = std::trunc(std::abs(double(view)) / scale / cellSize);
    return first >= 0 && first < count ? int(first) : count;
}

// One past the last cell a screen of `screen` pixels shows from `first`, within the layer.
int lastVisible(int first, int screen, int cellSize, int count) {
    // Gives one screenful of cells plus two. For example, 640 / 16 + 2 gives 42, capped at the
    // cells left. The long long keeps the sum from overflowing.
    return first + int(std::min<long long>(count - first, (long long)screen / cellSize + 2));
}
}  // namespace

void TileLayer::draw(int viewX, int viewY) {
    if (noTiles) return;
    // The graphics are cleared before the size check, so a scene with no tile size ends up showing
    // nothing.
    graphics.clear();
    const int tw = scene ? scene->tileWidth : 0;
    const int th = scene ? scene->tileHeight : 0;
    if (tw <= 0 || th <= 0) return;
    const double s = Engine::SCALE;
    const int c0 = firstVisible(viewX, s, tw, numCols);
    const int r0 = firstVisible(viewY, s, th, numRows);
    const int c1 = lastVisible(c0, Engine::screenWidth, tw, numCols);
    const int r1 = lastVisible(r0, Engine::screenHeight, th, numRows);
    if (r0 >= r1 || c0 >= c1) return;

    // blendName is set by Layer from its blend mode. Any other name draws normally.
    const int flags = blendName == "ADD"        ? platform::Tilesheet::TILE_BLEND_ADD
                      : blendName == "MULTIPLY" ? platform::Tilesheet::TILE_BLEND_MULTIPLY
                      : blendName == "SCREEN"   ? platform::Tilesheet::TILE_BLEND_SCREEN
                                                : 0;
    const platform::Tilesheet* current = nullptr;
    for (int r = r0; r < r1; ++r) {
        const std::vector<Tile*>& row = rows[std::size_t(r)];
        for (int c = c0; c < c1; ++c) {
            Tile* t = row[std::size_t(c)];
            if (!t || !t->parent) continue;
            Tileset& ts = *t->parent;
            // This is the tileset's shared record, overwritten for each tile. The batch insert
            // below copies it.
            std::array<double, 3>& d = ts.data;
            // Positions are absolute in the scene, in display pixels. For example, column 5 with
            // 16-pixel tiles at scale 2 gives x 160.
            d[0] = c * tw * s;
            d[1] = r * th * s;
            const platform::Tilesheet* sheet;
            // An animated tile whose strip has loaded draws its current frame from its own sheet
            // and marks its source as consumed.
            if (t->data) {
                d[2] = t->currFrame;
                sheet = t->data.get();
                t->updateSource = false;
            } else {
                d[2] = ts.sheetIndex(t->tileID);
                sheet = ts.tilesheet.get();
                if (!sheet) continue;
            }
            // A change of sheet sends out the tiles gathered so far first, which keeps the drawing
            // order row by row.
            if (sheet != current) {
                flush(current, flags);
                current = sheet;
            }
            batch_.insert(batch_.end(), d.begin(), d.end());
        }
    }
    flush(current, flags);
}

}  // namespace tessark::models::scene
