/*
 * Tests fonts::Label layout, sizing, alignment, redraw rules and tinting, using the block font
 * from `makeBlockFont`. The helpers read results back from what the last layout left behind: the
 * background rectangle from the label's graphics commands, and glyph positions from `_drawData`,
 * nine numbers per glyph. CountingLabel counts calls to updateBitmapData, so a test can tell which
 * setters cause a redraw. BitmapFont statics are reset around each test because the built-in
 * "default" font is cached there.
 */
#include <gtest/gtest.h>

#include "FontFixtures.h"
#include "engine/graphics/fonts/BitmapFont.h"
#include "engine/graphics/fonts/Label.h"

using graphics_test::commandsOf;
using graphics_test::makeBlockFont;
using tessark::graphics::fonts::BitmapFont;
using tessark::graphics::fonts::Label;
using tessark::graphics::fonts::TextAlign;

namespace {
// Counts redraws.
class CountingLabel : public Label {
public:
    using Label::Label;
    int redraws = 0;
    // Counts and then delegates, so the layout and drawing still happen.
    void updateBitmapData() override {
        ++redraws;
        Label::updateBitmapData();
    }
};

// The background rectangle drawn by the last layout (background on).
platform::Rectangle background(const Label& label) {
    // Takes the last DrawRect and returns an empty rectangle when there is none.
    auto rects = commandsOf(label.graphics, platform::GraphicsOp::DrawRect);
    if (rects.empty()) return {};
    const auto* r = rects.back();
    return {r->a, r->b, r->c, r->d};
}

// x, y of the glyph records of the last layout (9 numbers each).
std::vector<std::pair<double, double>> glyphPositions(const Label& label) {
    std::vector<std::pair<double, double>> out;
    // Steps in whole records of nine and ignores any shorter tail.
    for (size_t i = 0; i + 9 <= label._drawData.size(); i += 9) {
        out.emplace_back(label._drawData[i], label._drawData[i + 1]);
    }
    return out;
}

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override { BitmapFont::resetStatics(); }
    void TearDown() override { BitmapFont::resetStatics(); }
    std::shared_ptr<BitmapFont> font = makeBlockFont();
};
}  // namespace

// Labels made without a font share one built-in "default" font, fetched the first time and reused
// afterwards.
TEST_F(LabelTest, NewLabelWithoutFontUsesBuiltInFontOnce) {
    Label first;
    auto builtIn = BitmapFont::fetch("default");
    ASSERT_NE(builtIn, nullptr);
    EXPECT_EQ(first.get_font(), builtIn);
    Label second;
    EXPECT_EQ(BitmapFont::fetch("default"), builtIn);
    EXPECT_EQ(second.get_font(), builtIn);
    EXPECT_FALSE(first._pendingTextChange);
}

// In the C++ source, "AB\\nCD" is a backslash followed by n, two characters. Only a multi-line
// label breaks rows there; a single-line label keeps just its first row.
TEST_F(LabelTest, RowsFromLinesAndWrapping) {
    struct Case {
        const char* name;
        const char* text;
        bool multiLine;
        bool fixedWidth;
        bool wordWrap;
        int fieldWidth;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"two-character newline, multi-line", "AB\\nCD", true, false, true, 1, {"AB", "CD"}},
        {"two-character newline, single line", "AB\\nCD", false, false, true, 1, {"AB"}},
        {"wrap between words", "AB CD EF", true, true, true, 25, {"AB CD", "EF"}},
        {"word too wide is dropped", "AB WIDEWORDXX CD", true, true, true, 40, {"AB", "CD"}},
        {"single line keeps the first row", "AAAA BBBB CCCC", false, true, true, 25, {"AAAA"}},
        {"no wrap cuts inside the word", "ABCDEFGH IJ", true, true, false, 20, {"ABCDE"}},
        {"no wrap cuts at the last character that fits", "AB CD EFGHIJ", true, true, false, 30, {"AB CD EF"}},
        {"empty text is one empty row", "", true, true, true, 10, {""}},
    };
    for (const auto& c : cases) {
        Label label(font);
        label.set_multiLine(c.multiLine);
        label.set_fixedWidth(c.fixedWidth);
        label.set_wordWrap(c.wordWrap);
        label.setWidth(c.fieldWidth);
        label.set_text(c.text);
        EXPECT_EQ(label.rows(), c.rows) << c.name;
    }
}

