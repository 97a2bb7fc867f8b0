/*
 * Declares the grid bitmap font as a displayable bitmap whose shown image is rebuilt from its
 * text. The grid layout fields are fixed by the constructor. The custom spacing, alignment, line
 * mode and upper-casing fields are set by setText and read by buildBitmapFontText. The TEXT_SET
 * strings are ready-made character orders for the chars argument.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/Rectangle.h"

namespace tessark::graphics {

// A fixed-grid bitmap font: every character is a cell of one size in a font
// image, in a known order. Setting the text builds an image of it, one cell per
// character, and shows that image.
class BitmapFont : public platform::Bitmap {
public:
    // Compared with align when the image is built; any other align value lays lines out from the
    // left.
    static inline const std::string ALIGN_LEFT = "left";
    static inline const std::string ALIGN_RIGHT = "right";
    static inline const std::string ALIGN_CENTER = "center";
    static const std::string TEXT_SET1;
    static const std::string TEXT_SET2;
    static const std::string TEXT_SET25;
    static const std::string TEXT_SET3;
    static const std::string TEXT_SET4;
    static const std::string TEXT_SET5;
    static const std::string TEXT_SET6;
    static const std::string TEXT_SET7;
    static const std::string TEXT_SET8;
    static const std::string TEXT_SET9;
    static const std::string TEXT_SET10;
    static const std::string TEXT_SET11;

    BitmapFont(const std::string& font, int32_t width, int32_t height, const std::string& chars,
               int32_t charsPerRow, int32_t xSpacing = 0, int32_t ySpacing = 0, int32_t xOffset = 0,
               int32_t yOffset = 0);

    // Indexed by character code; cells only for characters in the sheet.
    std::vector<platform::Rectangle> grabData;
    // Parallel to grabData: true only where a cell was recorded.
    std::vector<bool> hasCell;
    int32_t characterPerRow;
    int32_t characterSpacingY;
    int32_t characterSpacingX;
    int32_t characterHeight;
    int32_t characterWidth;
    int32_t offsetY;
    int32_t offsetX;
    // Loaded by the constructor; while it is null, text images stay blank.
    std::shared_ptr<platform::BitmapData> fontSet;
    // The text as stored, after any upper-casing.
    std::string _text;
    int32_t customSpacingY = 0;
    int32_t customSpacingX = 0;
    // On by default, so text set through set_text alone is upper-cased.
    bool autoUpperCase = true;
    bool multiLine = false;
    std::string align = "left";

    virtual std::string removeUnsupportedCharacters(bool stripNewlines = true) const;
    virtual int32_t getLongestLine() const;
    virtual void pasteLine(platform::BitmapData& output, std::string_view line, int32_t x = 0, int32_t y = 0,
                           int32_t customSpacingX = 0);
    virtual std::shared_ptr<platform::Bitmap> getCharacter(std::string_view character);
    virtual void buildBitmapFontText();
    virtual void setText(std::string_view text, bool multiLines = false, int32_t characterSpacing = 0,
                         int32_t lineSpacing = 0, const std::string& lineAlignment = "left",
                         bool allowLowerCase = false);
    virtual const std::string& get_text() const { return _text; }
    virtual const std::string& set_text(std::string_view text);

    // The bounds check guards codes past the table; with the 256-entry table, every unsigned char
    // is in range.
    bool hasCharacter(unsigned char c) const { return c < hasCell.size() && hasCell[c]; }
};

}  // namespace tessark::graphics
