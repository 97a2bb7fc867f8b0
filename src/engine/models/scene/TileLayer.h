#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Sprite.h"

namespace platform {
class Tilesheet;
}

namespace tessark::models {
class Actor;
class Scene;
namespace collision {
class Grid;
}
}  // namespace tessark::models

namespace tessark::models::scene {

class Tile;

// The tiles of one scene layer: rows × columns of shared tiles, drawn at their
// absolute scene positions into the layer's own graphics.
class TileLayer : public platform::Sprite {
public:
    TileLayer(int layerID, int zOrder, Scene* scene, int numCols, int numRows);
    ~TileLayer() override;

    bool noTiles = true;
    std::string blendName = "NORMAL";
    int numCols;
    int numRows;
    Scene* scene;  // the scene owns its layers
    std::shared_ptr<collision::Grid> grid;
    std::vector<std::vector<Tile*>> rows;  // tiles belong to their tilesets
    int zOrder;
    int layerID;

    // The invisible actor that carries the grid in the simple collision mode (see mountGrid).
    std::shared_ptr<Actor> terrain;

    // Redraws the visible tiles for a view offset (display pixels, 0 or negative).
    void draw(int viewX, int viewY);
    Tile* getTileAt(int row, int col) const;
    void setTileAt(int row, int col, Tile* tile);
    // Makes the terrain actor of the running engine from the grid: solid tiles
    // collide as that actor (ID Utils::INTEGER_MAX, group Terrain) at the scene origin.
    void mountGrid();
    void setPosition(int x, int y) {}
    void clearBitmap() {}
    void reset() { alpha = 1; }

private:
    void flush(const platform::Tilesheet* sheet, int flags);
    std::vector<double> batch_;  // reused: consecutive tiles of one sheet go out in one call
};

}  // namespace tessark::models::scene
