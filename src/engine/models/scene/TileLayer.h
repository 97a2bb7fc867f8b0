#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Sprite.h"

namespace platform {
class Tilesheet;
}

namespace tessark::models {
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

    // Makes the tile layer's terrain actor from its grid. Set by the actor side
    // of the engine; the scene model cannot build actors itself.
    static inline std::function<void(TileLayer&)> gridMounter;

    // Redraws the visible tiles for a view offset (display pixels, 0 or negative).
    void draw(int viewX, int viewY);
    Tile* getTileAt(int row, int col) const;
    void setTileAt(int row, int col, Tile* tile);
    void mountGrid();
    void setPosition(int x, int y) {}
    void clearBitmap() {}
    void reset() { alpha = 1; }

    static void resetStatics() { gridMounter = nullptr; }

private:
    void flush(const platform::Tilesheet* sheet, int flags);
    std::vector<double> batch_;  // reused: consecutive tiles of one sheet go out in one call
};

}  // namespace tessark::models::scene
