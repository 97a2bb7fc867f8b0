#pragma once
#include <memory>

#include "engine/graphics/transitions/Transition.h"

namespace tessark::graphics::transitions {

// Lays a still picture of the old screen over the new scene and fades it away.
class CrossfadeTransition : public Transition {
public:
    CrossfadeTransition(std::shared_ptr<platform::DisplayObject> oldImg, double duration);

    std::shared_ptr<platform::Shape> rect;
    std::shared_ptr<platform::BitmapData> bitmap;
    std::shared_ptr<platform::DisplayObject> oldImg;

    void start() override;
    void cleanup() override;

private:
    double alpha_ = 1;
};

}  // namespace tessark::graphics::transitions
