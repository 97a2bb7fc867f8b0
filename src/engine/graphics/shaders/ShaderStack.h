#pragma once
#include <memory>
#include <vector>

#include "platform/Sprite.h"

namespace tessark::graphics::shaders {

class PostProcess;

// The engine's installed post-processing passes: the shader layer (put it on the
// root after every other layer) and the list in installation order. The engine
// forwards addShader / clearShaders / resetShaders here and calls capture at the
// end of its drawing.
class ShaderStack {
public:
    ShaderStack() : shaderLayer(std::make_shared<platform::Sprite>()) {}

    std::shared_ptr<platform::Sprite> shaderLayer;
    std::vector<std::shared_ptr<PostProcess>> shaders;

    // Installs a pass. A pass whose program did not build is not installed (its
    // failure was traced when it was made), so the frame is drawn as without it.
    void addShader(const std::shared_ptr<PostProcess>& pass, bool addToDisplayTree = true);
    void clearShaders();
    // After a switch between window and full screen.
    void resetShaders();
    // Sends the next frame into the first pass.
    void capture();
};

}  // namespace tessark::graphics::shaders
