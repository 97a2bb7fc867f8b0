/*
 * Implements RGB's conversions: member methods move between the fractional r, g, b fields and
 * 0..255 bytes, while the static helpers build and edit colours packed as 0xRRGGBB integers
 * without touching any instance.
 */
#include "engine/utils/RGB.h"

namespace tessark::utils {

using colorbits::INV255;
using colorbits::shl;

RGB& RGB::copy(RGB& out) const {
    out.r = r;
    out.g = g;
    out.b = b;
    return out;
}

void RGB::set24(int32_t rr, int32_t gg, int32_t bb) {
    // Only the low byte of each input counts, so 256 becomes 0 and -1 becomes 255; set24(255, 128,
    // 0) gives r 1.0, g about 0.502, b 0.
    r = (rr & 0xff) * INV255;
    g = (gg & 0xff) * INV255;
    b = (bb & 0xff) * INV255;
}

// The byte getters are not clamped, so a channel outside 0..1 spills into neighbouring bits; r
// 1.0, g 0.5, b 0 packs to 0xff8000 because 127.5 rounds up to 128.
int32_t RGB::get24() const { return shl(getR8(), 16) | shl(getG8(), 8) | getB8(); }

void RGB::lerp(const RGB& target, RGB& out, double t) const {
    out.r = r + (target.r - r) * t;
    out.g = g + (target.g - g) * t;
    out.b = b + (target.b - b) * t;
}

void RGB::set(double rr, double gg, double bb) {
    r = rr;
    g = gg;
    b = bb;
}

int32_t RGB::setRGBi(int32_t rr, int32_t gg, int32_t bb) {
    return ((rr & 0xff) << 16) | ((gg & 0xff) << 8) | (bb & 0xff);
}

int32_t RGB::setRGBf(double rr, double gg, double bb) {
    using colorbits::toClampedByte;
    return setRGBi(toClampedByte(rr), toClampedByte(gg), toClampedByte(bb));
}

int32_t RGB::setR(int32_t rgb, int32_t rr) { return (rgb & ~0xff0000) | ((rr & 0xff) << 16); }
int32_t RGB::setG(int32_t rgb, int32_t gg) { return (rgb & ~0xff00) | ((gg & 0xff) << 8); }
int32_t RGB::setGf(int32_t rgb, double f) { return (rgb & ~0xff00) | (colorbits::toClampedByte(f) << 8); }
int32_t RGB::setB(int32_t rgb, int32_t bb) { return (rgb & ~0xff) | (bb & 0xff); }
int32_t RGB::setBf(int32_t rgb, double f) { return (rgb & ~0xff) | colorbits::toClampedByte(f); }

}  // namespace tessark::utils
