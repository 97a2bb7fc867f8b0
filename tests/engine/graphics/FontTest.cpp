#include <gtest/gtest.h>

#include <limits>

#include <pugixml.hpp>

#include <set>
#include <string>

#include "FontFixtures.h"
#include "engine/graphics/fonts/BitmapFont.h"
#include "engine/graphics/fonts/DefaultFontGenerator.h"
#include "engine/graphics/fonts/TextCodes.h"
#include "runtime/Trace.h"

using graphics_test::commandsOf;
using graphics_test::makeFont;
using tessark::graphics::fonts::BitmapFont;
using tessark::graphics::fonts::DefaultFontGenerator;

namespace {
class FontTest : public ::testing::Test {
protected:
    void SetUp() override { BitmapFont::resetStatics(); }
    void TearDown() override { BitmapFont::resetStatics(); }
};

std::shared_ptr<BitmapFont> abFont() {
    return makeFont({{'A', 5, 6, 1, 2, 5}, {'B', 7, 6, 0, 1, 7}, {' ', 3, 6, 0, 1, 3}, {0xE9, 4, 6, 0, 0, 4}});
}
}  // namespace

TEST_F(FontTest, TextWidthAndEscapes) {
    auto font = abFont();
    struct Case {
        const char* text;
        int spacing;
        double scale;
        int width;
    };
    const Case cases[] = {
        {"", 3, 1.0, 0},
        {"A", 3, 1.0, 5},
        {"AB", 3, 1.0, 15},
        {"AB", 0, 1.5, 18},       // floor(18 + 0.5)
        {"A", 0, 1.3, 7},         // floor(6.5 + 0.5)
        {"~x0041", 1, 1.0, 10},   // one glyph, six characters as written
        {"~x41", 1, 1.0, 8},      // escape cut short by the end of the text: reads "41"
        {"~x4", 0, 1.0, 0},       // code 4: no glyph
        {"~x", 2, 1.0, 2},        // code 0: no glyph, two characters
        {"~xZZZZA", 0, 1.0, 5},   // digits that do not parse give 0; the A after them counts
        {"~yA", 0, 1.0, 5},       // "~" without "x" is an ordinary character
        {"??", 2, 1.0, 2},        // no glyphs, letter spacing for the length
        {"\xC3\xA9\xC3\xA9", 1, 1.0, 9},  // UTF-8: two characters, not four bytes
        {"A\xFF", 1, 1.0, 6},     // a malformed byte counts as one character without a glyph
    };
    for (const auto& c : cases) {
        EXPECT_EQ(font->getTextWidth(c.text, c.spacing, c.scale), c.width) << c.text;
    }
}

TEST_F(FontTest, RenderAppendsTileRecords) {
    auto font = abFont();
    std::vector<double> data = {99};
    font->render(data, "AxB", 0xFF8000, 0.5, 10, 20, 2, 2.0);
    ASSERT_EQ(data.size(), 1u + 18u);
    const double a[] = {12, 24, 0, 2, 0, 1, 128 / 255.0, 0, 0.5};
    const double b[] = {22, 22, 1, 2, 0, 1, 128 / 255.0, 0, 0.5};  // pen moved 5 * 2 + 2; x skipped
    for (int i = 0; i < 9; ++i) {
        EXPECT_DOUBLE_EQ(data[1 + i], a[i]) << i;
        EXPECT_DOUBLE_EQ(data[10 + i], b[i]) << i;
    }

    data.clear();
    font->render(data, "A", 0x123456, 1.0, 0, 0, 0, 1.0, false);
    EXPECT_EQ(data[5], 1);
    EXPECT_EQ(data[6], 1);
    EXPECT_EQ(data[7], 1);

    data.clear();
    BitmapFont::skipFlags = true;
    font->render(data, "~x0042A", 0, 1.0, 3, 4, 0, 1.0);
    ASSERT_EQ(data.size(), 6u);
    EXPECT_EQ(data[0], 3);
    EXPECT_EQ(data[2], 1);
    EXPECT_EQ(data[3], 3 + 7 + 1);
}

