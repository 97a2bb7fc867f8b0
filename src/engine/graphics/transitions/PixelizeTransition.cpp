#include "engine/graphics/transitions/PixelizeTransition.h"

#include <cmath>

#include "platform/BitmapData.h"
#include "platform/Sprite.h"

namespace tessark::graphics::transitions {

PixelizeTransition::PixelizeTransition(double d, int begin, int end)
    : Transition(d), endPixelSize(end), beginPixelSize(begin), pixelSize(begin), pixelSize_(begin) {}

void PixelizeTransition::start() {
    active = true;
    hide(rect);
    rect = std::make_shared<platform::Shape>();
    graphics = &rect->graphics;
    srcImg = screenBitmap();
    // Room for the finest grid drawn (blocks of 2 pixels).
    mosaic_ = std::make_shared<platform::BitmapData>(int(std::ceil(screenW() / 2)) + 1, int(std::ceil(screenH() / 2)) + 1,
                                                     false, 0xFF000000);
    pixelRect = {0, 0, 0, 0};
    show(rect);
    pixelSize_ = pixelSize;
    tweenTo({{0, &pixelSize_, double(endPixelSize)}}, [](void* target, int, double value) {
        auto* self = static_cast<PixelizeTransition*>(target);
        self->pixelSize_ = value;
        self->pixelSize = int(value);
    });
}

void PixelizeTransition::draw(G*) {
    // Size 1 is the plain scene: the shape keeps what it showed last. Smaller sizes
    // have no grid and are treated alike.
    if (pixelSize <= 1 || !rect) return;
    const double w = screenW(), h = screenH();
    graphics->clear();
    captureMaster(*srcImg);
    c = int(std::ceil(w / pixelSize));
    r = int(std::ceil(h / pixelSize));
    xOverflow = int(pixelSize * c - w);
    yOverflow = int(r * pixelSize - h);
    const double x0 = -xOverflow * 0.5, y0 = -yOverflow * 0.5;
    pixelRect = {x0, y0, double(pixelSize), double(pixelSize)};
    halfSize = int(0.5 * pixelSize);

    // One filled rectangle per block, batched: the block colours go into one pixel
    // each of the mosaic, which is drawn scaled by the block size as a single fill.
    const int mw = mosaic_->width();
    uint32_t* out = mosaic_->pixels();
    for (int row = 0; row < r && row < mosaic_->height(); ++row) {
        for (int col = 0; col < c; ++col) {
            uint32_t colour = srcImg->getPixel32(int(halfSize + pixelRect.x), int(halfSize + pixelRect.y));
            if (col < mw) out[size_t(row) * mw + col] = 0xFF000000u | (colour & 0xFFFFFFu);
            pixelRect.x += pixelSize;
        }
        pixelRect.x = x0;
        pixelRect.y += pixelSize;
    }
    mosaic_->markChanged();
    mosaicMatrix_ = platform::Matrix(pixelSize, 0, 0, pixelSize, x0, y0);
    graphics->beginBitmapFill(mosaic_, &mosaicMatrix_, false, false);
    graphics->drawRect(x0, y0, double(c) * pixelSize, double(r) * pixelSize);
    graphics->endFill();
}

void PixelizeTransition::cleanup() {
    graphics = nullptr;
    hide(rect);
}

}  // namespace tessark::graphics::transitions
