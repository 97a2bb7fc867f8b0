/*
 * Builds colour transforms as a 4 x 5 matrix held in twenty fields and applied to colours in
 * 0..255 units. Each adjusting method fills a twenty-entry table, mostly the identity with some
 * rows swapped in by withRGBRows or withAlphaRow. It then passes that table to multiply, which
 * replaces the fields with product(current, table). transformVector and applyMatrix read the
 * fields to map a colour. Hue rotation also uses two helper matrices that initHue builds once per
 * object.
 */
#include "engine/utils/ColorMatrix.h"

#include <cmath>

namespace tessark::utils {

namespace {
// Multiplying degrees by this gives radians for std::cos and std::sin.
constexpr double DEG2RAD = 0.01745329251994278;

constexpr ColorMatrix::Elements IDENTITY = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

// Product of two element tables; the fifth column of m takes no part.
ColorMatrix::Elements product(const ColorMatrix::Elements& m, const ColorMatrix::Elements& a) {
    ColorMatrix::Elements out{};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            out[r * 5 + c] = m[r * 5 + 0] * a[0 * 5 + c] + m[r * 5 + 1] * a[1 * 5 + c] + m[r * 5 + 2] * a[2 * 5 + c] +
                             m[r * 5 + 3] * a[3 * 5 + c];
        }
    }
    return out;
}

// Identity with rows R, G, B replaced (each given as the first four weights plus offset).
ColorMatrix::Elements withRGBRows(const std::array<double, 5>& r, const std::array<double, 5>& g,
                                  const std::array<double, 5>& b) {
    ColorMatrix::Elements e = IDENTITY;
    for (int c = 0; c < 5; ++c) {
        e[c] = r[c];
        e[5 + c] = g[c];
        e[10 + c] = b[c];
    }
    return e;
}

ColorMatrix::Elements withAlphaRow(const std::array<double, 5>& a) {
    ColorMatrix::Elements e = IDENTITY;
    for (int c = 0; c < 5; ++c) e[15 + c] = a[c];
    return e;
}
}  // namespace

std::string toString(ColorDeficiencyTypes kind) {
    static const char* names[] = {"Protanopia",  "Protanomaly", "Deuteranopia",  "Deuteranomaly",
                                  "Tritanopia",  "Tritanomaly", "Achromatopsia", "Achromatomaly"};
    // The cast indexes names directly, so the table must list the kinds in the enum's order.
    return std::string("ColorDeficiencyTypes.") + names[static_cast<int>(kind)];
}

ColorMatrix::Elements ColorMatrix::elements() const {
    return {m11, m12, m13, m14, m15, m21, m22, m23, m24, m25, m31, m32, m33, m34, m35, m41, m42, m43, m44, m45};
}

void ColorMatrix::set(const Elements& e) {
    m11 = e[0], m12 = e[1], m13 = e[2], m14 = e[3], m15 = e[4];
    m21 = e[5], m22 = e[6], m23 = e[7], m24 = e[8], m25 = e[9];
    m31 = e[10], m32 = e[11], m33 = e[12], m34 = e[13], m35 = e[14];
    m41 = e[15], m42 = e[16], m43 = e[17], m44 = e[18], m45 = e[19];
}

ColorMatrix& ColorMatrix::multiply(const Elements& a) {
    set(product(elements(), a));
    return *this;
}

void ColorMatrix::mul(const Elements& a) { multiply(a); }

std::vector<double>& ColorMatrix::toArray(std::vector<double>& out) const {
    // Only grows: a vector longer than 20 keeps its extra entries untouched.
    if (out.size() < 20) out.resize(20);
    Elements e = elements();
    for (int i = 0; i < 20; ++i) out[i] = e[i];
    return out;
}

