#pragma once
#include <memory>
#include <vector>

namespace tessark::models::scene {
class Tile;
class TileLayer;
class Tileset;
}  // namespace tessark::models::scene

// Tile changes behind the script's tile members, in the simple collision mode.
namespace tessark::behavior::tiles {

using AnimatedTiles = std::vector<std::shared_ptr<models::scene::Tile>>;

// Puts the tile into the cell (no tile empties it), lists a new animated
// tile once, and makes the layer's grid cell solid for a tile with collision,
// clear for one without. Sets tileUpdated.
void setTileAt(models::scene::TileLayer& layer, int row, int col, const std::shared_ptr<models::scene::Tile>& tile,
               AnimatedTiles& animatedTiles, bool& tileUpdated);
// The tileset's tile with that ID; null outside the list.
std::shared_ptr<models::scene::Tile> tileOf(models::scene::Tileset* tileset, int tileID);
// Empties the cell and clears its grid cell when the tile there had collision.
void removeTileAt(models::scene::TileLayer& layer, int row, int col, bool& tileUpdated);
// Column (axis 0) or row (any other axis) of a pixel position.
int getTilePosition(int axis, double value, int tileWidth, int tileHeight);

}  // namespace tessark::behavior::tiles
