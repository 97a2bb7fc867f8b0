/*
 * Maps each blend mode to its lowercase name, one switch case per enumerator. A value that matches
 * no enumerator falls through to the end and reads as "normal".
 */
#include "platform/BlendMode.h"

namespace platform {

const char* blendModeName(BlendMode mode) {
    switch (mode) {
        case BlendMode::NORMAL: return "normal";
        case BlendMode::ADD: return "add";
        case BlendMode::ALPHA: return "alpha";
        case BlendMode::DARKEN: return "darken";
        case BlendMode::DIFFERENCE: return "difference";
        case BlendMode::ERASE: return "erase";
        case BlendMode::HARDLIGHT: return "hardlight";
        case BlendMode::INVERT: return "invert";
        case BlendMode::LAYER: return "layer";
        case BlendMode::LIGHTEN: return "lighten";
        case BlendMode::MULTIPLY: return "multiply";
        case BlendMode::OVERLAY: return "overlay";
        case BlendMode::SCREEN: return "screen";
        case BlendMode::SUBTRACT: return "subtract";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "normal";
}

}  // namespace platform
