#include "engine/utils/Mathematics.h"

#include <climits>

namespace tessark::utils {

namespace {
// Truncation toward zero that never overflows an int.
int truncToInt(double x) {
    if (x >= 2147483647.0) return INT_MAX;
    if (x <= -2147483648.0) return INT_MIN;
    if (x != x) return 0;  // NaN
    return static_cast<int>(x);
}
}  // namespace

int Mathematics::truncate(double x) { return truncToInt(x); }

int Mathematics::round(double x) {
    if (x > 0) return truncToInt(x + 0.5);
    if (x < 0) return truncToInt(x - 0.5);
    return 0;
}

int Mathematics::clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

double Mathematics::fclamp(double value, double min, double max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

}  // namespace tessark::utils
