// A bitmap font's description (".fnt") over the generated default font's page
// image: the glyph table built as the game builds it, then a line measured and laid out.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/graphics/fonts/BitmapFont.h"
#include "engine/io/XmlReader.h"
#include "engine/models/Font.h"
#include "runtime/TextError.h"

namespace {
std::shared_ptr<platform::BitmapData> page;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    page = platform::BitmapData::load(fuzz::contentRoot() + "/" + tessark::models::Font::DEFAULT_PNG_PATH);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietTraces quiet;
    std::shared_ptr<tessark::io::XmlDocument> doc;
    try {
        doc = tessark::io::XmlDocument::parse(std::string(reinterpret_cast<const char*>(data), size), "font.fnt");
    } catch (const runtime::TextError&) {
        return 0;
    }
    tessark::graphics::fonts::BitmapFont font;
    font.loadAngelCode(page, doc->root());
    const std::string line = "Score 1234567890 ABCxyz !?.,:;-+ \xc3\xa9\xe2\x82\xac";
    (void)font.getTextWidth(line, 2, 1.5);
    std::vector<double> drawData;
    font.render(drawData, line, 0xFFFFFF, 1.0, 10, 20, 1, 2.0);
    return 0;
}
