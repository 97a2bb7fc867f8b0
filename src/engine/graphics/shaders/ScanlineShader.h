#pragma once
#include <memory>
#include <string>

#include "engine/graphics/shaders/BasicShader.h"

namespace tessark::graphics::shaders {

// Black bands `scale` window pixels high on every other band, from the bottom edge.
class ScanlineShader : public BasicShader {
public:
    static const char* const fragmentSource;

    explicit ScanlineShader(double scale = 1.0);
    virtual void setScale(double scale) { setProperty("scale", scale); }
};

}  // namespace tessark::graphics::shaders
