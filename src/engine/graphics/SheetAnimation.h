#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/AbstractAnimation.h"
#include "platform/Sprite.h"

namespace platform {
class Tilesheet;
}
namespace tessark::models::actor {
class Animation;
}

namespace tessark::graphics {

// Frame player over a tile sheet: shows one tile (frame) in its own graphics,
// advanced by per-frame durations or by its animation's shared timer.
class SheetAnimation : public platform::Sprite, public AbstractAnimation {
public:
    SheetAnimation(std::shared_ptr<platform::Tilesheet> tilesheet, Durations durations, int frameWidth,
                   int frameHeight, bool looping, models::actor::Animation* model);

    bool tint = false;
    double redValue = 1;
    double greenValue = 1;
    double blueValue = 1;
    std::string blendName = "NORMAL";
    int frameIndex = 0;
    bool looping;
    double timer = 0;
    bool finished = false;
    bool needsUpdate = false;
    int framesAcross = 1;
    int frameWidth;
    int frameHeight;
    std::shared_ptr<platform::Tilesheet> tilesheet;
    Durations durations;
    bool individualDurations = false;
    int numFrames;
    std::vector<double> data{0, 0, 0};
    models::actor::Animation* model;

    std::shared_ptr<platform::BitmapData> getCurrentImage() override;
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
