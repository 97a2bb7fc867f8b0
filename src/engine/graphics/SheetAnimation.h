/*
 * Declares a frame player that is also a sprite and draws its frames as tiles of one sheet, with
 * optional tint or blend.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/FramePlayer.h"
#include "platform/Sprite.h"

namespace platform {
class Tilesheet;
}

namespace tessark::graphics {

// Frame player over a tile sheet: shows one tile (frame) in its own graphics,
// optionally tinted or blended.
class SheetAnimation : public platform::Sprite, public FramePlayer {
public:
    SheetAnimation(std::shared_ptr<platform::Tilesheet> tilesheet, Durations durations, int frameWidth,
                   int frameHeight, bool looping, models::actor::Animation* model);

    bool tint = false;
    double redValue = 1;
    double greenValue = 1;
    double blueValue = 1;
    std::string blendName = "NORMAL";
    // Columns of frames in the sheet image, used to find a frame's pixels when copying it out.
    int framesAcross = 1;
    int frameWidth;
    int frameHeight;
    std::shared_ptr<platform::Tilesheet> tilesheet;
    // Reusable tile record, resized to six entries by each draw and each repaint.
    std::vector<double> data{0, 0, 0};

    std::shared_ptr<platform::BitmapData> getCurrentImage() override;
    void draw(G& g, double x, double y, double angle, double alpha) override;
    void updateBitmap() override;
    void setFrame(int frame) override;
};

}  // namespace tessark::graphics
