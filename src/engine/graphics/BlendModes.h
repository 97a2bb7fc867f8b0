#pragma once
#include <map>
#include <optional>
#include <string>

#include "platform/BlendMode.h"

namespace tessark::graphics {

// Blend-mode names as scene files write them, to the platform's blend modes.
class BlendModes {
public:
    static inline std::map<std::string, platform::BlendMode> stringBlendMap;

    // The mode under exactly that name (case-sensitive, no trimming); none for any other text.
    static std::optional<platform::BlendMode> get(const std::string& name);
    static void resetStatics();
};

}  // namespace tessark::graphics
