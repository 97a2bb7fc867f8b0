#pragma once
#include <cstdint>
#include <vector>

#include "engine/models/collision/Hitbox.h"

namespace tessark::models::collision {

// The collision grid of a tile layer: one solid-or-clear flag per tile cell.
class Grid : public Hitbox {
public:
    // Throws TextError("Illegal Grid, sizes cannot be 0.") when a size is 0.
    Grid(int width, int height, int tileWidth, int tileHeight, int x = 0, int y = 0);

    int columns;
    int rows;
    int tileWidth;
    int tileHeight;
    int width;   // pixels
    int height;  // pixels

    // A cell outside the grid is ignored (set) or clear (get).
    void setTile(int column, int row, bool solid = true);
    bool getTile(int column, int row) const;

private:
    std::vector<uint8_t> data_;
};

}  // namespace tessark::models::collision
