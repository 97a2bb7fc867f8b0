#pragma once
#include <memory>
#include <string>

#include "engine/graphics/transitions/Transition.h"
#include "platform/Matrix.h"

namespace tessark::graphics::transitions {

// Pushes a still picture of the old scene off the screen while the live scene
// slides in edge to edge with it from the opposite side.
class SlideTransition : public Transition {
public:
    static inline const std::string SLIDE_UP = "up";
    static inline const std::string SLIDE_DOWN = "down";
    static inline const std::string SLIDE_LEFT = "left";
    static inline const std::string SLIDE_RIGHT = "right";

    SlideTransition(std::shared_ptr<platform::DisplayObject> sceneSpr, double duration, const std::string& direction);

    std::shared_ptr<platform::Shape> rect;
    double ty = 0, tx = 0;
    platform::Matrix newSceneMatrix;
    platform::Matrix oldSceneMatrix;
    platform::Graphics* graphics = nullptr;
    std::shared_ptr<platform::BitmapData> drawBitmap;
    std::shared_ptr<platform::BitmapData> newBitmap;
    std::shared_ptr<platform::BitmapData> oldBitmap;
    std::shared_ptr<platform::DisplayObject> sceneSpr;

    void start() override;
    void draw(G* g) override;
    void cleanup() override;
};

}  // namespace tessark::graphics::transitions
