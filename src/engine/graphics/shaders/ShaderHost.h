#pragma once
#include <memory>

namespace platform {
class DisplayObjectContainer;
}

namespace tessark::graphics::shaders {

class PostProcess;

// What passes and effects use of the engine: installing and clearing passes, the
// root (for passes enabled on their own), and what decides the passes' output size.
class ShaderHost {
public:
    virtual ~ShaderHost() = default;
    virtual void addShader(const std::shared_ptr<PostProcess>& pass, bool addToDisplayTree = true) = 0;
    virtual void clearShaders() = 0;
    virtual platform::DisplayObjectContainer* root() = 0;
    virtual bool isInFullScreen() = 0;
    // The game's stage size × its scale, truncated (the output size in a window).
    virtual int gameWidth() = 0;
    virtual int gameHeight() = 0;

    // Set by the engine; without one, effects cannot be installed.
    static inline ShaderHost* current = nullptr;
    static void resetStatics() { current = nullptr; }
};

}  // namespace tessark::graphics::shaders
