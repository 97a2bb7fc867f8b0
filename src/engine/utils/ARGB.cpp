/*
 * Converts colours between four fractional channel fields and packed 0xAARRGGBB integers. Instance
 * methods pack through the per-channel 8-bit getters and unpack by masking each byte and scaling
 * it by INV255. The static helpers edit a packed word by masking out one channel and OR-ing the
 * new bits in.
 */
#include "engine/utils/ARGB.h"

namespace tessark::utils {

using colorbits::INV255;
using colorbits::shl;

ARGB& ARGB::copy(ARGB& out) const {
    out.a = a;
    out.r = r;
    out.g = g;
    out.b = b;
    return out;
}

void ARGB::set32(int32_t aa, int32_t rr, int32_t gg, int32_t bb) {
    // Only the low 8 bits of each argument are kept, so 0x1ff is read as 0xff and 256 as 0.
    a = (aa & 0xff) * INV255;
    set24(rr, gg, bb);
}

int32_t ARGB::get32() const {
    // Built from alpha downward, shifting 8 bits before each next channel, so alpha ends in the
    // top byte and blue in the bottom.
    int32_t v = shl(getA8(), 8) | getR8();
    v = shl(v, 8) | getG8();
    return shl(v, 8) | getB8();
}

void ARGB::set24(int32_t rr, int32_t gg, int32_t bb) {
    r = (rr & 0xff) * INV255;
    g = (gg & 0xff) * INV255;
    b = (bb & 0xff) * INV255;
}

int32_t ARGB::get24() const { return shl(getR8(), 16) | shl(getG8(), 8) | getB8(); }

void ARGB::lerp(const ARGB& target, double t, ARGB& out) const {
    // t is not clamped, so values outside 0..1 extrapolate. Each channel reads only its own fields
    // before writing, so out may be this or target.
    out.a = a + (target.a - a) * t;
    out.r = r + (target.r - r) * t;
    out.g = g + (target.g - g) * t;
    out.b = b + (target.b - b) * t;
}

void ARGB::set(double aa, double rr, double gg, double bb) {
    a = aa;
    r = rr;
    g = gg;
    b = bb;
}

int32_t ARGB::setARGBi(int32_t aa, int32_t rr, int32_t gg, int32_t bb) {
    // Red, green and blue are masked to 8 bits, so a value such as 0x1ff becomes 0xff and does not
    // spill into the neighbouring channel.
    return shl(aa, 24) | ((rr & 0xff) << 16) | ((gg & 0xff) << 8) | (bb & 0xff);
}

int32_t ARGB::setARGBf(double aa, double rr, double gg, double bb) {
    using colorbits::toClampedByte;
    return setARGBi(toClampedByte(aa), toClampedByte(rr), toClampedByte(gg), toClampedByte(bb));
}

std::shared_ptr<ARGB> ARGB::toARGB(int32_t argb) {
    return std::make_shared<ARGB>(getA(argb) * INV255, getRf(argb), getGf(argb), getBf(argb));
}

int32_t ARGB::setRGB(int32_t argb, int32_t rr, int32_t gg, int32_t bb) {
    return (argb & static_cast<int32_t>(0xff000000u)) | shl(rr, 16) | shl(gg, 8) | bb;
}

int32_t ARGB::setA(int32_t argb, int32_t aa) { return (argb & 0xffffff) | shl(aa, 24); }
int32_t ARGB::setAf(int32_t argb, double f) { return (argb & 0xffffff) | shl(colorbits::toClampedByte(f), 24); }
int32_t ARGB::setG(int32_t rgb, int32_t gg) { return (rgb & static_cast<int32_t>(0xffff00ffu)) | shl(gg, 8); }
int32_t ARGB::setB(int32_t rgb, int32_t bb) { return (rgb & static_cast<int32_t>(0xffffff00u)) | bb; }

}  // namespace tessark::utils
