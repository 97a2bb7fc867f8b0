#pragma once
#include <memory>
#include <vector>

#include "engine/graphics/FramePlayer.h"
#include "platform/Bitmap.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"

namespace tessark::graphics {

// Frame player that copies the current frame from a sheet image into its own
// frame-sized image. The actor uses it as the placeholder for an animation
// without a usable sheet.
class BitmapAnimation : public platform::Bitmap, public FramePlayer {
public:
    BitmapAnimation(std::shared_ptr<platform::BitmapData> sheet, int numFrames, int across, int down,
                    Durations durations, bool looping, models::actor::Animation* model);

    std::shared_ptr<platform::BitmapData> sheet;
    int across;
    int down;
    int frameWidth;
    int frameHeight;
    platform::Rectangle region;
    platform::Point pt;

    // The player's own frame image itself; its pixels change in place.
    std::shared_ptr<platform::BitmapData> getCurrentImage() override { return bitmapData; }
    void draw(G& g, double x, double y, double angle, double alpha) override;
    void updateBitmap() override;
    void setFrame(int frame) override;
};

}  // namespace tessark::graphics
