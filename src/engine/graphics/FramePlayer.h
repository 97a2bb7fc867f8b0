#pragma once
#include <memory>
#include <vector>

#include "engine/graphics/AbstractAnimation.h"

namespace tessark::models::actor {
class Animation;
}

namespace tessark::graphics {

// Timing shared by the frame players: per-frame durations (shared with the
// animation resource until the first change) or the shared timer of the
// animation; looping, finishing and the redraw mark.
class FramePlayer : public AbstractAnimation {
public:
    int frameIndex = 0;
    bool looping;
    double timer = 0;
    bool finished = false;
    bool needsUpdate = false;
    Durations durations;
    bool individualDurations = false;
    int numFrames;
    models::actor::Animation* model;

    void setFrameDuration(int frame, int duration) override;
    void setFrameDurations(int duration) override;
    Durations getFrameDurations() override { return durations; }
    void reset() override;
    bool needsBitmapUpdate() override { return needsUpdate; }
    bool isFinished() override { return finished; }
    int getNumFrames() override { return numFrames; }
    int getCurrentFrame() override { return frameIndex; }
    // At most one frame per call; a player that follows a shared timer copies it instead.
    void update(double elapsed) override;

protected:
    FramePlayer(Durations durations, int numFrames, bool looping, models::actor::Animation* model);
    // A frame below 0 or past the last is frame 0.
    int validFrame(int frame) const { return frame < 0 || frame >= numFrames ? 0 : frame; }
    // Moves every player that follows the same shared timer.
    void setSharedFrame(int frame);
};

}  // namespace tessark::graphics
