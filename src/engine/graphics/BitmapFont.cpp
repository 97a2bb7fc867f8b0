/*
 * Renders text with a fixed-grid bitmap font. The constructor loads the font image and records one
 * cell rectangle per character byte, walking the grid row by row. set_text stores the text,
 * upper-cases it when autoUpperCase is on, and rebuilds the shown image. buildBitmapFontText sizes
 * that image from the text and pastes each line with pasteLine. Characters without a cell draw
 * nothing, and only spaces and drawn characters move the pen.
 */
#include "engine/graphics/BitmapFont.h"

#include <algorithm>
#include <cmath>

#include "engine/io/AssetSource.h"
#include "platform/Point.h"

namespace tessark::graphics {

namespace {
// Holds every character with a code from `from` to `to` inclusive, in code order; printable(32,
// 126) holds 95 characters.
std::string printable(int from, int to) {
    std::string s;
    for (int c = from; c <= to; ++c) s += static_cast<char>(c);
    return s;
}
// Removes every occurrence of each character in drop and keeps the order of the rest.
std::string withoutChars(std::string s, std::string_view drop) {
    s.erase(std::remove_if(s.begin(), s.end(), [&](char c) { return drop.find(c) != std::string_view::npos; }),
            s.end());
    return s;
}
// Fully transparent fill for new text images.
constexpr uint32_t CLEAR_FILL = 15;

// Always returns at least one line: empty text gives one empty line, and text ending in a newline
// gives an empty last line. The views point into text, so text must outlive them.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (;;) {
        size_t at = text.find('\n', start);
        lines.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return lines;
        start = at + 1;
    }
}
}  // namespace

const std::string BitmapFont::TEXT_SET1 = printable(32, 126);
const std::string BitmapFont::TEXT_SET2 = printable(32, 90);
// TEXT_SET2's characters without the four listed, in the same order.
const std::string BitmapFont::TEXT_SET25 = withoutChars(printable(32, 90), "#$%&");
const std::string BitmapFont::TEXT_SET3 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
const std::string BitmapFont::TEXT_SET4 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789";
const std::string BitmapFont::TEXT_SET5 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ.,/() '!?-*:0123456789";
const std::string BitmapFont::TEXT_SET6 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ!?:;0123456789\"(),-.' ";
const std::string BitmapFont::TEXT_SET7 = "AGMSY+:4BHNTZ!;5CIOU.?06DJPV,(17EKQW\")28FLRX-'39";
const std::string BitmapFont::TEXT_SET8 = "0123456789 .ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string BitmapFont::TEXT_SET9 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ()-0123456789.:,'\"?!";
const std::string BitmapFont::TEXT_SET10 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string BitmapFont::TEXT_SET11 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ.,\"-+!?()':;0123456789";

BitmapFont::BitmapFont(const std::string& font, int32_t width, int32_t height, const std::string& chars,
                       int32_t charsPerRow, int32_t xSpacing, int32_t ySpacing, int32_t xOffset, int32_t yOffset)
    : characterPerRow(charsPerRow), characterSpacingY(ySpacing), characterSpacingX(xSpacing),
      characterHeight(height), characterWidth(width), offsetY(yOffset), offsetX(xOffset) {
    fontSet = io::AssetSource::current().getBitmapData(font, true);
    // 256 slots, so any unsigned char indexes the table directly; characters not in chars keep
    // hasCell false.
    grabData.resize(256);
    hasCell.assign(256, false);
    int32_t x = offsetX, y = offsetY, column = 0;
    // Walks the grid row by row. With width 8, xSpacing 1 and 3 per row, the first three cells
    // start at x 0, 9 and 18, and the fourth starts at offsetX on the next row, height + ySpacing
    // lower. A character listed twice keeps its later cell. With charsPerRow 0 or less, column
    // never returns to 0, so all cells stay in one row.
    for (unsigned char c : chars) {
        grabData[c] = platform::Rectangle(x, y, characterWidth, characterHeight);
        hasCell[c] = true;
        ++column;
        if (column == characterPerRow) {
            column = 0;
            x = offsetX;
            y += characterHeight + characterSpacingY;
        } else {
            x += characterWidth + characterSpacingX;
        }
    }
}

// Works on the stored text and returns a filtered copy, leaving _text and the image as they are.
// Spaces are kept even without a cell.
std::string BitmapFont::removeUnsupportedCharacters(bool stripNewlines) const {
    std::string out;
    for (unsigned char c : _text) {
        if (hasCharacter(c) || c == ' ' || (!stripNewlines && c == '\n')) out += static_cast<char>(c);
    }
    return out;
}

