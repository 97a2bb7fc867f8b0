#pragma once
#include <string>

#include "engine/graphics/shaders/BasicShader.h"

namespace tessark::graphics::shaders {

// An effect from fragment source text given by the caller.
class InlineShader : public BasicShader {
public:
    explicit InlineShader(const std::string& source) { model = std::make_shared<PostProcess>(source, true); }
};

}  // namespace tessark::graphics::shaders
