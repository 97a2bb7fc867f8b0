#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/graphics/shaders/PostProcess.h"

namespace tessark::graphics::shaders {

// Base of the ready-made screen effects: a handle on one pass (`model`) whose verbs
// install, chain, remove and tune it through the engine.
class BasicShader {
public:
    BasicShader() = default;
    virtual ~BasicShader() = default;

    std::shared_ptr<PostProcess> model;

    // Installs this pass drawing into the other's; returns the other so calls chain.
    virtual BasicShader& combine(BasicShader& other);
    virtual void setTimeScale(double scale);
    virtual void disable();
    virtual void enable();
    virtual void tweenProperty(const std::string& name, double value, double duration = 1.0,
                               const std::optional<platform::Easing>& easing = std::nullopt);
    virtual void setProperty(const std::string& name, double value);
};

}  // namespace tessark::graphics::shaders
