#pragma once
#include <memory>
#include <vector>

namespace tessark::models::actor {
class Animation;
}

namespace tessark::graphics {

// The timing state both frame players share: own per-frame durations (copied on
// first write) or the shared timer of their animation.
struct FrameTiming {
    using Durations = std::shared_ptr<std::vector<int>>;

    // Own timing: advances at most one frame. Answers whether the frame changed.
    static bool advance(double elapsed, double& timer, int& frameIndex, int numFrames, const Durations& durations,
                        bool looping, bool& finished);
    // Duration of a frame; 0 outside the list.
    static int durationOf(const Durations& durations, int frame);
    // Makes durations this player's own copy (once).
    static void makeOwn(Durations& durations, bool& individualDurations);
    static void setFrameDuration(Durations& durations, bool& individualDurations, int frame, int duration);
    static void setFrameDurations(Durations& durations, bool& individualDurations, int duration);
    // Shared timing: copies the model's timer and frame. Answers whether the frame changed.
    static bool follow(const models::actor::Animation& model, double& timer, int& frameIndex);
    static void setSharedFrame(models::actor::Animation& model, int frame);
};

}  // namespace tessark::graphics
