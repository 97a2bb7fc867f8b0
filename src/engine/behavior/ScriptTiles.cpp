#include "engine/behavior/ScriptTiles.h"

#include <algorithm>
#include <cmath>

#include "engine/models/collision/Grid.h"
#include "engine/models/scene/Tile.h"
#include "engine/models/scene/TileLayer.h"
#include "engine/models/scene/Tileset.h"

namespace tessark::behavior::tiles {

using models::scene::Tile;

std::shared_ptr<Tile> tileOf(models::scene::Tileset* tileset, int tileID) {
    if (tileset && tileID >= 0 && tileID < int(tileset->tiles.size())) return tileset->tiles[std::size_t(tileID)];
    return nullptr;
}

void setTileAt(models::scene::TileLayer& layer, int row, int col, const std::shared_ptr<Tile>& tile,
               AnimatedTiles& animatedTiles, bool& tileUpdated) {
    layer.setTileAt(row, col, tile.get());
    if (tile) {
        if (tile->pixels && tile->durations.size() > 1 &&
            std::find(animatedTiles.begin(), animatedTiles.end(), tile) == animatedTiles.end())
            animatedTiles.push_back(tile);
    }
    // A tile without collision leaves no solid cell behind.
    if (layer.grid) layer.grid->setTile(col, row, tile && tile->collisionID != -1);
    tileUpdated = true;
}

void removeTileAt(models::scene::TileLayer& layer, int row, int col, bool& tileUpdated) {
    Tile* tile = layer.getTileAt(row, col);
    if (!tile) return;
    if (tile->collisionID != -1 && layer.grid) layer.grid->setTile(col, row, false);
    layer.setTileAt(row, col, nullptr);
    tileUpdated = true;
}

int getTilePosition(int axis, double value, int tileWidth, int tileHeight) {
    return int(std::floor(value / (axis == 0 ? tileWidth : tileHeight)));
}

}  // namespace tessark::behavior::tiles
