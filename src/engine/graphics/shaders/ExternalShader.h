#pragma once
#include <string>

#include "engine/graphics/shaders/BasicShader.h"

namespace tessark::graphics::shaders {

// An effect whose fragment source is the packaged text "assets/data/" + file name.
class ExternalShader : public BasicShader {
public:
    explicit ExternalShader(const std::string& fileName) {
        model = std::make_shared<PostProcess>("assets/data/" + fileName, false);
    }
};

}  // namespace tessark::graphics::shaders
