#pragma once
#include <memory>
#include <string>

#include "engine/graphics/shaders/BasicShader.h"

namespace tessark::graphics::shaders {

// Nine-tap Gaussian blur along a direction (the diagonal by default).
class BlurShader : public BasicShader {
public:
    static const char* const fragmentSource;

    explicit BlurShader(double radius = 2.0, double directionX = 1.0, double directionY = 1.0);
    virtual void setDirectionY(double value) { setProperty("diry", value); }
    virtual void setDirectionX(double value) { setProperty("dirx", value); }
    virtual void setRadius(double value) { setProperty("radius", value); }
};

}  // namespace tessark::graphics::shaders
