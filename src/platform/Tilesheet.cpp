/*
 * Builds a shared tile set for one image and hands it to Graphics when drawing.
 */
#include "platform/Tilesheet.h"

#include "platform/Graphics.h"

namespace platform {

Tilesheet::Tilesheet(std::shared_ptr<BitmapData> image) : set_(std::make_shared<TileSet>()) {
    set_->image = std::move(image);
}

int Tilesheet::addTileRect(const Rectangle& rect, std::optional<Point> centre) {
    set_->rects.push_back(rect);
    set_->centres.push_back(centre ? *centre : Point());
    // The index of the rectangle just pushed: the first tile gives 0.
    return int(set_->rects.size()) - 1;
}

void Tilesheet::drawTiles(Graphics& graphics, std::span<const double> data, bool smooth, int flags) const {
    graphics.drawTiles(set_, data, smooth, flags);
}

}  // namespace platform
