#pragma once
#include <memory>
#include <string>

#include "engine/graphics/shaders/BasicShader.h"

namespace tessark::graphics::shaders {

// Glow: a grid of neighbour samples, squared and added by brightness band.
class BloomShader : public BasicShader {
public:
    // The formula in one pass (drawn where the two-stage pass cannot be).
    static const char* const fragmentSource;

    explicit BloomShader(double currPixelWeight = 0.25, double neighborPixelWeight = 0.004, double sampleX = 4.0, double sampleY = 3.0, double lowThreshold = 0.4, double mediumThreshold = 0.6, double lowMultiplier = 0.012, double mediumMultiplier = 0.009, double highMultiplier = 0.0075);
};

}  // namespace tessark::graphics::shaders
