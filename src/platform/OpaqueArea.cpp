#include "platform/OpaqueArea.h"

#include <cstddef>
#include <vector>

namespace platform {

// Row by row, the height of the opaque column above each pixel; the largest rectangle
// under that histogram (a stack of rising heights) is the best ending on this row.
TexelRect largestOpaqueRect(const uint32_t* pixels, int width, int height) {
    TexelRect best;
    if (width <= 0 || height <= 0) return best;
    std::vector<int> columns(size_t(width) + 1, 0), stack;
    stack.reserve(size_t(width) + 1);
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels + size_t(y) * width;
        for (int x = 0; x < width; ++x) columns[x] = (row[x] >> 24) == 255 ? columns[x] + 1 : 0;
        stack.clear();
        for (int x = 0; x <= width; ++x) {  // columns[width] stays 0: empties the stack
            while (!stack.empty() && columns[stack.back()] >= columns[x]) {
                int h = columns[stack.back()];
                stack.pop_back();
                int left = stack.empty() ? 0 : stack.back() + 1;
                TexelRect r{left, y + 1 - h, x, y + 1};
                if (h > 0 && r.area() > best.area()) best = r;
            }
            stack.push_back(x);
        }
    }
    return best;
}

}  // namespace platform