// Builds a multi-line, background-on label with rows "AB" and "ABC" and returns its background and
// glyph positions.
TEST_F(LabelTest, SizesWithOutlineShadowPaddingAndSpacing) {
    auto sized = [&](bool outline, bool shadow, int padding, int lineSpacing) {
        Label label(font);
        label.set_multiLine(true);
        label.set_fixedWidth(false);
        label.set_background(true);
        label.set_padding(padding);
        label.set_lineSpacing(lineSpacing);
        if (outline) label.set_outline(true);
        if (shadow) label.set_shadow(true);
        label.set_text("AB\\nABC");
        return std::make_pair(background(label), glyphPositions(label));
    };
    // Plain size is 12 × 10, which is three 4-wide glyphs by two 5-high rows.
    auto [plain, plainGlyphs] = sized(false, false, 0, 0);
    EXPECT_EQ(plain.width, 12);
    EXPECT_EQ(plain.height, 10);
    ASSERT_EQ(plainGlyphs.size(), 5u);
    EXPECT_EQ(plainGlyphs[2], std::make_pair(0.0, 5.0));  // second row: one font height down

    // The outline adds 1 on each side, and each glyph gets ten records: nine outline passes plus
    // the text. Record 17 is row 0's second glyph in the ninth pass, at (2 + 4, 2).
    auto [outlined, outlinedGlyphs] = sized(true, false, 0, 0);
    EXPECT_EQ(outlined.width, plain.width + 2);
    EXPECT_EQ(outlined.height, plain.height + 2);
    ASSERT_EQ(outlinedGlyphs.size(), 5u * 10);
    // Nine outline passes of row 0 (2 glyphs each), then the text one pixel right and down.
    EXPECT_EQ(outlinedGlyphs[0], std::make_pair(0.0, 0.0));
    EXPECT_EQ(outlinedGlyphs[17], std::make_pair(2.0 + 4, 2.0));
    EXPECT_EQ(outlinedGlyphs[18], std::make_pair(1.0, 1.0));

    // The shadow adds 1 to the height only. It is drawn first at (1, 1), with the text after it at
    // (0, 0).
    auto [shadowed, shadowGlyphs] = sized(false, true, 0, 0);
    EXPECT_EQ(shadowed.width, plain.width);
    EXPECT_EQ(shadowed.height, plain.height + 1);
    EXPECT_EQ(shadowGlyphs[0], std::make_pair(1.0, 1.0));
    EXPECT_EQ(shadowGlyphs[2], std::make_pair(0.0, 0.0));

    // Padding 2 on every side gives 12 + 4 and 10 + 4, and lineSpacing 3 adds to the height once,
    // between the two rows.
    auto [padded, paddedGlyphs] = sized(false, false, 2, 3);
    EXPECT_EQ(padded.width, 12 + 4);
    EXPECT_EQ(padded.height, 10 + 4 + 3);
    EXPECT_EQ(paddedGlyphs[0], std::make_pair(2.0, 2.0));
    EXPECT_EQ(paddedGlyphs[2], std::make_pair(2.0, 2.0 + 5 + 3));
}

// Turning either outline or shadow on turns the other off.
TEST_F(LabelTest, OutlineAndShadowExcludeEachOther) {
    Label label(font);
    label.set_shadow(true);
    label.set_outline(true);
    EXPECT_TRUE(label.get_outline());
    EXPECT_FALSE(label.get_shadow());
    label.set_shadow(true);
    EXPECT_FALSE(label.get_outline());
}

// Without a fixed width the label is 16 + 2 × 4 = 24 wide, so "AB" centres at 4 + (16 − 8) / 2 =
// 8. With width 40, centring gives 4 + (40 − 8) / 2 = 20, and right alignment gives 4 + 40 − 8 =
// 36. An unknown alignment such as 99 falls back to the left.
TEST_F(LabelTest, Alignment) {
    struct Case {
        int alignment;
        bool fixedWidth;
        double firstRowX;
        double secondRowX;
    };
    // Rows "AB" (8 wide) and "ABCD" (16 wide), padding 4.
    const Case cases[] = {
        {TextAlign::LEFT, false, 4, 4},
        {TextAlign::CENTER, false, 4 + 4, 4},   // centred within the label less its padding
        {TextAlign::RIGHT, false, 4 + 8, 4},
        {TextAlign::CENTER, true, 4 + 16, 4 + 12},  // centred within the field width 40
        {TextAlign::RIGHT, true, 4 + 32, 4 + 24},
        {99, true, 4, 4},
    };
    for (const auto& c : cases) {
        Label label(font);
        label.set_multiLine(true);
        label.set_fixedWidth(c.fixedWidth);
        label.setWidth(c.fixedWidth ? 40 : 1);
        label.set_padding(4);
        label.set_alignment(c.alignment);
        label.set_text("AB\\nABCD");
        auto glyphs = glyphPositions(label);
        ASSERT_EQ(glyphs.size(), 6u);
        EXPECT_EQ(glyphs[0].first, c.firstRowX) << c.alignment << " " << c.fixedWidth;
        EXPECT_EQ(glyphs[2].first, c.secondRowX) << c.alignment << " " << c.fixedWidth;
    }
}

