/*
 * Declares the colour matrix and the colour-deficiency kinds it can simulate. The twenty fields
 * m11..m45 are the live matrix; elements() and set() convert them to and from a flat row-major
 * table. Every adjusting method goes through the private multiply. The hue helpers preHue and
 * postHue are built lazily by initHue, and a copied ColorMatrix shares them through its shared_ptr
 * copies.
 */
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/utils/ARGB.h"

namespace tessark::utils {

// The order serves as an index into both the name table and the deficiency weight table in
// ColorMatrix.cpp. A new kind must therefore be added at the same position in all three.
enum class ColorDeficiencyTypes {
    Protanopia,
    Protanomaly,
    Deuteranopia,
    Deuteranomaly,
    Tritanopia,
    Tritanomaly,
    Achromatopsia,
    Achromatomaly,
};

// "ColorDeficiencyTypes." + the kind's name.
std::string toString(ColorDeficiencyTypes kind);

// A 4 x 5 colour matrix: rows R, G, B, A of weights over r, g, b, a plus an offset
// (0..255 units). Adjusting operations multiply their matrix in (M := M x A) and
// return *this so calls chain.
class ColorMatrix {
public:
    using Elements = std::array<double, 20>;

    // Luminance weights used by desaturate, threshold, colorize, adjustSaturation, adjustHue and
    // luminance2Alpha. The second set, LUMA_R2 to LUMA_B2, feeds only initHue.
    static constexpr double LUMA_R = 0.212671;
    static constexpr double LUMA_G = 0.71516;
    static constexpr double LUMA_B = 0.072169;
    static constexpr double LUMA_R2 = 0.3086;
    static constexpr double LUMA_G2 = 0.6094;
    static constexpr double LUMA_B2 = 0.082;
    static constexpr double INV3 = 1.0 / 3.0;

    // The defaults form the identity, so a new matrix leaves colours unchanged.
    double m11 = 1, m12 = 0, m13 = 0, m14 = 0, m15 = 0;
    double m21 = 0, m22 = 1, m23 = 0, m24 = 0, m25 = 0;
    double m31 = 0, m32 = 0, m33 = 1, m34 = 0, m35 = 0;
    double m41 = 0, m42 = 0, m43 = 0, m44 = 1, m45 = 0;
    std::vector<double> matrix;
    // Built together by initHue and used by rotateHue; they are null until then.
    std::shared_ptr<ColorMatrix> preHue;
    std::shared_ptr<ColorMatrix> postHue;
    // Set by the first initHue call and never cleared, so the cached matrices persist across
    // identity() and set().
    bool hueInitialized = false;

    ColorMatrix() = default;
    virtual ~ColorMatrix() = default;

    virtual void mul(const Elements& a);
    virtual void set(const Elements& e);
    virtual std::vector<double>& toArray(std::vector<double>& out) const;
    virtual void initHue();
    virtual std::vector<double>& transformVector(std::vector<double>& values) const;
    virtual ARGB& applyMatrix(const ARGB& rgba, ARGB& out) const;
    virtual ColorMatrix& applyColorDeficiency(ColorDeficiencyTypes kind);
    virtual ColorMatrix& shearBlue(double red, double green);
    virtual ColorMatrix& shearGreen(double red, double blue);
    virtual ColorMatrix& shearRed(double green, double blue);
    virtual ColorMatrix& rotateBlue(double degrees);
    virtual ColorMatrix& rotateGreen(double degrees);
    virtual ColorMatrix& rotateRed(double degrees);
    virtual ColorMatrix& setAlpha(double alpha);
    virtual ColorMatrix& rgb2Alpha(double r, double g, double b);
    virtual ColorMatrix& invertAlpha();
    virtual ColorMatrix& averageRGB2Alpha();
    // With the default factor 256, any alpha at least 1 above the threshold becomes 256 or more.
    virtual ColorMatrix& thresholdAlpha(double threshold, double factor = 256);
    virtual ColorMatrix& clearChannels(bool red = false, bool green = false, bool blue = false, bool alpha = false);
    virtual ColorMatrix& setMultiplicators(double red = 1, double green = 1, double blue = 1, double alpha = 1);
    virtual ColorMatrix& desaturate();
    virtual ColorMatrix& threshold(double threshold, double factor = 256);
    // The defaults, near one third each, give every colour channel the plain mean of r, g and b.
    virtual ColorMatrix& average(double r = 0.33333333, double g = 0.33333333, double b = 0.33333333);
    virtual ColorMatrix& setChannels(int r = 1, int g = 2, int b = 4, int a = 8);
    virtual ColorMatrix& rotateHue(double degrees);
    virtual ColorMatrix& colorize(int32_t rgb, double amount = 1);
    virtual ColorMatrix& adjustAlphaContrast(double amount);
    virtual ColorMatrix& luminance2Alpha();
    virtual ColorMatrix& adjustHue(double degrees);
    virtual ColorMatrix& adjustContrastRGB(double r, double g, double b);
    virtual ColorMatrix& adjustContrast(double amount);
    virtual ColorMatrix& adjustBrightnessRGB(double r, double g, double b);
    virtual ColorMatrix& adjustBrightness(double amount);
    virtual ColorMatrix& adjustSaturation(double s);
    virtual ColorMatrix& invert();
    virtual ColorMatrix& identity();

    // out := a x b; out may be a or b.
    static ColorMatrix& mulMatrixMatrix(const ColorMatrix& a, const ColorMatrix& b, ColorMatrix& out);
    // Element-wise (1 - t) a + t b.
    static ColorMatrix& blendMatrixMatrix(const ColorMatrix& a, const ColorMatrix& b, ColorMatrix& out, double t);

    // The 20 elements, row by row.
    Elements elements() const;

private:
    // Replaces the fields with product(elements(), a).
    ColorMatrix& multiply(const Elements& a);
};

}  // namespace tessark::utils
