#pragma once
#include <cstdint>

namespace tessark::utils {

// Shared helpers of the packed-colour classes.
namespace colorbits {
// The double nearest 1/255; channel bytes become fractions by multiplying with it.
inline constexpr double INV255 = 0.00392156862745098;

// Fraction to byte: x = f * 255 rounded half away from zero, not clamped.
inline int32_t toByte(double f) {
    double x = f * 255.0;
    if (x > 0) return static_cast<int32_t>(x + 0.5);
    if (x < 0) return static_cast<int32_t>(x - 0.5);
    return 0;
}

// Fraction to byte after limiting it to 0..1, so the result is 0..255.
inline int32_t toClampedByte(double f) {
    if (f < 0) f = 0;
    if (f > 1) f = 1;
    return toByte(f);
}

// Shift left in 32-bit arithmetic, wrapping like the original's int maths.
inline int32_t shl(int32_t v, int s) { return static_cast<int32_t>(static_cast<uint32_t>(v) << s); }
// Logical shift right (the alpha byte never brings its sign along).
inline int32_t ushr(int32_t v, int s) { return static_cast<int32_t>(static_cast<uint32_t>(v) >> s); }
}  // namespace colorbits

// An opaque colour with its channels as fractions (1.0 = full).
class RGB {
public:
    static constexpr int32_t BLACK = 0x000000;
    static constexpr int32_t WHITE = 0xffffff;
    static constexpr int32_t RED = 0xff0000;
    static constexpr int32_t GREEN = 0x00ff00;
    static constexpr int32_t BLUE = 0x0000ff;
    static constexpr int32_t CYAN = 0x00ffff;
    static constexpr int32_t MAGENTA = 0xff00ff;
    static constexpr int32_t YELLOW = 0xffff00;

    double r = 0.0;
    double g = 0.0;
    double b = 0.0;

    explicit RGB(double r = 0.0, double g = 0.0, double b = 0.0) : r(r), g(g), b(b) {}
    virtual ~RGB() = default;

    virtual RGB& copy(RGB& out) const;
    virtual void set24(int32_t r, int32_t g, int32_t b);
    virtual int32_t get24() const;
    virtual int32_t getB8() const { return colorbits::toByte(b); }
    virtual int32_t getG8() const { return colorbits::toByte(g); }
    virtual int32_t getR8() const { return colorbits::toByte(r); }
    virtual void lerp(const RGB& target, RGB& out, double t) const;
    virtual void set(double r, double g, double b);

    static int32_t setRGBi(int32_t r, int32_t g, int32_t b);
    static int32_t setRGBf(double r, double g, double b);
    static int32_t getR(int32_t rgb) { return (rgb >> 16) & 0xff; }
    static double getRf(int32_t rgb) { return getR(rgb) * colorbits::INV255; }
    static int32_t setR(int32_t rgb, int32_t r);
    static int32_t setRf(int32_t rgb, double f) { return setR(rgb, colorbits::toClampedByte(f)); }
    static int32_t getG(int32_t rgb) { return (rgb >> 8) & 0xff; }
    static double getGf(int32_t rgb) { return getG(rgb) * colorbits::INV255; }
    static int32_t setG(int32_t rgb, int32_t g);
    static int32_t setGf(int32_t rgb, double f);
    static int32_t getB(int32_t rgb) { return rgb & 0xff; }
    static double getBf(int32_t rgb) { return getB(rgb) * colorbits::INV255; }
    static int32_t setB(int32_t rgb, int32_t b);
    static int32_t setBf(int32_t rgb, double f);
};

}  // namespace tessark::utils
