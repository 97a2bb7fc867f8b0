#pragma once
#include <cstdint>

namespace tessark::graphics::fonts {

// One glyph of a bitmap font; values at scale 1.
struct FontSymbol {
    int32_t tileID = 0;
    int32_t xadvance = 0;
    int32_t yoffset = 0;
    int32_t xoffset = 0;
};

}  // namespace tessark::graphics::fonts
