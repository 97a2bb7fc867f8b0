#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/graphics/transitions/Transition.h"

namespace tessark::graphics::transitions {

// A circle around the screen centre through which the scene shows: growing ("in")
// or shrinking ("out").
class CircleTransition : public Transition {
public:
    CircleTransition(const std::string& direction, double duration, uint32_t color = 0xff000000);

    std::shared_ptr<platform::Shape> s;
    std::shared_ptr<platform::BitmapData> circleImg;
    int endRadius = 0;
    int beginRadius = 0;
    int radius = 0;
    uint32_t color;

    void start() override;
    void draw(G* g) override;
    void cleanup() override;

private:
    double radius_ = 0;  // tweened; stored truncated in `radius`
};

}  // namespace tessark::graphics::transitions