// The setters return the value as converted. Width 0 becomes 1, scale −2 becomes 2 and spacing
// −2.7 becomes 2. lineSpacing returns −3.5 but stores 3. Only the three setters that changed a
// value redraw.
TEST_F(LabelTest, SettersStoreConvertedValuesAndRedrawOnlyOnChange) {
    CountingLabel label(font);
    const int atStart = label.redraws;
    EXPECT_EQ(label.setWidth(0), 1);
    EXPECT_EQ(label.set_fontScale(-2), 2.0);
    EXPECT_EQ(label.set_letterSpacing(-2.7), 2);
    EXPECT_EQ(label.set_lineSpacing(-3.5), -3.5);
    EXPECT_EQ(label.get_lineSpacing(), 3);
    EXPECT_EQ(label.redraws, atStart + 3);  // width was already 1
    label.set_fontScale(2);
    label.set_color(0);
    EXPECT_EQ(label.redraws, atStart + 3);

    // A background colour set while the background is off is stored without a redraw. Turning the
    // background on redraws once with one fill in that colour.
    label.set_backgroundColor(0xFF0000);  // background off: stored, no redraw
    EXPECT_EQ(label.redraws, atStart + 3);
    EXPECT_EQ(label.get_backgroundColor(), 0xFF0000);
    label.set_background(true);
    EXPECT_EQ(label.redraws, atStart + 4);
    auto fills = commandsOf(label.graphics, platform::GraphicsOp::BeginFill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0]->color, 0xFF0000u);
}

// The incoming text is compared before it is upper-cased. So "ab" never equals the stored "AB",
// and each call redraws. Turning autoUpperCase off neither redraws nor changes the stored text.
TEST_F(LabelTest, AutoUpperCaseComparesBeforeUpperCasing) {
    CountingLabel label(font);
    label.set_autoUpperCase(true);
    const int before = label.redraws;
    EXPECT_EQ(label.set_text("ab"), "AB");
    EXPECT_EQ(label.set_text("ab"), "AB");
    EXPECT_EQ(label.redraws, before + 2);
    label.set_autoUpperCase(false);
    EXPECT_EQ(label.get_text(), "AB");
    EXPECT_EQ(label.redraws, before + 2);
}

// After destroy the font is gone, so set_text can only mark the change as pending.
TEST_F(LabelTest, DestroyedLabelStaysDue) {
    CountingLabel label(font);
    label.destroy();
    label.set_text("AB");
    EXPECT_TRUE(label._pendingTextChange);
    EXPECT_EQ(label.get_font(), nullptr);
}

// An outline on two glyphs gives 9 × 2 outline records plus 2 text records, so 20 × 9 numbers in a
// single DrawTiles. Slots 5 to 7 of a record hold red, green and blue, and slot 8 holds alpha. The
// text records start at 18 × 9.
TEST_F(LabelTest, WholeLabelIsOneTileBatchWithTint) {
    Label label(font);
    label.set_fixedWidth(false);
    label.set_outline(true);
    label.set_outlineColor(0x0000FF);
    label.set_color(0xFF0000);
    label.setAlpha(0.5);
    label.set_text("AB");
    auto tiles = commandsOf(label.graphics, platform::GraphicsOp::DrawTiles);
    ASSERT_EQ(tiles.size(), 1u);
    auto numbers = label.graphics.numbers(*tiles[0]);
    ASSERT_EQ(numbers.size(), 20u * 9);
    EXPECT_EQ(numbers[7], 1.0);                // outline blue
    EXPECT_EQ(numbers[18 * 9 + 5], 1.0);        // text red
    EXPECT_EQ(numbers[18 * 9 + 7], 0.0);
    EXPECT_EQ(numbers[18 * 9 + 8], 0.5);

    // With useColor off, the text keeps its glyph colours while the outline stays tinted.
    label.set_useColor(false);
    numbers = label.graphics.numbers(*commandsOf(label.graphics, platform::GraphicsOp::DrawTiles)[0]);
    EXPECT_EQ(numbers[18 * 9 + 6], 1.0);       // glyph colours kept
    EXPECT_EQ(numbers[7], 1.0);                // outline still tinted
    EXPECT_EQ(numbers[5], 0.0);
}
