/*
 * Declares the contrast, saturation and brightness effect, a factory that sets one of the three,
 * and setters that write the matching uniforms.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/graphics/shaders/BasicShader.h"

namespace tessark::graphics::shaders {

// Contrast, saturation and brightness.
class CSBShader : public BasicShader {
public:
    // Value in one slot, 1 in the others: "contrast", "saturation", anything else brightness.
    static std::shared_ptr<CSBShader> create(const std::string& property = "contrast", double value = 1.0) {
        // Names are matched exactly, so any other string, a misspelling included, lands on
        // brightness; values go to the constructor in its order contrast, brightness, saturation.
        if (property == "contrast") return std::make_shared<CSBShader>(value, 1.0, 1.0);
        if (property == "saturation") return std::make_shared<CSBShader>(1.0, 1.0, value);
        return std::make_shared<CSBShader>(1.0, value, 1.0);
    }
    static const char* const fragmentSource;

    explicit CSBShader(double contrast = 1.0, double brightness = 1.0, double saturation = 1.0);
    virtual void setSaturation(double value) { setProperty("saturation", value); }
    virtual void setBrightness(double value) { setProperty("brightness", value); }
    virtual void setContrast(double value) { setProperty("contrast", value); }
};

}  // namespace tessark::graphics::shaders