void ColorMatrix::initHue() {
    // The cache is built once; later calls reuse it, including calls after identity().
    if (hueInitialized) return;
    hueInitialized = true;
    preHue = std::make_shared<ColorMatrix>();
    // preHue starts as the identity, so these calls build it from the rotations alone.
    preHue->rotateRed(45);
    preHue->rotateGreen(-39.182655);
    std::vector<double> lum = {LUMA_R2, LUMA_G2, LUMA_B2, 1.0};
    // The transformed weights give the shear factors: red and green are their r and g parts
    // divided by the b part.
    preHue->transformVector(lum);
    double red = lum[0] / lum[2];
    double green = lum[1] / lum[2];
    preHue->shearBlue(red, green);
    postHue = std::make_shared<ColorMatrix>();
    // postHue applies the same three steps in reverse order, with negated amounts.
    postHue->shearBlue(-red, -green);
    postHue->rotateGreen(39.182655);
    postHue->rotateRed(-45);
}

std::vector<double>& ColorMatrix::transformVector(std::vector<double>& values) const {
    // Missing entries read as 0 and the vector grows to 4; entries past the fourth are left as
    // they were. Unlike product, this adds the offsets m15..m45.
    double r = values.size() > 0 ? values[0] : 0;
    double g = values.size() > 1 ? values[1] : 0;
    double b = values.size() > 2 ? values[2] : 0;
    double a = values.size() > 3 ? values[3] : 0;
    if (values.size() < 4) values.resize(4);
    values[0] = m11 * r + m12 * g + m13 * b + m14 * a + m15;
    values[1] = m21 * r + m22 * g + m23 * b + m24 * a + m25;
    values[2] = m31 * r + m32 * g + m33 * b + m34 * a + m35;
    values[3] = m41 * r + m42 * g + m43 * b + m44 * a + m45;
    return values;
}

ARGB& ColorMatrix::applyMatrix(const ARGB& rgba, ARGB& out) const {
    auto channel = [](double v) {
        // Rounds halves upward and clamps to 0..255. For example, 127.5 gives 128, and 300 gives
        // 255. For -3.2, trunc of -2.7 is -2, which is then clamped to 0.
        double t = std::trunc(v + 0.5);
        return t < 0 ? 0.0 : (t > 255 ? 255.0 : t);
    };
    double r = rgba.r, g = rgba.g, b = rgba.b, a = rgba.a;
    double nr = channel(m11 * r + m12 * g + m13 * b + m14 * a + m15);
    double ng = channel(m21 * r + m22 * g + m23 * b + m24 * a + m25);
    double nb = channel(m31 * r + m32 * g + m33 * b + m34 * a + m35);
    double na = channel(m41 * r + m42 * g + m43 * b + m44 * a + m45);
    // out receives whole numbers in 0..255, not the fractions set32 stores, and rgba's fields are
    // used in whatever units they hold.
    out.a = na;
    out.r = nr;
    out.g = ng;
    out.b = nb;
    return out;
}

ColorMatrix& ColorMatrix::applyColorDeficiency(ColorDeficiencyTypes kind) {
    // Rows R, G, B (weights of r, g, b) per kind, in the enumeration's order.
    static constexpr double rows[8][3][3] = {
        {{0.567, 0.433, 0}, {0.558, 0.442, 0}, {0, 0.242, 0.758}},          // Protanopia
        {{0.817, 0.183, 0}, {0.333, 0.667, 0}, {0, 0.125, 0.875}},          // Protanomaly
        {{0.625, 0.375, 0}, {0.7, 0.3, 0}, {0, 0.3, 0.7}},                  // Deuteranopia
        {{0.8, 0.2, 0}, {0.258, 0.742, 0}, {0, 0.142, 0.858}},              // Deuteranomaly
        {{0.95, 0.05, 0}, {0, 0.433, 0.567}, {0, 0.475, 0.525}},            // Tritanopia
        {{0.967, 0.033, 0}, {0, 0.733, 0.267}, {0, 0.183, 0.817}},          // Tritanomaly
        {{0.299, 0.587, 0.114}, {0.299, 0.587, 0.114}, {0.299, 0.587, 0.114}},  // Achromatopsia
        {{0.618, 0.320, 0.062}, {0.163, 0.775, 0.062}, {0.163, 0.320, 0.516}},  // Achromatomaly
    };
    const auto& k = rows[static_cast<int>(kind)];
    // Only the r, g, b weights of rows R, G, B change; the offsets and the alpha row stay as in
    // the identity.
    return multiply(withRGBRows({k[0][0], k[0][1], k[0][2], 0, 0}, {k[1][0], k[1][1], k[1][2], 0, 0},
                                {k[2][0], k[2][1], k[2][2], 0, 0}));
}

