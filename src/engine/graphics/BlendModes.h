#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/BlendMode.h"

namespace tessark::graphics {

// Blend-mode names as scene files write them, to the platform's blend modes.
class BlendModes {
public:
    static inline std::map<std::string, platform::BlendMode> stringBlendMap;

    // The mode under exactly that name (case-sensitive, no trimming); none for any other text.
    static std::optional<platform::BlendMode> get(const std::string& name);
    static void resetStatics();

    // The name the drawing compares with ("ADD", "MULTIPLY", "SCREEN"): upper case, so a
    // mode named in any case draws the same.
    static std::string drawingName(std::string_view name);
    static std::string drawingName(platform::BlendMode mode) { return drawingName(platform::blendModeName(mode)); }
};

}  // namespace tessark::graphics
