#pragma once
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tessark::models::collision {

// A box in single precision, rounded outwards, so it covers the exact box: a test
// against it finds every box whose exact test touches (and now and then one that
// only nearly does, which the exact test then drops). Half the size of the exact box.
struct CoveringBox {
    float left = 0, top = 0, right = 0, bottom = 0;

    static CoveringBox covering(double l, double t, double r, double b) {
        return {below(l), below(t), above(r), above(b)};
    }
    // Whether the box touches q (inclusive), as the exact boxes' test. Without a
    // branch per edge: a query meets many boxes, and which edges pass is random.
    bool touches(const CoveringBox& q) const {
        return (q.right >= left) & (q.bottom >= top) & (right >= q.left) & (bottom >= q.top);
    }

private:
    // One float step outwards from the nearest: at or below v (at or above), whichever
    // way the conversion rounded, without a branch on it. Infinities stay, NaN stays NaN.
    static float below(double v) {
        const float f = float(v);
        if (f > 0) return step(f, -1);
        if (f < 0) return f == -INFINITY ? f : step(f, 1);
        return f == 0 ? -std::numeric_limits<float>::denorm_min() : f;
    }
    static float above(double v) {
        const float f = float(v);
        if (f < 0) return step(f, -1);
        if (f > 0) return f == INFINITY ? f : step(f, 1);
        return f == 0 ? std::numeric_limits<float>::denorm_min() : f;
    }
    // The float whose bits are f's plus by: a step away from zero for +1, towards it for -1.
    static float step(float f, int by) {
        return std::bit_cast<float>(std::bit_cast<std::uint32_t>(f) + std::uint32_t(by));
    }
};

}  // namespace tessark::models::collision
