/*
 * Carries out the cell changes behind the script's tile members and converts positions to cells
 * and pixels. setTileAt and removeTileAt each keep a layer's cell, its collision grid cell and the
 * engine's tileUpdated flag in step, and setTileAt also adds new animated tiles to the caller's
 * list. tileOf and hasCollisionShape supply the tile and its solidity that setTileAt expects, and
 * the two position helpers turn collision points into cells.
 */
#include "engine/behavior/ScriptTiles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/models/GameModel.h"
#include "engine/models/collision/Grid.h"
#include "engine/models/scene/Tile.h"
#include "engine/models/scene/TileLayer.h"
#include "engine/models/scene/Tileset.h"
#include "runtime/ToInt.h"

namespace tessark::behavior::tiles {

using models::scene::Tile;

std::shared_ptr<Tile> tileOf(models::scene::Tileset* tileset, int tileID) {
    // Null for a null tileset and for any ID outside 0 to size - 1, so a bad ID empties the cell
    // instead of indexing past the list.
    if (tileset && tileID >= 0 && tileID < int(tileset->tiles.size())) return tileset->tiles[std::size_t(tileID)];
    return nullptr;
}

bool hasCollisionShape(const Tile* tile) {
    if (!tile || tile->collisionID == -1) return false;
    models::GameModel* model = models::GameModel::get();
    // A collision ID with no shape in the game model counts as not solid, as does a missing game
    // model.
    return model && model->shapes.count(tile->collisionID) != 0;
}

void setTileAt(models::scene::TileLayer& layer, int row, int col, Tile* tile, bool solid, AnimatedTiles& animatedTiles,
               bool& tileUpdated) {
    layer.setTileAt(row, col, tile);
    // A tile is listed for animation only when it has pixels and more than one frame duration; the
    // find keeps a tile placed in many cells in the list just once.
    if (tile) {
        if (tile->pixels && tile->durations.size() > 1 &&
            std::find(animatedTiles.begin(), animatedTiles.end(), tile) == animatedTiles.end())
            animatedTiles.push_back(tile);
    }
    // The grid is indexed column first, while the layer takes the row first.
    if (layer.grid) layer.grid->setTile(col, row, solid);
    tileUpdated = true;
}

void removeTileAt(models::scene::TileLayer& layer, int row, int col, bool& tileUpdated) {
    Tile* tile = layer.getTileAt(row, col);
    // An empty cell changes nothing and leaves tileUpdated as it was.
    if (!tile) return;
    if (tile->collisionID != -1 && layer.grid) layer.grid->setTile(col, row, false);
    layer.setTileAt(row, col, nullptr);
    tileUpdated = true;
}

int getTilePosition(int axis, double value, int tileWidth, int tileHeight) {
    int size = axis == 0 ? tileWidth : tileHeight;
    if (size <= 0) return 0;  // no scene yet
    // Floors rather than truncates, so negative positions map to negative cells: with 32-pixel
    // tiles, 33 gives 1 and -1 gives -1.
    return runtime::floorToInt(value / size);
}

int toWholePixels(double value) { return runtime::floorToInt(value * Engine::physicsScale + 0.5); }

}  // namespace tessark::behavior::tiles
