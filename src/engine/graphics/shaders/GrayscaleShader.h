/*
 * Declares the greyscale effect, which takes no parameters and exposes only its fragment source.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/graphics/shaders/BasicShader.h"

namespace tessark::graphics::shaders {

// Grey by luminance.
class GrayscaleShader : public BasicShader {
public:
    static const char* const fragmentSource;

    GrayscaleShader();
};

}  // namespace tessark::graphics::shaders
