/*
 * Declares the frame-player interface that the engine and actors call, so different players can be
 * swapped behind it. Callers advance a player with update, check needsBitmapUpdate and then call
 * updateBitmap, and draw through G.
 */
#pragma once
#include <memory>
#include <vector>

namespace platform {
class BitmapData;
}

namespace tessark::graphics {

class G;

// A frame player: how actors and the engine play an animation.
class AbstractAnimation {
public:
    using Durations = std::shared_ptr<std::vector<int>>;

    virtual ~AbstractAnimation() = default;
    virtual std::shared_ptr<platform::BitmapData> getCurrentImage() = 0;
    virtual void setFrameDuration(int frame, int duration) = 0;
    virtual void setFrameDurations(int duration) = 0;
    virtual Durations getFrameDurations() = 0;
    virtual void draw(G& g, double x, double y, double angle, double alpha) = 0;
    // Called after needsBitmapUpdate() answers true; in BitmapAnimation it recopies the frame
    // image and clears that mark.
    virtual void updateBitmap() = 0;
    virtual bool needsBitmapUpdate() = 0;
    virtual void reset() = 0;
    virtual bool isFinished() = 0;
    virtual void setFrame(int frame) = 0;
    virtual int getNumFrames() = 0;
    virtual int getCurrentFrame() = 0;
    virtual void update(double elapsed) = 0;
};

}  // namespace tessark::graphics
