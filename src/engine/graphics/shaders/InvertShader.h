/*
 * Declares the colour inversion effect, with no parameters and only its fragment source.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/graphics/shaders/BasicShader.h"

namespace tessark::graphics::shaders {

// Negative colours.
class InvertShader : public BasicShader {
public:
    static const char* const fragmentSource;

    InvertShader();
};

}  // namespace tessark::graphics::shaders
