#pragma once
#include <cstdint>
#include <vector>

#include "engine/models/collision/Hitbox.h"

namespace platform {
struct Point;
}

namespace tessark::models::collision {

class Pixelmask;

// The collision mask of a tile layer: columns x rows cells, each solid or empty.
// Its carrier actor stands at the scene origin.
class Grid : public Hitbox {
public:
    // Throws TextError("Illegal Grid, sizes cannot be 0.") when a size is 0.
    // Negative sizes give a grid whose every cell is outside.
    Grid(int width, int height, int tileWidth, int tileHeight, int x = 0, int y = 0);

    // When true the cell operations take pixel positions instead of cells.
    bool usePositions = false;
    int columns;
    int rows;
    platform::Rectangle _tile;
    // Kept equal to the tile and grid sizes for readers of the plain fields.
    int tileWidth;
    int tileHeight;
    int width;   // pixels
    int height;  // pixels

    bool collideMask(Mask* other) override;
    bool collideHitbox(Hitbox* other) override;
    virtual void squareProjection(const platform::Point& axis, platform::Point& point);
    // Traces that pixel masks are unsupported and reports no hit.
    virtual bool collidePixelmask(Pixelmask* other);
    virtual int get_tileHeight() const { return int(_tile.height); }
    virtual int get_tileWidth() const { return int(_tile.width); }
    virtual void clearRect(int column = 0, int row = 0, int width = 1, int height = 1);
    virtual void setRect(int column = 0, int row = 0, int width = 1, int height = 1, bool solid = true);
    // A cell outside the grid is clear (get) or ignored (set).
    virtual bool getTile(int column = 0, int row = 0) const;
    virtual bool checkTile(int column, int row) const;
    virtual void clearTile(int column = 0, int row = 0);
    virtual void setTile(int column = 0, int row = 0, bool solid = true);

private:
    // First solid cell under the box (left, top, width, height), row-major; false when none.
    bool scan(double l, double t, double w, double h, int& hitColumn, int& hitRow) const;
    bool cell(int column, int row) const { return data_[std::size_t(row) * std::size_t(columns) + std::size_t(column)] != 0; }
    int toColumn(int v) const { return usePositions ? int(v / _tile.width) : v; }
    int toRow(int v) const { return usePositions ? int(v / _tile.height) : v; }
    void setCell(int column, int row, bool solid);

    std::vector<uint8_t> data_;
};

}  // namespace tessark::models::collision
