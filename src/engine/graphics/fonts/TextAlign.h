#pragma once

namespace tessark::graphics::fonts {

// Row alignment of a label; any other value lays rows out left-aligned.
struct TextAlign {
    static constexpr int LEFT = 1;
    static constexpr int RIGHT = 2;
    static constexpr int CENTER = 3;
};

}  // namespace tessark::graphics::fonts
