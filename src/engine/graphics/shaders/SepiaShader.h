/*
 * Declares the sepia pass, a BasicShader whose constructor builds its program from the static
 * fragmentSource.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/graphics/shaders/BasicShader.h"

namespace tessark::graphics::shaders {

// Old-photo brown tones.
class SepiaShader : public BasicShader {
public:
    static const char* const fragmentSource;

    SepiaShader();
};

}  // namespace tessark::graphics::shaders
