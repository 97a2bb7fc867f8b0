/*
 * Declares the tint pass. setColor splits a packed integer colour into three 0–1 properties, and
 * setAmount sets the mix weight.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/graphics/shaders/BasicShader.h"

namespace tessark::graphics::shaders {

// Mixes every pixel toward one colour by `amount`.
class TintShader : public BasicShader {
public:
    static const char* const fragmentSource;

    explicit TintShader(int color, double amount = 1.0);
    virtual void setColor(int color) {
        // Only the low 24 bits are read: 0x80FF00 gives red 128/255 ≈ 0.502, green 1 and blue 0.
        // Any byte above them is ignored.
        setProperty("red", ((color >> 16) & 0xFF) / 255.0);
        setProperty("green", ((color >> 8) & 0xFF) / 255.0);
        setProperty("blue", (color & 0xFF) / 255.0);
    }
    virtual void setAmount(double amount) { setProperty("amount", amount); }
};

}  // namespace tessark::graphics::shaders