TEST_F(FontTest, DrawTextUsesOneTileCallWithFontFlags) {
    auto font = abFont();
    std::vector<double> data;
    font->render(data, "AB", 0, 1.0, 0, 0, 0, 1.0);
    platform::Graphics g;
    font->drawText(g, data);
    auto tiles = commandsOf(g, platform::GraphicsOp::DrawTiles);
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0]->flags, 15);
    EXPECT_EQ(g.numbers(*tiles[0]).size(), 18u);

    runtime::TraceCapture capture;
    font->drawText(g, data, true, 0);
    tiles = commandsOf(g, platform::GraphicsOp::DrawTiles);
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[1]->flags, 0);
    EXPECT_EQ(capture.lines().size(), 1u);

    font->dispose();
    font->drawText(g, data);  // no tile sheet: nothing drawn, no failure
    EXPECT_EQ(commandsOf(g, platform::GraphicsOp::DrawTiles).size(), 2u);
    EXPECT_EQ(font->numLetters(), 0);
}

TEST_F(FontTest, AngelCodeDescription) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(ONDRIC_FIXTURES "/graphics/glyphs.fnt"));
    auto image = std::make_shared<platform::BitmapData>(32, 16);
    BitmapFont font;
    font.loadAngelCode(image, doc);

    EXPECT_EQ(font.numLetters(), 5);  // the duplicate A counts
    const auto* a = font.glyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->tileID, 3);  // the later A replaces the earlier one
    EXPECT_EQ(a->xadvance, 6);
    const auto* b = font.glyph('B');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->xadvance, 8);  // advance below the width: the width, offset 0
    EXPECT_EQ(b->xoffset, 0);
    const auto* space = font.glyph(' ');
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->yoffset, 1);  // whatever the file says
    EXPECT_EQ(font.getFontHeight(), 13);  // the tall space: 12 + 1
    EXPECT_EQ(font.glyph(0x263A)->xadvance, 9);
    EXPECT_TRUE(font.containsCharacter("\xE2\x98\xBA"));
    EXPECT_EQ(font._glyphString, std::string("AB A\xE2\x98\xBA"));

    // Handed over as the root element of the parsed document: the same table.
    BitmapFont again;
    again.loadAngelCode(image, doc.document_element());
    EXPECT_EQ(again.numLetters(), 5);
}

