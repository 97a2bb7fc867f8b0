#pragma once
#include <memory>
#include <string>

#include "engine/graphics/shaders/BasicShader.h"

namespace tessark::graphics::shaders {

// Sharpens by the difference to the four neighbours.
class SharpenShader : public BasicShader {
public:
    static const char* const fragmentSource;

    explicit SharpenShader(double amount = 2.0);
    virtual void setAmount(double amount) { setProperty("amount", amount); }
};

}  // namespace tessark::graphics::shaders
