#pragma once
#include <memory>
#include <string>

#include "engine/graphics/shaders/BasicShader.h"

namespace tessark::graphics::shaders {

// Turns the hue by an angle in the YIQ colour space.
class HueShader : public BasicShader {
public:
    static constexpr double PI = 3.141592653589793;
    static const char* const fragmentSource;

    explicit HueShader(double hue = 0.0, bool inDegrees = true);
    virtual void setHue(double hue, bool inDegrees = true) { setProperty("hue", inDegrees ? hue * PI / 180 : hue); }
};

}  // namespace tessark::graphics::shaders
