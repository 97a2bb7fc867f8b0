/*
 * Checks Font resources from the loaded test data: the scale of the default font, what unloading
 * and reloading graphics do to a font's glyphs, height, scale and letter spacing, how letter
 * spacing is stored, and a font that has no files.
 */
#include <gtest/gtest.h>

#include "engine/data/DataTestSupport.h"
#include "engine/models/Font.h"

using namespace tessark;
using namespace tessark::models;

namespace {

class FontResource : public datatest::DataTest {
protected:
    Font& font(int id) { return *std::static_pointer_cast<Font>(Data::get()->resources.at(id)); }
};

}  // namespace

TEST_F(FontResource, DroppedFontsDrawWithTheDefaultGlyphs) {
    load();
    Engine::SCALE = 2;
    Font defaultFont(-1, 0, "", true);
    Font& big = font(30);
    // With SCALE 2, a font made with the last flag true takes scale 2 and becomes
    // Font::defaultFont, while font 30 keeps scale 1.
    EXPECT_EQ(defaultFont.fontScale, 2.0);
    EXPECT_EQ(Font::defaultFont, defaultFont.font);
    EXPECT_EQ(big.fontScale, 1.0);
    EXPECT_EQ(big.getHeight(), 6);
    EXPECT_EQ(defaultFont.getHeight(), 5);

    big.setLetterSpacing(3);
    big.unloadGraphics();
    // Unloading switches font 30 to the default glyphs and height, resets its scale to 1 and its
    // letter spacing to 0, and drops its png asset while keeping the fnt.
    EXPECT_EQ(big.font, Font::defaultFont);
    EXPECT_EQ(big.getHeight(), 5);
    EXPECT_EQ(big.fontScale, 1.0);
    EXPECT_EQ(big.letterSpacing, 0);
    EXPECT_FALSE(Data::get()->resourceAssets.count("30.png"));
    EXPECT_TRUE(Data::get()->resourceAssets.count("30.fnt"));

    const std::string page = "assets/graphics/1x/font-30.png";
    const int before = assets->count(page);
    big.loadGraphics();
    // Loading again reads the 1x page once more and brings back the font's own glyphs and height.
    EXPECT_EQ(assets->count(page), before + 1);
    EXPECT_NE(big.font, Font::defaultFont);
    EXPECT_EQ(big.getHeight(), 6);
}

TEST_F(FontResource, WithoutADefaultFontADroppedFontHasNoGlyphs) {
    load();
    Font& big = font(30);
    big.unloadGraphics();
    // When no default font has been made, unloading leaves no glyphs and a height of 0.
    EXPECT_EQ(big.font, nullptr);
    EXPECT_EQ(big.getHeight(), 0);
}

TEST_F(FontResource, LetterSpacingKeepsTheIntegerPart) {
    load();
    Font& big = font(30);
    for (auto [given, kept] : std::vector<std::pair<double, int>>{{2.9, 2}, {-1.5, -1}, {0.2, 0}}) {
        big.setLetterSpacing(given);
        // The integer part is kept, rounding toward zero, so -1.5 gives -1.
        EXPECT_EQ(big.letterSpacing, kept) << given;
    }
}

TEST_F(FontResource, AMissingDescriptionGivesAFontWithoutGlyphs) {
    load();
    Font& missing = font(32);  // no files at all
    ASSERT_NE(missing.font, nullptr);
    EXPECT_EQ(missing.fontScale, 1.0);
}
