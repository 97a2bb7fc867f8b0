/*
 * Tests the grid-cut BitmapFont, aliased here as GridFont. `sheetFor` builds an in-memory sheet
 * whose cells are coloured by character index, and an in-memory AssetSource serves it under the id
 * "font". SetUp makes that source current and TearDown removes it, because the font fetches its
 * image by id through the current source. The tests check where each character's cell is cut and
 * how `set_text` or `setText` lays text out into `bitmapData`. They also check the fixed
 * character-set strings.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "engine/graphics/BitmapFont.h"
#include "engine/io/AssetSource.h"

using GridFont = tessark::graphics::BitmapFont;

namespace {
// A sheet of 10 characters per row, cells 4 x 5 with 1 pixel between cells and rows,
// starting at (2, 3). Every cell is filled with a colour that names its index.
std::shared_ptr<platform::BitmapData> sheetFor(const std::string& chars) {
    // The sheet starts fully transparent, so any pixel outside a cell reads with alpha 0.
    auto image = std::make_shared<platform::BitmapData>(60, 40, true, 0);
    for (size_t i = 0; i < chars.size(); ++i) {
        int col = static_cast<int>(i % 10), row = static_cast<int>(i / 10);
        // Character i gets colour 0xFF000000 | (i + 1), so 'A' reads as …01 and 'B' as …02. A
        // sampled pixel therefore names which cell was copied.
        image->fillRect({2.0 + col * 5, 3.0 + row * 6, 4, 5}, 0xFF000000u | static_cast<uint32_t>(i + 1));
    }
    return image;
}

// Images by asset id from memory.
class ImageSource : public tessark::io::AssetSource {
public:
    std::map<std::string, std::shared_ptr<platform::BitmapData>> images;
    std::optional<std::string> getText(const std::string&) override { return std::nullopt; }
    // Returns nullptr for an unknown id, which the missing-image test relies on.
    std::shared_ptr<platform::BitmapData> getBitmapData(const std::string& path, bool) override {
        auto it = images.find(path);
        return it == images.end() ? nullptr : it->second;
    }
    std::shared_ptr<platform::Sound> getSound(const std::string&, bool) override { return nullptr; }
};

class GridFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto source = std::make_shared<ImageSource>();
        source->images["font"] = sheet;
        tessark::io::AssetSource::setCurrent(source);
    }
    void TearDown() override { tessark::io::AssetSource::setCurrent(nullptr); }
    std::string chars = "ABCDEFGHIJKLMNOP";
    std::shared_ptr<platform::BitmapData> sheet = sheetFor(chars);
};
}  // namespace

TEST_F(GridFontTest, CellsWrapAfterARow) {
    // Cells step by 4 + 1 across and 5 + 1 down from (2, 3). 'B' is at x 2 + 5 = 7. 'K' is index
    // 10, so it wraps to row 1 at y 3 + 6 = 9.
    GridFont font("font", 4, 5, chars, 10, 1, 1, 2, 3);
    EXPECT_EQ(font.grabData['A'], platform::Rectangle(2, 3, 4, 5));
    EXPECT_EQ(font.grabData['B'], platform::Rectangle(7, 3, 4, 5));
    EXPECT_EQ(font.grabData['K'], platform::Rectangle(2, 9, 4, 5));  // 11th: second row
    EXPECT_FALSE(font.hasCharacter('Z'));
}

TEST_F(GridFontTest, BuildsTextImages) {
    GridFont font("font", 4, 5, chars, 10, 1, 1, 2, 3);
    // Lower-case input is stored upper-cased. Two 4-wide cells give width 8, and pixel (5, 2) lies
    // in the second cell, so it reads 'B'.
    font.set_text("ab");
    EXPECT_EQ(font.get_text(), "AB");
    ASSERT_NE(font.bitmapData, nullptr);
    EXPECT_EQ(font.bitmapData->width(), 8);
    EXPECT_EQ(font.bitmapData->getPixel32(5, 2), 0xFF000002u);

    // Unknown characters take no space but count in the width; spaces move on.
    font.set_text("A?B A");
    // The width is 20, five 4-wide slots, but 'B' already starts at x 4. So '?' adds width without
    // taking a slot, the space fills 8 to 11, and 'A' is at 12. That leaves 16 to 19 transparent.
    EXPECT_EQ(font.bitmapData->width(), 20);
    EXPECT_EQ(font.bitmapData->getPixel32(4, 0), 0xFF000002u);
    EXPECT_EQ(font.bitmapData->getPixel32(12, 0), 0xFF000001u);
    EXPECT_EQ(font.bitmapData->getPixel32(18, 0) >> 24, 0u);

    // Height 12 is two 5-pixel rows plus 2 between them. Right alignment puts the second line's
    // 'A' at x 4 to 7, so x 0 on that row stays empty.
    font.setText("AB\nA", true, 0, 2, GridFont::ALIGN_RIGHT);
    ASSERT_NE(font.bitmapData, nullptr);
    EXPECT_EQ(font.bitmapData->width(), 8);
    EXPECT_EQ(font.bitmapData->height(), 12);
    EXPECT_EQ(font.bitmapData->getPixel32(5, 8), 0xFF000001u);  // "A" right-aligned on the second line
    EXPECT_EQ(font.bitmapData->getPixel32(0, 8) >> 24, 0u);

    // Empty text leaves no bitmap at all.
    font.set_text("");
    EXPECT_EQ(font.bitmapData, nullptr);
}

TEST_F(GridFontTest, CharactersAndFiltering) {
    // Without spacing or offset arguments, a space becomes a blank 4 × 5 cell.
    GridFont font("font", 4, 5, chars, 10);
    auto space = font.getCharacter(" ");
    ASSERT_NE(space->bitmapData, nullptr);
    EXPECT_EQ(space->bitmapData->width(), 4);
    EXPECT_EQ(space->bitmapData->getPixel32(1, 1), 0u);

    // With the last argument true, the text is kept exactly as given. Unsupported characters are
    // dropped only by removeUnsupportedCharacters, which by default also removes the newline.
    font.setText("A b\nC?", false, 0, 0, "left", true);
    EXPECT_EQ(font.get_text(), "A b\nC?");
    EXPECT_EQ(font.getLongestLine(), 3);
    EXPECT_EQ(font.removeUnsupportedCharacters(false), "A \nC");
    EXPECT_EQ(font.removeUnsupportedCharacters(), "A C");
}

TEST(GridFontSets, CharacterOrders) {
    EXPECT_EQ(GridFont::TEXT_SET1.size(), 95u);
    EXPECT_EQ(GridFont::TEXT_SET2.size(), 59u);
    EXPECT_EQ(GridFont::TEXT_SET2.back(), 'Z');
    EXPECT_EQ(GridFont::TEXT_SET25.size(), 55u);
    EXPECT_EQ(GridFont::TEXT_SET6.size(), 48u);
    EXPECT_EQ(GridFont::TEXT_SET7.size(), 48u);
    EXPECT_EQ(GridFont::TEXT_SET9.size(), 46u);
    EXPECT_EQ(GridFont::TEXT_SET11.size(), 48u);
}

TEST_F(GridFontTest, MissingImageShowsNothing) {
    // An unknown image id still produces a bitmap, but a fully transparent one.
    GridFont font("missing", 4, 5, "AB", 2);
    font.set_text("AB");
    ASSERT_NE(font.bitmapData, nullptr);
    EXPECT_EQ(font.bitmapData->getPixel32(1, 1) >> 24, 0u);
}
