/*
 * Draws a solid colour or a vertical two-colour gradient as one rectangle covering the given size;
 * x and y are not used.
 */
#include "engine/models/background/ColorBackground.h"

#include <numbers>

#include "platform/Graphics.h"
#include "platform/Matrix.h"

namespace tessark::models::background {

ColorBackground::ColorBackground(int colour, bool transparent)
    : Resource(0, "Color Background", -1), bgColor(colour == WHITE ? 0xFFFFFF : colour), transparent(transparent) {}

void ColorBackground::draw(platform::Graphics& graphics, int x, int y, int width, int height) {
    if (transparent) return;
    graphics.clear();
    // The mask keeps the low 24 bits, dropping a packed alpha byte.
    graphics.beginFill(uint32_t(bgColor) & 0xFFFFFFu);
    graphics.drawRect(0, 0, width, height);
    graphics.endFill();
}

GradientBackground::GradientBackground(int topColor, int bottomColor)
    : Resource(0, "Gradient Background", -1), topColor(topColor), bottomColor(bottomColor) {}

void GradientBackground::draw(platform::Graphics& graphics, int x, int y, int width, int height) {
    graphics.clear();
    platform::Matrix m;
    // An angle of pi / 2 turns the gradient to run from top to bottom.
    m.createGradientBox(width, height, std::numbers::pi / 2, 0, 0);
    graphics.beginGradientFill(platform::GradientType::LINEAR,
                               {uint32_t(topColor) & 0xFFFFFFu, uint32_t(bottomColor) & 0xFFFFFFu}, {100, 100},
                               {0, 255}, &m, platform::SpreadMethod::PAD);
    graphics.drawRect(0, 0, width, height);
    graphics.endFill();
}

}  // namespace tessark::models::background
