/*
 * Tests of helpers that need no scene: colour filters built as script arrays of a tag name then
 * numbers, pseudo-Unicode text, a share address, base64 and image text, and bitmap sub-images,
 * resizing, colours, flips, fills and external paths. numbers() splits a filter array into its tag
 * and values, and expectMatrix compares them one by one within 1e-9, so computed weights and
 * fractions can match written ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/behavior/ScriptBitmaps.h"
#include "engine/behavior/ScriptFilters.h"
#include "engine/behavior/ScriptServices.h"
#include "engine/core/Engine.h"
#include "platform/BitmapData.h"
#include "runtime/Array.h"
#include "runtime/Trace.h"

using namespace tessark::behavior;
using runtime::Value;

namespace {

// Element 0 is the filter's tag, written to tag; the rest are read as numbers.
std::vector<double> numbers(const Value& filter, std::string& tag) {
    auto list = filter.asArray();
    std::vector<double> out;
    tag = list->get(0).text();
    for (int i = 1; i < list->length(); ++i) out.push_back(list->get(i).asNumber());
    return out;
}

// A 4 x 5 colour matrix, rows red, green, blue, alpha, each ending in an added offset; this one
// leaves colours as they are.
const std::vector<double> IDENTITY = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

void expectMatrix(const std::vector<double>& got, const std::vector<double>& want) {
    // The assertion stops a size mismatch before the loop indexes past the end.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << "element " << i;
}

}  // namespace

TEST(ColourFilters, MatricesFollowTheAmounts) {
    std::string tag;
    // Amounts 0, 100 and 0 are the neutral settings and give the identity.
    expectMatrix(numbers(filters::createBrightnessFilter(0), tag), IDENTITY);
    EXPECT_EQ(tag, "BrightnessFilter");
    expectMatrix(numbers(filters::createSaturationFilter(100), tag), IDENTITY);
    EXPECT_EQ(tag, "SaturationFilter");
    expectMatrix(numbers(filters::createHueFilter(0), tag), IDENTITY);
    EXPECT_EQ(tag, "HueFilter");

    auto bright = numbers(filters::createBrightnessFilter(50), tag);
    // Brightness 50 adds half of 255, 127.5, to each colour's offset.
    expectMatrix(bright, {1, 0, 0, 0, 127.5, 0, 1, 0, 0, 127.5, 0, 0, 1, 0, 127.5, 0, 0, 0, 1, 0});

    const double R = 0.212671, G = 0.71516, B = 0.072169;
    // At saturation 0 every colour row is the same weighted sum, and R + G + B = 1, so each pixel
    // turns grey at its own lightness.
    expectMatrix(numbers(filters::createSaturationFilter(0), tag),
                 {R, G, B, 0, 0, R, G, B, 0, 0, R, G, B, 0, 0, 0, 0, 0, 1, 0});

    expectMatrix(numbers(filters::createSepiaFilter(), tag),
                 {0.34, 0.33, 0.33, 0, 30, 0.33, 0.34, 0.33, 0, 20, 0.33, 0.33, 0.34, 0, 0, 0, 0, 0, 1, 0});
    EXPECT_EQ(tag, "SepiaFilter");
}

TEST(ColourFilters, TintAndTagOnlyKinds) {
    std::string tag;
    // A tint holds the colour's channels over 255 and then the amount, 1 by default: 0x80 gives
    // 128 / 255.
    expectMatrix(numbers(filters::createTintFilter(0xFF8000), tag), {1.0, 128 / 255.0, 0.0, 1.0});
    EXPECT_EQ(tag, "TintFilter");
    expectMatrix(numbers(filters::createTintFilter(0x0000FF, 0.25), tag), {0, 0, 1, 0.25});
    // Negative and grayscale filters carry only their tag.
    EXPECT_EQ(filters::createNegativeFilter().asArray()->length(), 1);
    EXPECT_EQ(filters::createNegativeFilter().asArray()->get(0).text(), "NegativeFilter");
    EXPECT_EQ(filters::createGrayscaleFilter().asArray()->get(0).text(), "GrayscaleFilter");
}

// ASCII passes through; each multi-byte sequence becomes "~x" and its code point in hex, padded to
// at least four digits, five for a code point above FFFF.
TEST(PseudoUnicode, EncodesEachUtf8SequenceAsHex) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"abc", "abc"},
        {"\xC3\xA9", "~x00E9"},
        {"caf\xC3\xA9!", "caf~x00E9!"},
        {"\xE2\x82\xAC", "~x20AC"},
        {"\xF0\x9F\x98\x80", "~x1F600"},
        {"\xC3\xA9\xE2\x82\xAC", "~x00E9~x20AC"},
        {"\xC3", "~x0003"},  // cut off: the lead byte's own bits
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(services::convertToPseudoUnicode(c.in), c.out) << c.in;
}

// Message and address are joined by a space and percent-encoded into the status query: space %20,
// colon %3A, slash %2F, question mark %3F, equals %3D.
TEST(Services, TweetAddressEncodesMessageAndAddress) {
    EXPECT_EQ(services::tweetAddress("hi there", "http://x.io/a?b=1"),
              std::string(services::TWEET_BASE) + "/home?status=hi%20there%20http%3A%2F%2Fx.io%2Fa%3Fb%3D1");
}

// Three bytes make four characters, two bytes get one "=", one byte gets two; the loop round-trips
// every prefix length, 0 to 8, covering each padding case and bytes above 127.
TEST(BitmapText, Base64RoundTripsAndPads) {
    std::vector<std::uint8_t> bytes = {0, 1, 2, 250, 251, 252, 253, 7};
    EXPECT_EQ(bitmaps::toBase64({'M', 'a', 'n'}), "TWFu");
    EXPECT_EQ(bitmaps::toBase64({'M', 'a'}), "TWE=");
    EXPECT_EQ(bitmaps::toBase64({'M'}), "TQ==");
    for (std::size_t n = 0; n <= bytes.size(); ++n) {
        std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + long(n));
        EXPECT_EQ(bitmaps::fromBase64(bitmaps::toBase64(part)), part) << n;
    }
}

// The text is "width;height;" then base64 of four bytes a pixel: 2 pixels are 8 bytes, 12
// characters ending in one "=".
TEST(BitmapText, ImageTextRoundTripsASmallBitmap) {
    platform::BitmapData img(2, 1, true, 0);
    img.setPixel32(0, 0, 0xFF102030);
    img.setPixel32(1, 0, 0x80FFEEDD);
    auto text = bitmaps::imageToText(img);
    ASSERT_EQ(text.size(), 4u + 12u);
    EXPECT_EQ(text.substr(0, 4), "2;1;");
    EXPECT_EQ(text.back(), '=');
    auto back = bitmaps::imageFromText(text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 2);
    EXPECT_EQ(back->height(), 1);
    EXPECT_EQ(back->getPixel32(0, 0), 0xFF102030u);
    EXPECT_EQ(back->getPixel32(1, 0), 0x80FFEEDDu);
}

TEST(BitmapText, TextsThatDoNotFitTheirSizeAreRefused) {
    runtime::TraceCapture traces;
    // Each is refused: no data, a width that is not a number, a negative or zero size, a size too
    // large, and data too short for the size, as "AAAA" holds 3 bytes where 2 x 1 needs 8.
    for (const char* bad : {"", "2;1", "x;1;AAAA", "2;-1;AAAA", "0;0;", "100000;100000;AAAA", "2;1;AAAA",
                            "2;2;AAAAAAAAAAAA"}) {
        EXPECT_EQ(bitmaps::imageFromText(bad), nullptr) << bad;
    }
    EXPECT_TRUE(traces.contains("Cannot read image text"));
}

TEST(Bitmaps, SubImageAndResizeSizes) {
    auto img = std::make_shared<platform::BitmapData>(33, 10, true, 0xFF00FF00);
    img->setPixel32(5, 6, 0xFFFF0000);
    auto sub = bitmaps::getSubImage(img, 4, 5, 8, 3);
    EXPECT_EQ(sub->width(), 8);
    EXPECT_EQ(sub->height(), 3);
    // The sub-image's (1, 1) is the source's (4 + 1, 5 + 1) = (5, 6), the red pixel.
    EXPECT_EQ(sub->getPixel32(1, 1), 0xFFFF0000u);
    struct Case {
        int x, y, w, h;
    } oneByOne[] = {{0, 0, 0, 5}, {-1, 0, 5, 5}, {0, -1, 5, 5}, {33, 0, 5, 5}, {0, 10, 5, 5}, {0, 0, 5, 0}};
    // A zero size, a negative origin or an origin on or past the edge gives a 1 x 1 bitmap, as
    // does a null source.
    for (auto c : oneByOne) {
        auto s = bitmaps::getSubImage(img, c.x, c.y, c.w, c.h);
        EXPECT_EQ(s->width() * 100 + s->height(), 101) << c.x << "," << c.y << "," << c.w << "," << c.h;
    }
    EXPECT_EQ(bitmaps::getSubImage(nullptr, 0, 0, 2, 2)->width(), 1);
    // Past the source's edge the new bitmap keeps its default fill.
    auto edge = bitmaps::getSubImage(img, 30, 0, 6, 2);
    EXPECT_EQ(edge->width(), 6);

    // One factor scales the width only: 33 × 0.5 = 16.5 gives 16, the height stays 10.
    auto half = bitmaps::resizeImage(*img, 0.5);
    EXPECT_EQ(half->width(), 16);
    EXPECT_EQ(half->height(), 10);
    auto big = bitmaps::resizeImage(*img, 2, 3, false);
    EXPECT_EQ(big->width(), 66);
    EXPECT_EQ(big->height(), 30);
    // The red (5, 6) becomes the block 10 to 11 by 18 to 20, which holds (11, 19).
    EXPECT_EQ(big->getPixel32(11, 19), 0xFFFF0000u);
}

TEST(Bitmaps, PixelFillSwapAndFlip) {
    auto img = std::make_shared<platform::BitmapData>(3, 2, true, 0);
    img->setPixel32(0, 0, 0xFFFF0000);
    img->setPixel32(1, 0, 0x80FF0000);
    img->setPixel32(2, 0, 0xFF0000FF);
    // Only the opaque red pixel changes; the colours are given without alpha.
    bitmaps::imageSwapColor(img, 0xFF0000, 0x00FF00);
    EXPECT_EQ(img->getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_EQ(img->getPixel32(1, 0), 0x80FF0000u);  // half-transparent red stays
    EXPECT_EQ(img->getPixel32(2, 0), 0xFF0000FFu);

    bitmaps::flipImageHorizontal(*img);
    EXPECT_EQ(img->getPixel32(2, 0), 0xFF00FF00u);
    EXPECT_EQ(img->getPixel32(0, 0), 0xFF0000FFu);
    bitmaps::flipImageVertical(*img);
    EXPECT_EQ(img->getPixel32(2, 1), 0xFF00FF00u);
    EXPECT_EQ(img->getPixel32(2, 0), 0u);

    // A fill colour without alpha is written opaque; clearImagePartially(1, 0, 1, 2) clears column
    // 1 only.
    bitmaps::fillImage(img, 0x123456);
    EXPECT_EQ(img->getPixel32(1, 1), 0xFF123456u);
    EXPECT_EQ(bitmaps::imageGetPixel(img, 1, 1), 0x123456u);
    bitmaps::clearImagePartially(img, 1, 0, 1, 2);
    EXPECT_EQ(img->getPixel32(1, 1), 0u);
    EXPECT_EQ(img->getPixel32(0, 1), 0xFF123456u);
    bitmaps::imageSetPixel(img, 2, 1, 0xABCDEF);
    EXPECT_EQ(img->getPixel(2, 1), 0xABCDEFu);
    bitmaps::clearImage(img);
    EXPECT_EQ(img->getPixel32(0, 1), 0u);
    // Null bitmaps are ignored.
    bitmaps::fillImage(nullptr, 1);
    EXPECT_EQ(bitmaps::imageGetPixel(nullptr, 0, 0), 0u);
}

TEST(Bitmaps, ExternalImagesStayInTheDataFolder) {
    // Names are put under assets/data/, and two dots inside a name are allowed; parent steps,
    // absolute or drive paths, backslashes and the empty name all give an empty path.
    EXPECT_EQ(bitmaps::externalImagePath("pics/a.png"), "assets/data/pics/a.png");
    EXPECT_EQ(bitmaps::externalImagePath("a..b.png"), "assets/data/a..b.png");
    for (const char* bad : {"../x.png", "pics/../../x.png", "/etc/passwd", "..", "c:\\x.png", "a\\..\\b", ""})
        EXPECT_EQ(bitmaps::externalImagePath(bad), "") << bad;
}
