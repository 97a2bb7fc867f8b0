/*
 * Builds a font's glyph table from a description text and a page image, either the engine's
 * default font from fixed asset paths or a game font keyed by its resource ID in the data loader's
 * assets. The constructor loads graphics at once. Loading a default font also stores its table as
 * the shared fallback that unloadGraphics switches any font to. Each load and unload resets the
 * letter spacing to 0.
 */
#include "engine/models/Font.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/data/Data.h"
#include "engine/graphics/fonts/BitmapFont.h"
#include "engine/io/AssetSource.h"
#include "engine/io/XmlReader.h"
#include "platform/BitmapData.h"
#include "runtime/TextError.h"
#include "runtime/Trace.h"

namespace tessark::models {

using graphics::fonts::BitmapFont;

namespace {

// The glyph table of a description text and page image. A missing or
// malformed description leaves a table without glyphs, which draws nothing.
std::shared_ptr<BitmapFont> buildFont(const std::optional<std::string>& description,
                                      const std::shared_ptr<platform::BitmapData>& image, const std::string& what) {
    // Its document element is an empty node, which loadAngelCode reads when no description was
    // parsed.
    static const pugi::xml_document emptyDocument;
    std::shared_ptr<io::XmlDocument> doc;
    if (description) {
        try {
            doc = io::XmlDocument::parse(*description, what);
        } catch (const runtime::TextError& e) {
            // A parse error is only traced, so a font is still built, just without glyphs.
            runtime::trace(e.text());
        }
    }
    auto font = std::make_shared<BitmapFont>();
    font->loadAngelCode(image, doc ? doc->root() : emptyDocument.document_element());
    return font;
}

}  // namespace

Font::Font(int ID, int atlasID, const std::string& name, bool isDefault) : Resource(ID, name, atlasID), isDefault(isDefault) {
    loadGraphics();
}

void Font::loadGraphics() {
    if (isDefault) {
        io::AssetSource& assets = io::AssetSource::current();
        font = buildFont(assets.getText(DEFAULT_FNT_PATH), assets.getBitmapData(DEFAULT_PNG_PATH, true), DEFAULT_FNT_PATH);
        // Any default Font that loads replaces the shared fallback.
        defaultFont = font;
        fontScale = Engine::SCALE;
    } else {
        Data* data = Data::get();
        const std::string key = std::to_string(ID);
        std::optional<std::string> description;
        auto it = data->resourceAssets.find(key + ".fnt");
        if (it != data->resourceAssets.end()) {
            // A ".fnt" asset holding an image instead of text is reported and treated as missing.
            if (it->second.text)
                description = it->second.text;
            else if (it->second.image)
                runtime::trace("Invalid Cast: the asset " + key + ".fnt is not a text");
        }
        auto image = data->getGraphicAsset(key + ".png", "assets/graphics/" + Engine::IMG_BASE + "/font-" + key + ".png");
        font = buildFont(description, image, key + ".fnt");
        fontScale = 1.0;
    }
    letterSpacing = 0;
}

void Font::unloadGraphics() {
    font = defaultFont;
    fontScale = 1.0;
    letterSpacing = 0;
    // Only the page image entry is erased; the ".fnt" entry stays in the assets.
    Data::get()->resourceAssets.erase(std::to_string(ID) + ".png");
}

void Font::setLetterSpacing(double spacing) {
    const double t = std::trunc(spacing);
    // Written as a negated range test so NaN, which fails every comparison, is refused too. Values
    // beyond int are also refused and keep the old spacing. Truncation goes toward zero: 2.9 gives
    // 2 and -2.9 gives -2.
    if (!(t >= std::numeric_limits<int>::min() && t <= std::numeric_limits<int>::max())) {
        runtime::trace("Letter spacing out of range");
        return;
    }
    letterSpacing = static_cast<int>(t);
}

// 0 when there is no table, for example after unloading before any default font has loaded.
int Font::getHeight() const { return font ? font->getFontHeight() : 0; }

}  // namespace tessark::models
