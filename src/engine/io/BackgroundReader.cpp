/*
 * Picks the kind of background from the type text. Colour and gradient layers pack their channel
 * attributes into ints. Any other type becomes an image background, whose frame durations,
 * parallax factors and repeat flag come from attributes. The image background is built as a
 * scrolling one when dx or dy is not zero.
 */
#include "engine/io/BackgroundReader.h"

#include "engine/io/TextSplit.h"
#include "engine/io/XmlReader.h"
#include "engine/models/background/ColorBackground.h"
#include "engine/models/background/ImageBackground.h"
#include "runtime/Parse.h"

namespace tessark::io {

using namespace models::background;

int BackgroundReader::packColor(int red, int green, int blue) {
    // Red 0x12, green 0x34 and blue 0x56 give 0xFFFFFF12, then 0xFFFF1234, then 0xFF123456, so the
    // top byte is always 0xFF.
    return int((((uint32_t(red) | 0xFFFFFF00u) << 8 | uint32_t(green)) << 8) | uint32_t(blue));
}

std::shared_ptr<models::Resource> BackgroundReader::read(int ID, int atlasID, const std::string& type,
                                                         const std::string& name, pugi::xml_node xml) {
    if (type == "color-bg") {
        const int red = xml::attInt(xml, "red"), green = xml::attInt(xml, "green"), blue = xml::attInt(xml, "blue");
        // A channel of -1 gives the transparent colour instead of a packed one.
        if (red == -1 || green == -1 || blue == -1)
            return std::make_shared<ColorBackground>(ColorBackground::TRANSPARENT, true);
        return std::make_shared<ColorBackground>(packColor(red, green, blue));
    }
    if (type == "grad-bg") {
        const int top = packColor(xml::attInt(xml, "r1"), xml::attInt(xml, "g1"), xml::attInt(xml, "b1"));
        const int bottom = packColor(xml::attInt(xml, "r2"), xml::attInt(xml, "g2"), xml::attInt(xml, "b2"));
        return std::make_shared<GradientBackground>(top, bottom);
    }
    const double dx = xml::attFloat(xml, "dx");
    const double dy = xml::attFloat(xml, "dy");
    const double xpf = xml::attFloat(xml, "xpf");
    const double ypf = xml::attFloat(xml, "ypf");
    const int numframes = xml::attInt(xml, "numframes");
    std::vector<int> durations;
    if (numframes > 0)
        for (const std::string& piece : splitText(xml::att(xml, "durations"), ','))
            durations.push_back(runtime::readInt(piece));
    // Only the exact text "true" makes the background repeat.
    const bool repeats = xml::att(xml, "repeats") == "true";
    if (dx != 0 || dy != 0)
        return std::make_shared<ScrollingBackground>(ID, atlasID, name, durations, xpf, ypf, repeats, dx, dy);
    return std::make_shared<ImageBackground>(ID, atlasID, name, durations, xpf, ypf, repeats);
}

}  // namespace tessark::io
