/*
 * Keeps the installed post-processing passes in order and adds them to the shader layer. addShader
 * never leaves two passes that render to the default framebuffer: adding a second one clears every
 * pass first.
 */
#include "engine/graphics/shaders/ShaderStack.h"

#include <algorithm>

#include "engine/graphics/shaders/PostProcess.h"
#include "runtime/Trace.h"

namespace tessark::graphics::shaders {

void ShaderStack::addShader(const std::shared_ptr<PostProcess>& pass, bool addToDisplayTree) {
    if (!pass || !pass->usable()) return;
    auto toWindow = [](const std::shared_ptr<PostProcess>& p) { return p->renderTo == p->defaultFramebuffer; };
    if (toWindow(pass) && std::any_of(shaders.begin(), shaders.end(), toWindow)) {
        runtime::trace("Enabling a shader over an existing shader. Clearing existing shader first.");
        clearShaders();
    }
    // With addToDisplayTree false the pass is still listed, so resetShaders reaches it, but it is
    // not made a child of the layer.
    if (addToDisplayTree) shaderLayer->addChild(pass);
    shaders.push_back(pass);
}

void ShaderStack::clearShaders() {
    shaderLayer->removeChildren();
    shaders.clear();
}

void ShaderStack::resetShaders() {
    for (const auto& pass : shaders) pass->rebuild();
}

void ShaderStack::capture() {
    // Only the first pass is told to capture; an empty stack makes this a no-op.
    if (!shaders.empty()) shaders.front()->capture();
}

}  // namespace tessark::graphics::shaders
