/*
 * Covers the RGB and ARGB colour helpers and the 4 x 5 ColorMatrix. Channels are doubles in 0..1
 * that are scaled by 255 and rounded when packed. get24 and the instance packers do not clamp; the
 * static setRGBf-style packers do. Some setters mask to eight bits and others carry into
 * neighbouring channels. The matrix tests check how adjustments multiply into the current matrix,
 * how applyMatrix rounds and clamps, and how the hue halves are cached.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/utils/ARGB.h"
#include "engine/utils/ColorMatrix.h"
#include "engine/utils/RGB.h"

using tessark::utils::ARGB;
using tessark::utils::ColorDeficiencyTypes;
using tessark::utils::ColorMatrix;
using tessark::utils::RGB;

TEST(ColourValues, ChannelRoundingAndPacking) {
    struct Case {
        double r, g, b;
        int32_t packed;
    };
    // 127.5 rounds up; -0.51 rounds away from zero to -1 and spills into every high bit;
    // 1.2 gives 306, which spills into bit 24.
    const Case cases[] = {
        {1.0, 0.5, 0.0, 0xff8000},
        {-0.002, 0.0, 0.0, static_cast<int32_t>(0xffff0000u)},
        {1.2, 0.0, 0.0, 306 << 16},
        {0.0, 0.0, 0.0019, 0},  // 0.48 rounds to 0
        {0.0, 0.0, 0.002, 1},   // 0.51 rounds to 1
    };
    for (const auto& c : cases) {
        RGB rgb(c.r, c.g, c.b);
        EXPECT_EQ(rgb.get24(), c.packed) << c.r << "," << c.g << "," << c.b;
    }
    EXPECT_EQ(RGB(-0.002).getR8(), -1);

    // The constructor takes alpha first, then red, green and blue.
    ARGB argb(1.0, 1.0, 0.5, 0.0);
    EXPECT_EQ(argb.get32(), static_cast<int32_t>(0xffff8000u));
    EXPECT_EQ(argb.get24(), 0xff8000);
}

TEST(ColourValues, ClampingStaticPackers) {
    // Each value is clamped to 0..1 before scaling: 1.5 gives 0xff, -1.0 gives 0, and 0.5 gives
    // 127.5, which rounds to 0x80.
    EXPECT_EQ(RGB::setRGBf(1.5, -1.0, 0.5), 0xff0080);
    EXPECT_EQ(ARGB::setARGBf(2.0, 0, 0, 0), static_cast<int32_t>(0xff000000u));
    // Integer channels are clamped to 255, so 0x1ff and 0x100 both become 0xff.
    EXPECT_EQ(RGB::setRGBi(0x1ff, 0x100, 0x12), 0xff0012);
    EXPECT_EQ(ARGB::setAf(0x123456, 0.5), static_cast<int32_t>(0x80123456u));
    EXPECT_EQ(RGB::setRf(0x00ff00, -3.0), 0x00ff00);
    EXPECT_EQ(RGB::setBf(0, 1.0), 0xff);
}

TEST(ColourValues, AlphaUsesLogicalShift) {
    // The alpha byte is read with a logical shift, so 0x80000000 gives 128, not a negative value.
    EXPECT_EQ(ARGB::getA(static_cast<int32_t>(0x80000000u)), 128);
    EXPECT_DOUBLE_EQ(ARGB::getAf(-1), 1.0);
    auto c = ARGB::toARGB(-1);
    EXPECT_DOUBLE_EQ(c->a, 1.0);
    EXPECT_DOUBLE_EQ(c->r, 1.0);
    EXPECT_DOUBLE_EQ(c->g, 1.0);
    EXPECT_DOUBLE_EQ(c->b, 1.0);
    EXPECT_EQ(ARGB::WHITE, -1);
    EXPECT_EQ(ARGB::setA(0x00112233, 0xff), static_cast<int32_t>(0xff112233u));
    EXPECT_EQ(ARGB::getRGB(static_cast<int32_t>(0xff112233u)), 0x112233);
}

TEST(ColourValues, UnmaskedWritersCarryIntoNeighbours) {
    // ARGB.setG does not mask: the ninth bit lands in red.
    EXPECT_EQ(ARGB::setG(0x220000, 0x1ff), 0x23ff00);
    // RGB.setG masks to eight bits, so 0x1ff writes only 0xff and red keeps 0x22.
    EXPECT_EQ(RGB::setG(0x220000, 0x1ff), 0x22ff00);
    EXPECT_EQ(ARGB::setB(0x000000, 0x100), 0x000100);
    EXPECT_EQ(RGB::setB(0x000000, 0x100), 0x000000);
    EXPECT_EQ(ARGB::setRGB(static_cast<int32_t>(0xff000000u), 0x1ff, 0, 0), static_cast<int32_t>(0xff000000u | (0x1ffu << 16)));
    EXPECT_EQ(RGB::setR(0x123456, 0x1ab), 0xab3456);
}

TEST(ColourValues, SetLerpAndCopy) {
    RGB c;
    // 300 wraps to 44 in the eight-bit channel before scaling by 1/255.
    c.set24(300, 0, 255);
    EXPECT_DOUBLE_EQ(c.r, 44 * 0.00392156862745098);
    EXPECT_DOUBLE_EQ(c.b, 255 * 0.00392156862745098);

    RGB from(0.25, 0, 0), to(0.75, 0, 0), out;
    // A factor of 2 extrapolates: 0.25 + 2 * (0.75 - 0.25) = 1.25, and the source is left alone.
    from.lerp(to, out, 2.0);
    EXPECT_DOUBLE_EQ(out.r, 1.25);
    EXPECT_DOUBLE_EQ(from.r, 0.25);

    ARGB a(0.0, 0.25, 0, 0), b(1.0, 0.75, 0, 0), o;
    // ARGB.lerp takes the factor before the output, the reverse of RGB.lerp.
    a.lerp(b, 0.5, o);
    EXPECT_DOUBLE_EQ(o.a, 0.5);
    EXPECT_DOUBLE_EQ(o.r, 0.5);
    ARGB copied;
    EXPECT_EQ(&b.copy(copied), &copied);
    EXPECT_DOUBLE_EQ(copied.a, 1.0);
    ARGB s;
    // Only the low byte of alpha is kept, so 0x180 reads back as 0x80.
    s.set32(0x180, 1, 2, 3);
    EXPECT_EQ(s.getA8(), 0x80);
}

namespace {
void expectElements(const ColorMatrix& m, const ColorMatrix::Elements& want, double tol = 1e-12) {
    auto got = m.elements();
    for (int i = 0; i < 20; ++i) EXPECT_NEAR(got[i], want[i], tol) << "element " << i;
}
// The identity in row-major order: four rows of five, where the fifth column holds each channel's
// offset.
constexpr ColorMatrix::Elements ID = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
}  // namespace

TEST(ColourMatrix, NewMatrixIsIdentityAndToArrayGrowsOnly) {
    ColorMatrix m;
    std::vector<double> out(22, 7.0);
    // toArray writes the first 20 entries and leaves any later ones as they were; an empty vector
    // grows to 20.
    m.toArray(out);
    ASSERT_EQ(out.size(), 22u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(out[i], ID[i]);
    EXPECT_EQ(out[21], 7.0);
    std::vector<double> empty;
    EXPECT_EQ(m.toArray(empty).size(), 20u);
}

TEST(ColourMatrix, ProductReplacesOffsets) {
    ColorMatrix m;
    m.adjustBrightness(0.1);
    auto e = m.elements();
    // Brightness 0.1 adds 0.1 * 255 = 25.5 to red, green and blue, and nothing to alpha.
    EXPECT_DOUBLE_EQ(e[4], 25.5);
    EXPECT_DOUBLE_EQ(e[9], 25.5);
    EXPECT_DOUBLE_EQ(e[14], 25.5);
    EXPECT_DOUBLE_EQ(e[19], 0);

    ColorMatrix sat;
    // Following brightness with saturation zeroes the offsets instead of carrying them; following
    // it with contrast 0.5 sets them to -64.
    sat.adjustBrightness(0.1).adjustSaturation(0.5);
    for (int i : {4, 9, 14, 19}) EXPECT_DOUBLE_EQ(sat.elements()[i], 0);

    ColorMatrix con;
    con.adjustBrightness(0.1).adjustContrast(0.5);
    for (int i : {4, 9, 14}) EXPECT_DOUBLE_EQ(con.elements()[i], -64);

    ColorMatrix blink;
    blink.adjustBrightness(0.99);
    EXPECT_DOUBLE_EQ(blink.elements()[4], 252.45);
}

TEST(ColourMatrix, HueAndSaturationOneKeepFourByFour) {
    ColorMatrix a, b;
    a.adjustHue(40);
    b.adjustHue(40).adjustSaturation(1);
    // Saturation 1 leaves a hue matrix unchanged to within 1e-12.
    expectElements(b, a.elements(), 1e-12);
    ColorMatrix h0;
    h0.adjustHue(0);
    expectElements(h0, ID, 1e-12);
}

TEST(ColourMatrix, ApplyMatrixRoundsTruncatesAndClamps) {
    ColorMatrix m;
    ARGB in(255, 127.4, 127.5, 300), out;
    // The identity rounds 127.4 to 127 and 127.5 to 128, and clamps 300 to 255; below, negatives
    // are clamped to 0.
    m.applyMatrix(in, out);
    EXPECT_EQ(out.a, 255);
    EXPECT_EQ(out.r, 127);
    EXPECT_EQ(out.g, 128);
    EXPECT_EQ(out.b, 255);
    ARGB neg(-0.6, -2, 0, 0);
    m.applyMatrix(neg, out);
    EXPECT_EQ(out.a, 0);
    EXPECT_EQ(out.r, 0);
    EXPECT_EQ(neg.r, -2);  // input untouched
}

TEST(ColourMatrix, TransformVectorPadsMissingEntries) {
    ColorMatrix m;
    m.adjustBrightness(0.1);
    std::vector<double> v = {10, 20};
    m.transformVector(v);
    ASSERT_EQ(v.size(), 4u);
    // The two entries are padded with zeros to four, then the offsets are added: 10 + 25.5, 20 +
    // 25.5, 0 + 25.5, and 0 for alpha.
    EXPECT_DOUBLE_EQ(v[0], 35.5);
    EXPECT_DOUBLE_EQ(v[1], 45.5);
    EXPECT_DOUBLE_EQ(v[2], 25.5);
    EXPECT_DOUBLE_EQ(v[3], 0);
}

TEST(ColourMatrix, SetChannelsAndClearChannels) {
    struct Case {
        int mask;
        std::array<double, 5> row;
    };
    const Case cases[] = {
        {3, {0.5, 0.5, 0, 0, 0}}, {0, {0, 0, 0, 0, 0}}, {16, {0, 0, 0, 0, 0}}, {15, {0.25, 0.25, 0.25, 0.25, 0}},
        {17, {1, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        ColorMatrix m;
        // Only the first row changes, and the masked columns share a weight of 1: mask 3 sets two
        // columns to 0.5 and mask 15 sets four columns to 0.25.
        m.setChannels(c.mask, 2, 4, 8);
        auto e = m.elements();
        for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(e[i], c.row[i]) << "mask " << c.mask << " col " << i;
        for (int i = 5; i < 20; ++i) EXPECT_DOUBLE_EQ(e[i], ID[i]);
    }
    ColorMatrix m;
    // clearChannels(false, true) zeroes the whole green row, offset included, while red keeps its
    // brightness offset of 0.2 * 255 = 51.
    m.adjustBrightness(0.2).clearChannels(false, true);
    auto e = m.elements();
    for (int i = 5; i < 10; ++i) EXPECT_EQ(e[i], 0);
    EXPECT_DOUBLE_EQ(e[4], 51);
    EXPECT_DOUBLE_EQ(e[0], 1);
}

TEST(ColourMatrix, RotateHueReusesHalvesAndZeroIsIdentity) {
    ColorMatrix m;
    m.rotateHue(0);
    expectElements(m, ID, 1e-9);
    auto pre = m.preHue;
    // Later rotations reuse the preHue matrix built on the first call.
    m.rotateHue(30);
    EXPECT_EQ(m.preHue, pre);
    // postHue undoes preHue.
    ColorMatrix both;
    ColorMatrix::mulMatrixMatrix(*m.preHue, *m.postHue, both);
    expectElements(both, ID, 1e-9);
    // identity keeps the hue halves.
    m.identity();
    EXPECT_TRUE(m.hueInitialized);
    EXPECT_EQ(m.preHue, pre);
}

TEST(ColourMatrix, StaticProductAndBlend) {
    ColorMatrix a, b, out;
    a.adjustBrightness(0.1);
    b.adjustContrast(0.5);
    ColorMatrix expected = a;
    expected.mul(b.elements());
    // The output may alias one of the inputs and still gives the same product as mul.
    ColorMatrix::mulMatrixMatrix(a, b, a);  // in place
    expectElements(a, expected.elements());

    ColorMatrix x, y;
    x.invert();
    y.desaturate();
    // A blend weight of 0 gives the first matrix and a weight of 1 gives the second.
    ColorMatrix::blendMatrixMatrix(x, y, out, 0);
    expectElements(out, x.elements());
    ColorMatrix::blendMatrixMatrix(x, y, out, 1);
    expectElements(out, y.elements());
}

TEST(ColourMatrix, DeficiencyAndNamedRows) {
    ColorMatrix m;
    m.applyColorDeficiency(ColorDeficiencyTypes::Achromatopsia);
    auto e = m.elements();
    for (int r = 0; r < 3; ++r) {
        // Achromatopsia puts the same luminance weights in each colour row, with no offset.
        EXPECT_DOUBLE_EQ(e[r * 5 + 0], 0.299);
        EXPECT_DOUBLE_EQ(e[r * 5 + 1], 0.587);
        EXPECT_DOUBLE_EQ(e[r * 5 + 2], 0.114);
        EXPECT_DOUBLE_EQ(e[r * 5 + 4], 0);
    }
    EXPECT_EQ(tessark::utils::toString(ColorDeficiencyTypes::Tritanomaly), "ColorDeficiencyTypes.Tritanomaly");

    ColorMatrix inv;
    inv.invert();
    ARGB px(255, 10, 20, 30), out;
    inv.applyMatrix(px, out);
    // Invert maps each colour channel c to 255 - c, so 10 becomes 245 and 30 becomes 225, and
    // alpha is kept.
    EXPECT_EQ(out.r, 245);
    EXPECT_EQ(out.b, 225);
    EXPECT_EQ(out.a, 255);

    ColorMatrix avg;
    avg.average();
    EXPECT_DOUBLE_EQ(avg.elements()[0], 0.33333333);
    ColorMatrix th;
    th.threshold(128);
    EXPECT_DOUBLE_EQ(th.elements()[4], -256 * 128);
}
