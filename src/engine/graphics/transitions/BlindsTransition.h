#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/graphics/transitions/Transition.h"
#include "platform/Rectangle.h"

namespace tessark::graphics::transitions {

// Full-height bars, one per slot of width W / numBlinds: "in" bars narrow toward
// their slot's right edge, "out" bars grow from the left edge until they meet.
class BlindsTransition : public Transition {
public:
    BlindsTransition(const std::string& direction, double duration, int numBlinds, uint32_t color);

    platform::Graphics* graphics = nullptr;
    std::shared_ptr<platform::Shape> rect;
    platform::Rectangle blindRect;
    double endBlindWidth = 0, beginBlindWidth = 0;
    double blindWidth = 0;
    int numBlinds;
    uint32_t color;

    void start() override;
    void draw(G* g) override;
    void cleanup() override;
};

}  // namespace tessark::graphics::transitions
