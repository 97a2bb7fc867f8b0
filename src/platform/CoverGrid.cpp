#include "platform/CoverGrid.h"
#include "runtime/ToInt.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Keeps clear of edges that the rasteriser's snapping of corners could move.
constexpr float kEdgeMargin = 1.0f / 64;
// A cell index, kept in a range an int holds for coordinates far off the target.
int cellAt(float cells) { return std::clamp(runtime::truncToInt(cells), -2, 1000000); }
}  // namespace

void CoverGrid::clear(int width, int height) {
    columns_ = std::max(0, (width + kCell - 1) / kCell);
    rows_ = std::max(0, (height + kCell - 1) / kCell);
    cells_.assign(size_t(columns_) * rows_, 0);
}

void CoverGrid::cover(float left, float top, float right, float bottom) {
    // Cell i holds the centres i·8 + 0.5 … i·8 + 7.5.
    const auto firstInside = [](float edge) { return cellAt(std::floor((edge + kEdgeMargin - 0.5f) / kCell)) + 1; };
    const auto lastInside = [](float edge) { return cellAt(std::ceil((edge - kEdgeMargin - 7.5f) / kCell)) - 1; };
    if (!(left < right && top < bottom)) return;
    const int x0 = std::max(0, firstInside(left)), x1 = std::min(columns_ - 1, lastInside(right));
    const int y0 = std::max(0, firstInside(top)), y1 = std::min(rows_ - 1, lastInside(bottom));
    for (int y = y0; y <= y1; ++y) std::fill_n(cells_.begin() + size_t(y) * columns_ + x0, std::max(0, x1 - x0 + 1), 1);
}

bool CoverGrid::covered(float left, float top, float right, float bottom) const {
    if (!(left <= right && top <= bottom)) return false;  // NaN corners: draw it
    const int x0 = std::max(0, cellAt(std::floor(left / kCell))), x1 = std::min(columns_ - 1, cellAt(std::floor(right / kCell)));
    const int y0 = std::max(0, cellAt(std::floor(top / kCell))), y1 = std::min(rows_ - 1, cellAt(std::floor(bottom / kCell)));
    for (int y = y0; y <= y1; ++y) {
        const uint8_t* row = cells_.data() + size_t(y) * columns_;
        for (int x = x0; x <= x1; ++x)
            if (!row[x]) return false;
    }
    return true;
}

}  // namespace platform
