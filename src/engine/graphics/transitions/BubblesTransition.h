#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/transitions/Transition.h"
#include "platform/Point.h"

namespace tessark::graphics::transitions {

// A grid of jittered circles that grow until they cover the screen: "in" shows the
// scene through them, "out" fills them with the colour.
class BubblesTransition : public Transition {
public:
    BubblesTransition(const std::string& direction, double duration, int numBubbles = 50, uint32_t color = 0xff000000);

    int screenHeight = 0, screenWidth = 0;
    std::vector<platform::Point> bubblePositions;
    std::shared_ptr<platform::BitmapData> drawBitmap;
    platform::Graphics* graphics = nullptr;
    std::shared_ptr<platform::Shape> rect;
    double endRadius = 0, beginRadius = 0;
    double radius = 0;
    int numBubbles;
    uint32_t color;

    void start() override;
    void draw(G* g) override;
    void cleanup() override;
};

}  // namespace tessark::graphics::transitions