// Counts every character of a line, with or without a cell.
int32_t BitmapFont::getLongestLine() const {
    if (_text.empty()) return 0;
    size_t longest = 0;
    for (std::string_view line : splitLines(_text)) longest = std::max(longest, line.size());
    return static_cast<int32_t>(longest);
}

void BitmapFont::pasteLine(platform::BitmapData& output, std::string_view line, int32_t x, int32_t y,
                           int32_t spacingX) {
    for (unsigned char c : line) {
        // A space always advances and never draws, even if the font has a cell for it; a character
        // without a cell neither draws nor advances.
        if (c == ' ') {
            x += characterWidth + spacingX;
        } else if (hasCharacter(c)) {
            // With a null font image the pen still advances, leaving blank cells.
            if (fontSet) output.copyPixels(*fontSet, grabData[c], platform::Point(x, y), nullptr, nullptr, true);
            x += characterWidth + spacingX;
        }
    }
}

// Only the first character is used; an empty string, a space or a character without a cell gives a
// blank image the size of one cell.
std::shared_ptr<platform::Bitmap> BitmapFont::getCharacter(std::string_view character) {
    auto image = std::make_shared<platform::BitmapData>(characterWidth, characterHeight, true, 0);
    if (!character.empty()) {
        auto c = static_cast<unsigned char>(character[0]);
        if (c != ' ' && hasCharacter(c) && fontSet) {
            image->copyPixels(*fontSet, grabData[c], platform::Point(0, 0), nullptr, nullptr, true);
        }
    }
    return std::make_shared<platform::Bitmap>(image);
}

void BitmapFont::buildBitmapFontText() {
    // The pen advance per character; the image width therefore includes the spacing after the last
    // character.
    const int32_t pitch = characterWidth + customSpacingX;
    std::shared_ptr<platform::BitmapData> image;
    if (multiLine) {
        auto lines = splitLines(_text);
        int32_t w = getLongestLine() * pitch;
        // Line spacing goes only between lines: 3 lines of height 10 with spacing 2 give 34.
        int32_t h = static_cast<int32_t>(lines.size()) * (characterHeight + customSpacingY) - customSpacingY;
        if (w > 0 && h > 0) {
            image = std::make_shared<platform::BitmapData>(w, h, true, CLEAR_FILL);
            int32_t y = 0;
            for (std::string_view line : lines) {
                int32_t length = static_cast<int32_t>(line.size());
                int32_t x = 0;
                if (align == ALIGN_RIGHT) {
                    // The line's last pitch ends at the image's right edge.
                    x = w - length * pitch;
                } else if (align == ALIGN_CENTER) {
                    // Centring: with w 90, pitch 9 and a 4-character line, floor(45 − 18) gives
                    // 27, plus half the character spacing rounded down.
                    x = static_cast<int32_t>(std::floor(w * 0.5 - length * pitch * 0.5) +
                                             std::floor(customSpacingX * 0.5));
                }
                pasteLine(*image, line, x, y, customSpacingX);
                y += characterHeight + customSpacingY;
            }
        }
    } else {
        // Single-line mode sizes the width from the whole text length, newlines included.
        int32_t w = static_cast<int32_t>(_text.size()) * pitch;
        if (w > 0 && characterHeight > 0) {
            image = std::make_shared<platform::BitmapData>(w, characterHeight, true, CLEAR_FILL);
            pasteLine(*image, _text, 0, 0, customSpacingX);
        }
    }
    // An empty text (or a 0-sized image) shows nothing.
    bitmapData = image;
}

void BitmapFont::setText(std::string_view text, bool multiLines, int32_t characterSpacing, int32_t lineSpacing,
                         const std::string& lineAlignment, bool allowLowerCase) {
    // The settings are stored before set_text because set_text rebuilds the image with them.
    customSpacingX = characterSpacing;
    customSpacingY = lineSpacing;
    align = lineAlignment;
    multiLine = multiLines;
    // Upper-casing stays on unless lower case is allowed.
    autoUpperCase = !allowLowerCase;
    set_text(text);
}

const std::string& BitmapFont::set_text(std::string_view text) {
    _text = std::string(text);
    if (autoUpperCase) {
        for (char& c : _text) {
            // Only ASCII a to z are converted; all other bytes pass through unchanged.
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
    }
    // Every text change rebuilds the image, even when the text is the same.
    buildBitmapFontText();
    return _text;
}

}  // namespace tessark::graphics
