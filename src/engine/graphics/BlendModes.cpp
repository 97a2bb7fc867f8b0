/*
 * Looks up blend modes by their scene-file names in a static map that is filled on first use, and
 * upper-cases names for the drawing side.
 */
#include "engine/graphics/BlendModes.h"

#include <cctype>

namespace tessark::graphics {

using platform::BlendMode;

namespace {
void fill(std::map<std::string, BlendMode>& map) {
    map = {
        {"add", BlendMode::ADD},           {"alpha", BlendMode::ALPHA},       {"darken", BlendMode::DARKEN},
        {"difference", BlendMode::DIFFERENCE}, {"erase", BlendMode::ERASE},   {"hardlight", BlendMode::HARDLIGHT},
        {"invert", BlendMode::INVERT},     {"lighten", BlendMode::LIGHTEN},   {"multiply", BlendMode::MULTIPLY},
        {"normal", BlendMode::NORMAL},     {"overlay", BlendMode::OVERLAY},   {"screen", BlendMode::SCREEN},
        {"subtract", BlendMode::SUBTRACT},
    };
}
}  // namespace

std::optional<BlendMode> BlendModes::get(const std::string& name) {
    // The map fills lazily, so it stays empty until the first lookup or resetStatics.
    if (stringBlendMap.empty()) fill(stringBlendMap);
    auto it = stringBlendMap.find(name);
    if (it == stringBlendMap.end()) return std::nullopt;
    return it->second;
}

// Refills the map, dropping any entries that were changed or added through the public map.
void BlendModes::resetStatics() { fill(stringBlendMap); }

std::string BlendModes::drawingName(std::string_view name) {
    std::string upper(name);
    // The cast to unsigned char is needed because toupper is undefined for negative char values
    // other than EOF.
    for (char& ch : upper) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return upper;
}

}  // namespace tessark::graphics
