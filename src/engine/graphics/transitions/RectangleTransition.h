#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/graphics/transitions/Transition.h"

namespace tessark::graphics::transitions {

// A centred window through which the scene shows: growing ("in") or shrinking ("out").
class RectangleTransition : public Transition {
public:
    RectangleTransition(const std::string& direction, double duration, uint32_t color);

    std::shared_ptr<platform::Shape> rect;
    int endHeight = 0, beginHeight = 0, endWidth = 0, beginWidth = 0;
    int height = 0, width = 0;
    uint32_t color;
    platform::Graphics* graphics = nullptr;
    std::shared_ptr<platform::BitmapData> rectangleImg;

    void start() override;
    void draw(G* g) override;
    void cleanup() override;

private:
    double width_ = 0, height_ = 0;  // tweened; stored truncated
};

}  // namespace tessark::graphics::transitions
