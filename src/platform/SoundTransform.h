#pragma once

namespace platform {

// Loudness and stereo position of a playing sound.
struct SoundTransform {
    double volume = 1;  // 0 silent .. 1 full
    double pan = 0;     // -1 left .. 0 centre .. +1 right

    SoundTransform() = default;
    SoundTransform(double vol, double panning) : volume(vol), pan(panning) {}
};

}  // namespace platform
