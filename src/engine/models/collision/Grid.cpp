/*
 * Holds a tile layer's solidity as one byte per cell in row-major order and answers collision
 * tests against it. The cell operations convert their arguments through toColumn and toRow when
 * usePositions is set, and every write goes through setCell, which drops cells outside the grid.
 * The collide methods turn the other mask's box into grid pixels and hand it to scan, which
 * reports the first solid cell that the box covers.
 */
#include "engine/models/collision/Grid.h"

#include <algorithm>
#include <cmath>

#include "engine/models/actor/Actor.h"
#include "engine/models/collision/Pixelmask.h"
#include "engine/utils/Utils.h"
#include "platform/Point.h"
#include "runtime/TextError.h"
#include "runtime/ToInt.h"
#include "runtime/Trace.h"

namespace tessark::models::collision {

Grid::Grid(int width, int height, int tileWidth, int tileHeight, int x, int y) : Hitbox() {
    if (width == 0 || height == 0 || tileWidth == 0 || tileHeight == 0)
        throw runtime::TextError("Illegal Grid, sizes cannot be 0.");
    setKind(MaskKind::Grid);
    // Integer division drops a partial last tile: width 100 with tileWidth 32 gives 3 columns, so
    // the last 4 pixels lie outside every cell.
    columns = width / tileWidth;
    rows = height / tileHeight;
    _tile = platform::Rectangle(0, 0, tileWidth, tileHeight);
    this->tileWidth = tileWidth;
    this->tileHeight = tileHeight;
    _width = this->width = width;
    _height = this->height = height;
    _x = x;
    _y = y;
    // Mask's constructor has already added Mask and Masklist, so the table ends with Mask,
    // Masklist, Hitbox and Pixelmask.
    addCheck(MaskKind::Mask);
    addCheck(MaskKind::Hitbox);
    addCheck(MaskKind::Pixelmask);
    // A negative column or row count leaves data_ empty, which is why checkTile must pass before
    // any cell is read.
    if (columns > 0 && rows > 0) data_.assign(std::size_t(columns) * std::size_t(rows), 0);
}

bool Grid::checkTile(int column, int row) const {
    return column >= 0 && column <= columns - 1 && row >= 0 && row <= rows - 1;
}

void Grid::setCell(int column, int row, bool solid) {
    if (!checkTile(column, row)) return;
    // Row-major index: column 2 of row 1 in a 5-column grid is byte 7.
    data_[std::size_t(row) * std::size_t(columns) + std::size_t(column)] = solid ? 1 : 0;
}

bool Grid::getTile(int column, int row) const {
    column = toColumn(column);
    row = toRow(row);
    return checkTile(column, row) && cell(column, row);
}

void Grid::setTile(int column, int row, bool solid) { setCell(toColumn(column), toRow(row), solid); }

void Grid::clearTile(int column, int row) { setTile(column, row, false); }

void Grid::setRect(int column, int row, int width, int height, bool solid) {
    column = toColumn(column);
    row = toRow(row);
    // In positions mode the sizes are converted too: tile 16, setRect(20, 0, 40, 16) becomes
    // column 1, width 2, rows 0 to 0.
    width = toColumn(width);
    height = toRow(height);
    for (int r = row; r < row + height; ++r)
        for (int c = column; c < column + width; ++c) setCell(c, r, solid);
}

void Grid::clearRect(int column, int row, int width, int height) { setRect(column, row, width, height, false); }

bool Grid::scan(double l, double t, double w, double h, int& hitColumn, int& hitRow) const {
    const double tw = _tile.width, th = _tile.height;
    // Cells outside read empty, so the loops cover only the part inside.
    const int firstColumn = std::max(runtime::truncToInt(l / tw), 0);
    // l + w - 1 is the box's last pixel: l 30, w 4, tile 16 gives columns 1 to 2. A box of width 0
    // at l 32 gives columns 2 to 1, so nothing is scanned.
    const int lastColumn = std::min(runtime::truncToInt((l + w - 1) / tw), columns - 1);
    const int firstRow = std::max(runtime::truncToInt(t / th), 0);
    const int lastRow = std::min(runtime::truncToInt((t + h - 1) / th), rows - 1);
    // Row-major order makes the reported cell the topmost, and then the leftmost, solid one.
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstColumn; c <= lastColumn; ++c)
            if (cell(c, r)) {
                hitColumn = c;
                hitRow = r;
                return true;
            }
    return false;
}

bool Grid::collideHitbox(Hitbox* other) {
    if (!other->parent) return false;
    const Actor& o = *other->parent;
    // The shared scratch rectangle of Utils is overwritten here; any other user of it sees these
    // values.
    platform::Rectangle& rect = utils::Utils::rect;
    // The other hitbox's offset plus its actor's collision position, with the grid's own actor
    // position not subtracted.
    rect.x = double(other->_x) + o.colX;
    rect.y = double(other->_y) + o.colY;
    int c = 0, r = 0;
    if (!scan(rect.x, rect.y, double(other->_width), double(other->_height), c, r)) return false;
    // The hit cell in pixels: cell (2, 1) with 16-pixel tiles gives 32, 16, 16, 16.
    lastBounds.setTo(c * _tile.width, r * _tile.height, _tile.width, _tile.height);
    return true;
}

bool Grid::collideMask(Mask* other) {
    if (!other->parent) return false;
    const Actor& o = *other->parent;
    platform::Rectangle& rect = utils::Utils::rect;
    // Unlike collideHitbox, this subtracts the grid actor's position and leaves lastBounds
    // untouched.
    rect.x = o.colX - parent->colX;
    rect.y = o.colY - parent->colY;
    int c = 0, r = 0;
    return scan(rect.x, rect.y, o.cacheWidth, o.cacheHeight, c, r);
}

bool Grid::collidePixelmask(Pixelmask*) {
    // Traced on every call.
    runtime::trace("Pixelmasks will not work in targets other than flash due to hittest not being implemented in NME.");
    return false;
}

void Grid::squareProjection(const platform::Point& axis, platform::Point& point) {
    // The point gets the smaller coordinate in x and the larger in y: axis (3, 1) and axis (1, 3)
    // both give (1, 3).
    if (axis.y > axis.x) {
        point.x = axis.x;
        point.y = axis.y;
    } else {
        point.x = axis.y;
        point.y = axis.x;
    }
}

}  // namespace tessark::models::collision
