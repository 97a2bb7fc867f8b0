#pragma once
#include <climits>

namespace runtime {

// Whole numbers from doubles that saves, data files and scripts may set to anything.
// A plain cast is undefined for NaN, the infinities and values past the int range; these
// give 0 for NaN and stop at the range's bounds, and convert every other value exactly as
// the cast does.

// Toward zero.
constexpr int truncToInt(double v) noexcept {
    if (v >= double(INT_MAX)) return INT_MAX;
    if (v <= double(INT_MIN)) return INT_MIN;
    if (v != v) return 0;
    return static_cast<int>(v);
}

// Toward minus infinity (without a library call: actors' drawing and motion use it every step).
constexpr int floorToInt(double v) noexcept {
    const int i = truncToInt(v);
    return double(i) > v && i != INT_MIN ? i - 1 : i;
}

}  // namespace runtime
