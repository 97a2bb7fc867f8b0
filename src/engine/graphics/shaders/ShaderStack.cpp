#include "engine/graphics/shaders/ShaderStack.h"

#include "engine/graphics/shaders/PostProcess.h"
#include "runtime/Trace.h"

namespace tessark::graphics::shaders {

void ShaderStack::addShader(const std::shared_ptr<PostProcess>& pass, bool addToDisplayTree) {
    if (!pass || !pass->usable()) return;
    if (hasList && pass->renderTo == pass->defaultFramebuffer) {
        for (const auto& installed : shaders)
            if (installed->renderTo == installed->defaultFramebuffer) {
                runtime::trace("Enabling a shader over an existing shader. Clearing existing shader first.");
                clearShaders();
                break;
            }
    }
    if (addToDisplayTree) shaderLayer->addChild(pass);
    shaders.push_back(pass);
    hasList = true;
}

void ShaderStack::clearShaders() {
    shaderLayer->removeChildren();
    shaders.clear();
}

void ShaderStack::resetShaders() {
    for (const auto& pass : shaders) pass->rebuild();
}

void ShaderStack::capture() {
    if (!shaders.empty()) shaders.front()->capture();
}

}  // namespace tessark::graphics::shaders
