#include "engine/models/collision/Grid.h"

#include "runtime/TextError.h"

namespace tessark::models::collision {

Grid::Grid(int width, int height, int tileWidth, int tileHeight, int x, int y)
    : Hitbox(width, height, x, y), tileWidth(tileWidth), tileHeight(tileHeight), width(width), height(height) {
    if (width == 0 || height == 0 || tileWidth == 0 || tileHeight == 0)
        throw runtime::TextError("Illegal Grid, sizes cannot be 0.");
    columns = width / tileWidth;
    rows = height / tileHeight;
    // Negative sizes make an empty grid rather than a negative count.
    if (columns < 0 || rows < 0) columns = rows = 0;
    data_.assign(std::size_t(columns) * std::size_t(rows), 0);
}

void Grid::setTile(int column, int row, bool solid) {
    if (column < 0 || row < 0 || column >= columns || row >= rows) return;
    data_[std::size_t(row) * std::size_t(columns) + std::size_t(column)] = solid ? 1 : 0;
}

bool Grid::getTile(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns || row >= rows) return false;
    return data_[std::size_t(row) * std::size_t(columns) + std::size_t(column)] != 0;
}

}  // namespace tessark::models::collision
