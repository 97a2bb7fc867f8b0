/*
 * Lists the ways a drawn source combines with what lies beneath it.
 */
#pragma once

namespace platform {

enum class BlendMode {
    NORMAL,
    ADD,
    ALPHA,
    DARKEN,
    DIFFERENCE,
    ERASE,
    HARDLIGHT,
    INVERT,
    LAYER,
    LIGHTEN,
    MULTIPLY,
    OVERLAY,
    SCREEN,
    SUBTRACT,
};

const char* blendModeName(BlendMode mode);

}  // namespace platform
