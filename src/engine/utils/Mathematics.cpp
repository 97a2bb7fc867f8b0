/*
 * Implements the Mathematics helpers; truncate and round go through runtime::truncToInt.
 */
#include "engine/utils/Mathematics.h"

#include "runtime/ToInt.h"

namespace tessark::utils {

using runtime::truncToInt;

int Mathematics::truncate(double x) { return truncToInt(x); }

int Mathematics::round(double x) {
    // Shifts by a half away from zero before truncating, so 2.5 gives 3 and -2.5 gives -3.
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
