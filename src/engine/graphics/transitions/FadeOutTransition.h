#pragma once
#include <cstdint>
#include <memory>

#include "engine/graphics/transitions/Transition.h"

namespace tessark::graphics::transitions {

// Covers the screen with a colour whose opacity goes from 0 to 1.
class FadeOutTransition : public Transition {
public:
    explicit FadeOutTransition(double duration, uint32_t color = 0xff000000);

    std::shared_ptr<platform::Shape> rect;
    uint32_t color;

    void start() override;
    void cleanup() override;

protected:
    // The fade-in runs the same cover the other way.
    void startFade(double fromAlpha, double toAlpha);
    double alpha_ = 0;  // tweened; mirrored into the cover
};

}  // namespace tessark::graphics::transitions