ColorMatrix& ColorMatrix::shearBlue(double red, double green) {
    // Blue becomes b + red*r + green*g; the other rows stay identity.
    return multiply(withRGBRows({1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {red, green, 1, 0, 0}));
}
ColorMatrix& ColorMatrix::shearGreen(double red, double blue) {
    return multiply(withRGBRows({1, 0, 0, 0, 0}, {red, 1, blue, 0, 0}, {0, 0, 1, 0, 0}));
}
ColorMatrix& ColorMatrix::shearRed(double green, double blue) {
    return multiply(withRGBRows({1, green, blue, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}));
}

ColorMatrix& ColorMatrix::rotateBlue(double degrees) {
    double t = degrees * DEG2RAD, c = std::cos(t), s = std::sin(t);
    // Rotates within the r-g plane and leaves blue alone. At 90 degrees, c is 0 and s is 1, so the
    // new r is -g and the new g is r.
    return multiply(withRGBRows({c, -s, 0, 0, 0}, {s, c, 0, 0, 0}, {0, 0, 1, 0, 0}));
}
ColorMatrix& ColorMatrix::rotateGreen(double degrees) {
    double t = degrees * DEG2RAD, c = std::cos(t), s = std::sin(t);
    return multiply(withRGBRows({c, 0, s, 0, 0}, {0, 1, 0, 0, 0}, {-s, 0, c, 0, 0}));
}
ColorMatrix& ColorMatrix::rotateRed(double degrees) {
    double t = degrees * DEG2RAD, c = std::cos(t), s = std::sin(t);
    return multiply(withRGBRows({1, 0, 0, 0, 0}, {0, c, -s, 0, 0}, {0, s, c, 0, 0}));
}

// Alpha becomes alpha * a with no offset; the colour rows are untouched.
ColorMatrix& ColorMatrix::setAlpha(double alpha) { return multiply(withAlphaRow({0, 0, 0, alpha, 0})); }

ColorMatrix& ColorMatrix::rgb2Alpha(double r, double g, double b) {
    // The colour rows become a constant 255 with no weights, so the colour turns white. Alpha
    // becomes r*red + g*green + b*blue.
    Elements e = withRGBRows({0, 0, 0, 0, 255}, {0, 0, 0, 0, 255}, {0, 0, 0, 0, 255});
    e[15] = r, e[16] = g, e[17] = b, e[18] = 0, e[19] = 0;
    return multiply(e);
}

// Alpha becomes 255 - a.
ColorMatrix& ColorMatrix::invertAlpha() { return multiply(withAlphaRow({0, 0, 0, -1, 255})); }
ColorMatrix& ColorMatrix::averageRGB2Alpha() { return rgb2Alpha(INV3, INV3, INV3); }

ColorMatrix& ColorMatrix::thresholdAlpha(double thresholdValue, double factor) {
    // Alpha becomes factor * (a - threshold). With threshold 128 and the default factor 256, a =
    // 129 gives 256 and a = 127 gives -256, which applyMatrix clamps to 255 and 0.
    return multiply(withAlphaRow({0, 0, 0, factor, -factor * thresholdValue}));
}

ColorMatrix& ColorMatrix::clearChannels(bool red, bool green, bool blue, bool alpha) {
    // Zeroes rows directly rather than multiplying, so the chosen channels output 0 whatever came
    // before.
    if (red) m11 = m12 = m13 = m14 = m15 = 0;
    if (green) m21 = m22 = m23 = m24 = m25 = 0;
    if (blue) m31 = m32 = m33 = m34 = m35 = 0;
    if (alpha) m41 = m42 = m43 = m44 = m45 = 0;
    return *this;
}

ColorMatrix& ColorMatrix::setMultiplicators(double red, double green, double blue, double alpha) {
    Elements e = withRGBRows({red, 0, 0, 0, 0}, {0, green, 0, 0, 0}, {0, 0, blue, 0, 0});
    // Index 18 is the weight of a in the alpha row.
    e[18] = alpha;
    return multiply(e);
}

ColorMatrix& ColorMatrix::desaturate() {
    std::array<double, 5> row = {LUMA_R, LUMA_G, LUMA_B, 0, 0};
    return multiply(withRGBRows(row, row, row));
}

ColorMatrix& ColorMatrix::threshold(double thresholdValue, double factor) {
    // Each colour channel becomes factor * (luminance - threshold), the same step thresholdAlpha
    // applies to alpha.
    std::array<double, 5> row = {LUMA_R * factor, LUMA_G * factor, LUMA_B * factor, 0, -factor * thresholdValue};
    return multiply(withRGBRows(row, row, row));
}

ColorMatrix& ColorMatrix::average(double r, double g, double b) {
    std::array<double, 5> row = {r, g, b, 0, 0};
    return multiply(withRGBRows(row, row, row));
}

ColorMatrix& ColorMatrix::setChannels(int r, int g, int b, int a) {
    auto row = [](int mask) {
        std::array<double, 5> out{};
        // Each argument is a bitmask of sources (1 = r, 2 = g, 4 = b, 8 = a), and the chosen
        // sources share the weight equally. Mask 3 gives 0.5 r + 0.5 g, and mask 0 gives a row of
        // zeros.
        int n = (mask & 1 ? 1 : 0) + (mask & 2 ? 1 : 0) + (mask & 4 ? 1 : 0) + (mask & 8 ? 1 : 0);
        double f = n == 0 ? 0.0 : 1.0 / n;
        out[0] = mask & 1 ? f : 0;
        out[1] = mask & 2 ? f : 0;
        out[2] = mask & 4 ? f : 0;
        out[3] = mask & 8 ? f : 0;
        return out;
    };
    // The defaults 1, 2, 4, 8 reproduce the identity.
    Elements e = withRGBRows(row(r), row(g), row(b));
    auto ra = row(a);
    for (int c = 0; c < 5; ++c) e[15 + c] = ra[c];
    return multiply(e);
}

ColorMatrix& ColorMatrix::rotateHue(double degrees) {
    initHue();
    // Runs preHue first, then the blue rotation, then postHue. Reordering these changes the
    // result, since matrix products do not commute.
    multiply(preHue->elements());
    rotateBlue(degrees);
    return multiply(postHue->elements());
}

ColorMatrix& ColorMatrix::colorize(int32_t rgb, double amount) {
    double r = RGB::getRf(rgb), g = RGB::getGf(rgb), b = RGB::getBf(rgb);
    // amount 0 gives the identity. amount 1 replaces each channel with the target channel times
    // the input's luminance.
    double k = 1 - amount;
    return multiply(withRGBRows({k + amount * r * LUMA_R, amount * r * LUMA_G, amount * r * LUMA_B, 0, 0},
                                {amount * g * LUMA_R, k + amount * g * LUMA_G, amount * g * LUMA_B, 0, 0},
                                {amount * b * LUMA_R, amount * b * LUMA_G, k + amount * b * LUMA_B, 0, 0}));
}

ColorMatrix& ColorMatrix::adjustAlphaContrast(double amount) {
    // As with the colour contrast, alpha becomes a + amount * (a - 128).
    return multiply(withAlphaRow({0, 0, 0, 1 + amount, -128 * amount}));
}

ColorMatrix& ColorMatrix::luminance2Alpha() { return rgb2Alpha(LUMA_R, LUMA_G, LUMA_B); }

ColorMatrix& ColorMatrix::adjustHue(double degrees) {
    // At 0 degrees, c is 1 and s is 0, so each row reduces to its identity row. For example, LR +
    // (1 - LR) = 1 and LG - LG = 0.
    double t = degrees * DEG2RAD, c = std::cos(t), s = std::sin(t);
    const double LR = LUMA_R, LG = LUMA_G, LB = LUMA_B;
    return multiply(withRGBRows(
        {LR + c * (1 - LR) - s * LR, LG - c * LG - s * LG, LB - c * LB + s * (1 - LB), 0, 0},
        {LR - c * LR + 0.143 * s, LG + c * (1 - LG) + 0.14 * s, LB - c * LB - 0.283 * s, 0, 0},
        {LR - c * LR - s * (1 - LR), LG - c * LG + s * LG, LB + c * (1 - LB) + s * LB, 0, 0}));
}

ColorMatrix& ColorMatrix::adjustContrastRGB(double r, double g, double b) {
    // Each channel becomes c + r * (c - 128), so 128 stays fixed. With r = 0.5, 200 maps to 236
    // and 56 maps to 20.
    return multiply(withRGBRows({1 + r, 0, 0, 0, -128 * r}, {0, 1 + g, 0, 0, -128 * g}, {0, 0, 1 + b, 0, -128 * b}));
}
ColorMatrix& ColorMatrix::adjustContrast(double amount) { return adjustContrastRGB(amount, amount, amount); }

ColorMatrix& ColorMatrix::adjustBrightnessRGB(double r, double g, double b) {
    // Adds 255 * amount to each channel; for example, 0.1 adds 25.5.
    return multiply(withRGBRows({1, 0, 0, 0, 255 * r}, {0, 1, 0, 0, 255 * g}, {0, 0, 1, 0, 255 * b}));
}
ColorMatrix& ColorMatrix::adjustBrightness(double amount) { return adjustBrightnessRGB(amount, amount, amount); }

ColorMatrix& ColorMatrix::adjustSaturation(double s) {
    double k = 1 - s;
    // s = 1 gives the identity, and s = 0 puts the luminance weights in every row, as desaturate
    // does. s above 1 pushes channels away from luminance.
    return multiply(withRGBRows({LUMA_R * k + s, LUMA_G * k, LUMA_B * k, 0, 0},
                                {LUMA_R * k, LUMA_G * k + s, LUMA_B * k, 0, 0},
                                {LUMA_R * k, LUMA_G * k, LUMA_B * k + s, 0, 0}));
}

ColorMatrix& ColorMatrix::invert() {
    // Each colour channel becomes 255 - c; alpha is unchanged.
    return multiply(withRGBRows({-1, 0, 0, 0, 255}, {0, -1, 0, 0, 255}, {0, 0, -1, 0, 255}));
}

ColorMatrix& ColorMatrix::identity() {
    set(IDENTITY);
    return *this;
}

ColorMatrix& ColorMatrix::mulMatrixMatrix(const ColorMatrix& a, const ColorMatrix& b, ColorMatrix& out) {
    out.set(product(a.elements(), b.elements()));
    return out;
}

ColorMatrix& ColorMatrix::blendMatrixMatrix(const ColorMatrix& a, const ColorMatrix& b, ColorMatrix& out, double t) {
    Elements ea = a.elements(), eb = b.elements(), e{};
    // t = 0 copies a and t = 1 copies b; t is not clamped.
    for (int i = 0; i < 20; ++i) e[i] = (1 - t) * ea[i] + t * eb[i];
    out.set(e);
    return out;
}

}  // namespace tessark::utils
