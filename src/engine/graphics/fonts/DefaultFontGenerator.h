#pragma once
#include <string>

namespace tessark::graphics::fonts {

// Builds the small built-in pixel font from a table held in the program and
// stores it as "default".
class DefaultFontGenerator {
public:
    // Glyph records without separators: the character, width (one digit),
    // height (one digit), then width x height "1"/"0" cells row by row.
    static const std::string fontData;

    static void generateAndStoreDefaultFont();
};

}  // namespace tessark::graphics::fonts
