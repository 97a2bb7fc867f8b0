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

using AnimatedTiles = std::vector<models::scene::Tile*>;

// Puts the tile into the cell (no tile empties it), lists a new animated tile
// once, and sets the layer's grid cell to `solid`: a tile without a collision
// shape leaves no solid cell behind. Sets tileUpdated.
void setTileAt(models::scene::TileLayer& layer, int row, int col, models::scene::Tile* tile, bool solid,
               AnimatedTiles& animatedTiles, bool& tileUpdated);
// The tileset's tile with that ID; null outside the list.
std::shared_ptr<models::scene::Tile> tileOf(models::scene::Tileset* tileset, int tileID);
// Whether the tile has a collision ID with a shape in the game model.
bool hasCollisionShape(const models::scene::Tile* tile);
// Empties the cell and clears its grid cell when the tile there had collision.
void removeTileAt(models::scene::TileLayer& layer, int row, int col, bool& tileUpdated);
// Column (axis 0) or row (any other axis) of a pixel position.
int getTilePosition(int axis, double value, int tileWidth, int tileHeight);
// A collision point's pixel coordinate or normal: value x physics scale, rounded half up.
int toWholePixels(double value);

}  // namespace tessark::behavior::tiles
