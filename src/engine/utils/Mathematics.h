#pragma once

namespace tessark::utils {

// Small integer and float helpers. Note that `clamp` here lets min win when the
// bounds are swapped, unlike Utils::clamp.
class Mathematics {
public:
    Mathematics() = delete;

    // Halves round away from zero; 0 for NaN. Results beyond 32 bits saturate.
    static int round(double x);
    // Toward zero; 0 for NaN. Results beyond 32 bits saturate.
    static int truncate(double x);
    // min when value < min, else max when value > max, else value.
    static int clamp(int value, int min, int max);
    // As clamp; a NaN value comes back as NaN.
    static double fclamp(double value, double min, double max);
};

}  // namespace tessark::utils
