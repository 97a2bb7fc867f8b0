#pragma once
#include <memory>

#include "engine/models/Resource.h"

namespace tessark::graphics::fonts {
class BitmapFont;
}

namespace tessark::models {

// A bitmap font of the game: a glyph description (".fnt") and its page image.
// While its graphics are dropped it draws with the default font's glyphs.
class Font : public Resource {
    RUNTIME_CLASS(Font)

    Font(int ID, int atlasID, const std::string& name, bool isDefault);

    bool isDefault;
    int letterSpacing = 0;
    double fontScale = 1.0;
    std::shared_ptr<graphics::fonts::BitmapFont> font;

    // The glyph table of the engine's default font, once a default Font has loaded.
    static inline std::shared_ptr<graphics::fonts::BitmapFont> defaultFont;
    static void resetStatics() { defaultFont.reset(); }

    static constexpr const char* DEFAULT_FNT_PATH = "assets/graphics/default-font.fnt";
    static constexpr const char* DEFAULT_PNG_PATH = "assets/graphics/default-font.png";

    void unloadGraphics() override;
    void loadGraphics() override;
    void setLetterSpacing(double spacing);
    int getHeight() const;
};

}  // namespace tessark::models
