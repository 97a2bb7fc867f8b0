#pragma once
#include "engine/graphics/transitions/FadeOutTransition.h"

namespace tessark::graphics::transitions {

// Uncovers the screen: a colour cover whose opacity goes from 1 to 0.
class FadeInTransition : public FadeOutTransition {
public:
    explicit FadeInTransition(double duration, uint32_t color = 0xff000000) : FadeOutTransition(duration, color) {}
    void start() override { startFade(1, 0); }
};

}  // namespace tessark::graphics::transitions
