#pragma once

namespace tessark::graphics {

// The game's smoothing setting for tile, bitmap-font, frame-player and attached-image
// drawing. Start-up copies the compiled-in settings' antialias flag here, so the
// graphics code needs nothing from the game's settings class.
struct Smoothing {
    static inline bool antialias = true;
    static void resetStatics() { antialias = true; }
};

}  // namespace tessark::graphics
