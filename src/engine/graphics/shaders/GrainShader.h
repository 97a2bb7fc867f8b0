/*
 * Declares the film grain effect; each setter writes one uniform of fragmentSource by name.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/graphics/shaders/BasicShader.h"

namespace tessark::graphics::shaders {

// Animated film grain, grey or coloured, weaker on bright pixels.
class GrainShader : public BasicShader {
public:
    static const char* const fragmentSource;

    // grainSize divides the stage resolution, so larger values give coarser grain; colorAmount
    // only matters while colour is enabled.
    explicit GrainShader(double grainAmount = 0.05, bool colored = false, double colorAmount = 0.6, double grainSize = 1.6, double luminance = 1.0);
    virtual void setLuminance(double amount) { setProperty("lumamount", amount); }
    virtual void setGrainSize(double size) { setProperty("grainsize", size); }
    virtual void setColorAmount(double amount) { setProperty("coloramount", amount); }
    virtual void setGrainAmount(double amount) { setProperty("grainamount", amount); }
    // Any value but exactly 1 leaves the grain grey.
    virtual void disableColor() { setProperty("colored", 0.0); }
    virtual void enableColor() { setProperty("colored", 1.0); }
};

}  // namespace tessark::graphics::shaders
