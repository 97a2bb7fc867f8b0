#pragma once
#include <cstdint>
#include <vector>

namespace platform {

// Cells of 8 × 8 pixels of a render target, marked where opaque rectangles cover every
// pixel centre: a coarse way to find drawing that is hidden entirely.
class CoverGrid {
public:
    static constexpr int kCell = 8;

    // Unmarks everything, for a target of width × height pixels.
    void clear(int width, int height);
    // Marks the cells whose pixel centres all lie strictly inside the rectangle.
    void cover(float left, float top, float right, float bottom);
    // True when every cell that pixel centres inside the rectangle fall in is marked
    // (cells off the target count as marked: nothing is drawn there).
    bool covered(float left, float top, float right, float bottom) const;

private:
    int columns_ = 0, rows_ = 0;
    std::vector<uint8_t> cells_;
};

}  // namespace platform
