/*
 * Implements the timing shared by frame players. A player either runs its own per-frame timer,
 * which moves one frame at a time, or, if it loops and is tied to an animation model, copies that
 * model's shared timer and frame.
 */
#include "engine/graphics/FramePlayer.h"

#include "engine/models/actor/Animation.h"

namespace tessark::graphics {

FramePlayer::FramePlayer(Durations durations_, int numFrames_, bool looping_, models::actor::Animation* model_)
    : looping(looping_), durations(std::move(durations_)), numFrames(numFrames_), model(model_) {}

void FramePlayer::setFrameDuration(int frame, int duration) {
    if (!individualDurations) {
        // The first write copies the list, so the animation resource's shared durations stay
        // untouched. A null list becomes an empty one, and then no frame can be set.
        durations = std::make_shared<std::vector<int>>(durations ? *durations : std::vector<int>{});
        individualDurations = true;
    }
    // Frames outside the list are ignored.
    if (frame >= 0 && frame < static_cast<int>(durations->size())) (*durations)[frame] = duration;
}

void FramePlayer::setFrameDurations(int duration) {
    if (!durations) return;
    // Keeps the same length as before, with every entry set to the new duration.
    durations = std::make_shared<std::vector<int>>(durations->size(), duration);
    individualDurations = true;
}

void FramePlayer::reset() {
    frameIndex = 0;
    timer = 0;
    // Marked so that the image is recopied for frame 0.
    needsUpdate = true;
    finished = false;
}

void FramePlayer::update(double elapsed) {
    const int before = frameIndex;
    // Looping players with a model follow the shared timer instead of their own.
    if (model && looping) {
        timer = model->sharedTimer;
        frameIndex = model->sharedFrameIndex;
    } else {
        timer += elapsed;
        if (numFrames <= 0) return;
        const int d =
            durations && frameIndex >= 0 && frameIndex < static_cast<int>(durations->size()) ? (*durations)[frameIndex]
                                                                                              : 0;
        // The test is strictly greater: with a duration of 100, a timer of 90 plus 20 elapsed
        // makes 110, so the frame advances and 10 carries over. A frame outside the list has
        // duration 0 and advances on any positive timer.
        if (d < timer) {
            timer -= d;
            ++frameIndex;
            // Past the last frame, a looping player wraps to 0; otherwise it holds the last frame
            // and is marked finished.
            if (frameIndex >= numFrames) {
                if (looping) {
                    frameIndex = 0;
                } else {
                    frameIndex = numFrames - 1;
                    finished = true;
                }
            }
        }
    }
    if (frameIndex != before) needsUpdate = true;
}

void FramePlayer::setSharedFrame(int frame) {
    if (model) model->sharedFrameIndex = frame;
}

}  // namespace tessark::graphics
