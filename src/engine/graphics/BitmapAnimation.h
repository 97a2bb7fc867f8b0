#pragma once
#include <memory>
#include <vector>

#include "engine/graphics/AbstractAnimation.h"
#include "platform/Bitmap.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"

namespace tessark::models::actor {
class Animation;
}

namespace tessark::graphics {

// Frame player that copies the current frame from a sheet image into its own
// frame-sized image. The actor uses it as the placeholder for an animation
// without a usable sheet.
class BitmapAnimation : public platform::Bitmap, public AbstractAnimation {
public:
    BitmapAnimation(std::shared_ptr<platform::BitmapData> sheet, int numFrames, int across, int down,
                    Durations durations, bool looping, models::actor::Animation* model);

    models::actor::Animation* model;
    int frameIndex = 0;
    bool looping;
    double timer = 0;
    std::shared_ptr<platform::BitmapData> sheet;
    Durations durations;
    bool individualDurations = false;
    int numFrames;
    int across;
    int down;
    int frameWidth;
    int frameHeight;
    platform::Rectangle region;
    platform::Point pt;
    bool finished = false;
    bool needsUpdate = false;

    std::shared_ptr<platform::BitmapData> getCurrentImage() override { return bitmapData; }
    void setFrameDuration(int frame, int duration) override;
    void setFrameDurations(int duration) override;
    Durations getFrameDurations() override { return durations; }
    void draw(G& g, double x, double y, double angle, double alpha) override;
    void updateBitmap() override;
    void reset() override;
    bool needsBitmapUpdate() override { return needsUpdate; }
    bool isFinished() override { return finished; }
    void setFrame(int frame) override;
    int getNumFrames() override { return numFrames; }
    int getCurrentFrame() override { return frameIndex; }
    void update(double elapsed) override;
};

}  // namespace tessark::graphics
