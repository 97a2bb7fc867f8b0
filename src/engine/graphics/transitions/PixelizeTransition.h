#pragma once
#include <memory>

#include "engine/graphics/transitions/Transition.h"
#include "platform/Matrix.h"
#include "platform/Rectangle.h"

namespace tessark::graphics::transitions {

// Redraws the scene every frame as square blocks, each the colour of its centre
// pixel, while the block size moves from beginPixelSize to endPixelSize.
class PixelizeTransition : public Transition {
public:
    PixelizeTransition(double duration, int beginPixelSize, int endPixelSize);

    int halfSize = 0;
    platform::Rectangle pixelRect;
    int yOverflow = 0, xOverflow = 0;
    int r = 0, c = 0;
    std::shared_ptr<platform::BitmapData> srcImg;
    platform::Graphics* graphics = nullptr;
    std::shared_ptr<platform::Shape> rect;
    int endPixelSize, beginPixelSize;
    int pixelSize;

    void start() override;
    void draw(G* g) override;
    void cleanup() override;

    // The block colours, one pixel per block (column, row); drawn scaled as one fill.
    const std::shared_ptr<platform::BitmapData>& mosaic() const { return mosaic_; }

private:
    double pixelSize_;  // tweened; stored truncated in `pixelSize`
    std::shared_ptr<platform::BitmapData> mosaic_;
    platform::Matrix mosaicMatrix_;
};

}  // namespace tessark::graphics::transitions
