#pragma once
#include <cstdint>

namespace platform {

// A rectangle of texels, x0 ≤ x < x1, y0 ≤ y < y1.
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int area() const { return (x1 - x0) * (y1 - y0); }
    bool operator==(const TexelRect&) const = default;
};

// The largest rectangle of fully opaque pixels (alpha 255) of a width × height ARGB image;
// empty when there is none.
TexelRect largestOpaqueRect(const uint32_t* pixels, int width, int height);

}  // namespace platform
