/*
 * Forwards each verb to the shared ShaderHost::current and to this shader's model. Every call
 * checks both for null, so with no host or no model the matching part of the call does nothing.
 */
#include "engine/graphics/shaders/BasicShader.h"

#include "engine/graphics/shaders/ShaderHost.h"
#include "platform/DisplayObjectContainer.h"

namespace tessark::graphics::shaders {

BasicShader& BasicShader::combine(BasicShader& other) {
    // The host receives this pass before the model is pointed at the other's model.
    if (ShaderHost* host = ShaderHost::current) host->addShader(model, true);
    if (model) model->set_to(other.model);
    // Returning other makes a.combine(b).combine(c) chain b into c next.
    return other;
}

void BasicShader::setTimeScale(double scale) {
    if (model) model->timeScale = scale;
}

void BasicShader::disable() {
    // Clears every shader on the host, not only this one, then detaches the model from its display
    // parent.
    if (ShaderHost* host = ShaderHost::current) host->clearShaders();
    if (model)
        if (auto* parent = model->parent()) parent->removeChild(model.get());
}

void BasicShader::enable() {
    if (ShaderHost* host = ShaderHost::current) host->addShader(model, true);
}

void BasicShader::tweenProperty(const std::string& name, double value, double duration,
                                const std::optional<platform::Easing>& easing) {
    if (model) model->tweenUniform(name, value, duration, easing);
}

void BasicShader::setProperty(const std::string& name, double value) {
    if (model) model->setUniform(name, value);
}

}  // namespace tessark::graphics::shaders
