#pragma once
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/BitmapData.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"

namespace platform {

class Graphics;

// The tiles of one image. Shared with the graphics that draw them, so a drawing
// outlives a sheet made for a single call.
struct TileSet {
    std::shared_ptr<BitmapData> image;
    std::vector<Rectangle> rects;
    std::vector<Point> centres;
};

class Tilesheet {
public:
    static constexpr int TILE_SCALE = 0x1;
    static constexpr int TILE_ROTATION = 0x2;
    static constexpr int TILE_RGB = 0x4;
    static constexpr int TILE_ALPHA = 0x8;
    static constexpr int TILE_BLEND_NORMAL = 0x0;
    static constexpr int TILE_BLEND_ADD = 0x10000;
    static constexpr int TILE_BLEND_MULTIPLY = 0x20000;
    static constexpr int TILE_BLEND_SCREEN = 0x40000;

    explicit Tilesheet(std::shared_ptr<BitmapData> image);

    // Answers the new tile's index (0, 1, 2 … in order of addition). The centre
    // (default: the rectangle's top-left corner) is the point placed at x, y.
    int addTileRect(const Rectangle& rect, std::optional<Point> centre = std::nullopt);
    int tileCount() const { return int(set_->rects.size()); }
    const std::shared_ptr<BitmapData>& image() const { return set_->image; }

    // One tile per group of numbers: x, y, tile index, then scale (TILE_SCALE), rotation
    // in radians (TILE_ROTATION), red, green, blue 0..1 (TILE_RGB) and alpha (TILE_ALPHA).
    // An incomplete trailing group is ignored; unknown tile indexes are skipped.
    void drawTiles(Graphics& graphics, std::span<const double> data, bool smooth = false, int flags = 0) const;

private:
    std::shared_ptr<TileSet> set_;
};

}  // namespace platform
