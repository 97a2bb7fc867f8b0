/*
 * Declares a colour with alpha held as four doubles, with static helpers that work on packed
 * 0xAARRGGBB words without creating an object. The packed red, green and blue accessors forward to
 * RGB, except setG and setB, which are defined in ARGB.cpp. Every instance method is virtual, so a
 * subclass can change how a colour is stored or packed.
 */
#pragma once
#include <cstdint>
#include <memory>

#include "engine/utils/RGB.h"

namespace tessark::utils {

// A colour with alpha, channels as fractions; packed form 0xAARRGGBB (signed 32-bit).
class ARGB {
public:
    // Each constant has alpha 0xff. The casts from unsigned keep the same bits in an int32_t,
    // which is negative because the top bit is set.
    static constexpr int32_t BLACK = static_cast<int32_t>(0xff000000u);
    static constexpr int32_t WHITE = static_cast<int32_t>(0xffffffffu);
    static constexpr int32_t RED = static_cast<int32_t>(0xffff0000u);
    static constexpr int32_t GREEN = static_cast<int32_t>(0xff00ff00u);
    static constexpr int32_t BLUE = static_cast<int32_t>(0xff0000ffu);
    static constexpr int32_t CYAN = static_cast<int32_t>(0xff00ffffu);
    static constexpr int32_t MAGENTA = static_cast<int32_t>(0xffff00ffu);
    static constexpr int32_t YELLOW = static_cast<int32_t>(0xffffff00u);

    // Channel fractions. set32 and set24 store byte times INV255, while set, lerp and the
    // constructor store any value unclamped.
    double a = 0.0;
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;

    // explicit stops a lone double from converting to an ARGB, since every parameter has a
    // default.
    explicit ARGB(double a = 0.0, double r = 0.0, double g = 0.0, double b = 0.0) : a(a), r(r), g(g), b(b) {}
    virtual ~ARGB() = default;

    virtual ARGB& copy(ARGB& out) const;
    virtual void set32(int32_t a, int32_t r, int32_t g, int32_t b);
    virtual int32_t get32() const;
    virtual void set24(int32_t r, int32_t g, int32_t b);
    virtual int32_t get24() const;
    virtual int32_t getB8() const { return colorbits::toByte(b); }
    virtual int32_t getG8() const { return colorbits::toByte(g); }
    virtual int32_t getR8() const { return colorbits::toByte(r); }
    virtual int32_t getA8() const { return colorbits::toByte(a); }
    // Note the argument order: t before out (unlike RGB::lerp).
    virtual void lerp(const ARGB& target, double t, ARGB& out) const;
    virtual void set(double a, double r, double g, double b);

    static int32_t setARGBi(int32_t a, int32_t r, int32_t g, int32_t b);
    static int32_t setARGBf(double a, double r, double g, double b);
    static std::shared_ptr<ARGB> toARGB(int32_t argb);
    // Clears the alpha byte, leaving 0x00RRGGBB.
    static int32_t getRGB(int32_t argb) { return argb & 0xffffff; }
    static int32_t setRGB(int32_t argb, int32_t r, int32_t g, int32_t b);
    static int32_t getA(int32_t argb) { return colorbits::ushr(argb, 24); }
    // getA scaled by INV255, the same fraction set32 stores for alpha.
    static double getAf(int32_t argb) { return getA(argb) * colorbits::INV255; }
    static int32_t setA(int32_t argb, int32_t a);
    static int32_t setAf(int32_t argb, double f);

    static int32_t getR(int32_t rgb) { return RGB::getR(rgb); }
    static double getRf(int32_t rgb) { return RGB::getRf(rgb); }
    static int32_t setR(int32_t rgb, int32_t r) { return RGB::setR(rgb, r); }
    static int32_t setRf(int32_t rgb, double f) { return RGB::setRf(rgb, f); }
    static int32_t getG(int32_t rgb) { return RGB::getG(rgb); }
    static double getGf(int32_t rgb) { return RGB::getGf(rgb); }
    // Unlike RGB::setG, the value is not masked: bits above 8 carry into red.
    static int32_t setG(int32_t rgb, int32_t g);
    static int32_t setGf(int32_t rgb, double f) { return RGB::setGf(rgb, f); }
    static int32_t getB(int32_t rgb) { return RGB::getB(rgb); }
    static double getBf(int32_t rgb) { return RGB::getBf(rgb); }
    // Unlike RGB::setB, the value is not masked.
    static int32_t setB(int32_t rgb, int32_t b);
    static int32_t setBf(int32_t rgb, double f) { return RGB::setBf(rgb, f); }
};

}  // namespace tessark::utils