// Glyph metrics past any real glyph are held at the reader, so widths and heights made
// of them stay in range; a NaN or huge scale gives 0 or the largest int.
TEST_F(FontTest, ExtremeGlyphMetricsAndScales) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<font><chars>
        <char id="65" x="0" y="0" width="2147483647" height="2147483647" xoffset="0" yoffset="2147483647" xadvance="2147483647"/>
        <char id="66" x="-2147483648" y="0" width="1" height="1" xoffset="-2147483648" yoffset="-2147483648" xadvance="-2147483648"/>
    </chars></font>)"));
    BitmapFont font;
    font.loadAngelCode(std::make_shared<platform::BitmapData>(4, 4), doc);
    ASSERT_NE(font.glyph('A'), nullptr);
    EXPECT_EQ(font.glyph('A')->xadvance, 1 << 16);
    EXPECT_EQ(font.getFontHeight(), 2 << 16);
    EXPECT_EQ(font.glyph('B')->xadvance, 1);  // below its width: the width
    EXPECT_EQ(font.getTextWidth("AAAA", 0, 1), 4 << 16);
    EXPECT_EQ(font.getTextWidth("AA", 0, std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(font.getTextWidth("AA", 0, 1e300), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(font.getTextWidth("AAA", std::numeric_limits<int32_t>::min(), 1), std::numeric_limits<int32_t>::min());
}

TEST_F(FontTest, AngelCodeWithoutCharsOrImage) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<font><info face='x'/></font>"));
    BitmapFont font;
    font.loadAngelCode(std::make_shared<platform::BitmapData>(4, 4), doc);
    EXPECT_EQ(font.numLetters(), 0);
    EXPECT_NE(font._tileSheet, nullptr);

    pugi::xml_document full;
    ASSERT_TRUE(full.load_file(ONDRIC_FIXTURES "/graphics/glyphs.fnt"));
    font.loadAngelCode(nullptr, full);
    EXPECT_EQ(font.numLetters(), 0);
    EXPECT_EQ(font._tileSheet, nullptr);
    std::vector<double> data;
    font.render(data, "AB", 0, 1, 0, 0, 0, 1);
    EXPECT_TRUE(data.empty());
}

TEST_F(FontTest, PixelizerFindsBoxesOnBackground) {
    const uint32_t bg = 0xFF00FF00, red = 0xFFFF0000, blue = 0xFF0000FF;
    auto image = std::make_shared<platform::BitmapData>(20, 9, true, bg);
    image->fillRect({2, 1, 3, 4}, red);
    image->fillRect({7, 1, 2, 5}, blue);
    image->fillRect({1, 7, 4, 2}, red);
    BitmapFont font;
    font.loadPixelizer(image, "ab");

    EXPECT_EQ(font.numLetters(), 3);  // three boxes, the third without a letter: code 0
    EXPECT_EQ(font.getFontHeight(), 5);
    EXPECT_EQ(font.glyph('a')->xadvance, 3);
    EXPECT_EQ(font.glyph('b')->xadvance, 2);
    EXPECT_EQ(font.glyph('b')->tileID, 1);
    ASSERT_NE(font.glyph(0), nullptr);
    EXPECT_EQ(font.glyph(0)->xadvance, 4);

    // The sheet image is a copy with the background made transparent.
    auto sheet = font._tileSheet->image();
    EXPECT_NE(sheet, image);
    EXPECT_EQ(sheet->getPixel32(0, 0), 0u);
    EXPECT_EQ(sheet->getPixel32(3, 2), red);
    EXPECT_EQ(image->getPixel32(0, 0), bg);
}

TEST_F(FontTest, PixelizerTakesTopLeftColourAsBackground) {
    const uint32_t grey = 0xFF888888, red = 0xFFFF0000;
    auto image = std::make_shared<platform::BitmapData>(6, 3, true, red);
    image->fillRect({3, 1, 2, 1}, grey);
    BitmapFont font;
    font.loadPixelizer(image, "x");
    ASSERT_EQ(font.numLetters(), 1);
    EXPECT_EQ(font.glyph('x')->xadvance, 2);
    EXPECT_EQ(font.getFontHeight(), 1);
}

TEST_F(FontTest, BuiltInPixelFont) {
    EXPECT_EQ(DefaultFontGenerator::fontData.size(), 2867u);
    DefaultFontGenerator::generateAndStoreDefaultFont();
    auto font = BitmapFont::fetch("default");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->numLetters(), 96);
    EXPECT_EQ(font->getFontHeight(), 7);
    std::set<int> codes;
    for (int c = 32; c <= 126; ++c) {
        if (font->glyph(c)) codes.insert(c);
    }
    EXPECT_EQ(codes.size(), 94u);
    EXPECT_EQ(font->glyph('`'), nullptr);

    struct Width {
        char c;
        int advance;
    };
    for (Width w : {Width{' ', 3}, {'!', 2}, {'A', 5}, {'M', 6}, {'_', 4}, {'\\', 4}, {'}', 4}, {'j', 3}, {'~', 5}}) {
        ASSERT_NE(font->glyph(w.c), nullptr) << w.c;
        EXPECT_EQ(font->glyph(w.c)->xadvance, w.advance) << w.c;
    }

    // White ink on a transparent ground: "I" is a full column, then its empty column.
    auto sheet = font->_tileSheet->image();
    const int tileI = font->glyph('I')->tileID;
    (void)tileI;
    const int cellI = 1 + 7 * ('I' - 32);
    for (int row = 1; row <= 6; ++row) {
        EXPECT_EQ(sheet->getPixel32(cellI, row), 0xFFFFFFFFu) << row;
        EXPECT_EQ(sheet->getPixel32(cellI + 1, row), 0u) << row;
    }
    EXPECT_EQ(sheet->getPixel32(0, 0), 0u);  // the grey ground is gone
}

TEST_F(FontTest, StoreReplacesByName) {
    auto a = std::make_shared<BitmapFont>();
    auto b = std::make_shared<BitmapFont>();
    EXPECT_EQ(BitmapFont::fetch("x"), nullptr);
    BitmapFont::store("x", a);
    BitmapFont::store("x", b);
    EXPECT_EQ(BitmapFont::fetch("x"), b);
}

TEST(TextCodes, EscapeReaderAndCounting) {
    using tessark::graphics::fonts::CharCodeReader;
    auto countCharacters = [](const char* text) {
        CharCodeReader r(text);
        for (int32_t c; r.next(c);) {
        }
        return r.charactersRead();
    };
    auto codes = [](const char* text) {
        std::vector<int> out;
        CharCodeReader r(text);
        for (int32_t c; r.next(c);) out.push_back(c);
        return out;
    };
    EXPECT_EQ(codes("a~x263Ab"), (std::vector<int>{'a', 0x263A, 'b'}));
    EXPECT_EQ(codes("~"), (std::vector<int>{'~'}));
    EXPECT_EQ(codes("~x1"), (std::vector<int>{1}));
    EXPECT_EQ(codes("~x1G23"), (std::vector<int>{1}));
    EXPECT_EQ(countCharacters("~x263A\xE2\x98\xBA"), 7);
    EXPECT_EQ(countCharacters("\xE2\x98"), 2);  // truncated sequence: each byte on its own
}
