#pragma once
#include "engine/models/Resource.h"
#include "engine/models/background/Background.h"

namespace tessark::models::background {

// One solid colour over the screen.
class ColorBackground : public Resource, public Background {
public:
    RUNTIME_CLASS(ColorBackground)

    static constexpr int WHITE = -1;
    static constexpr int TRANSPARENT = -2;

    // `transparent` is its own flag, so a packed colour that happens to equal
    // TRANSPARENT (255, 255, 254 with its alpha byte) still draws.
    explicit ColorBackground(int colour, bool transparent = false);

    int bgColor;
    bool transparent;

    void draw(platform::Graphics& graphics, int x, int y, int width, int height) override;
    void update() override {}
};

// A vertical two-colour gradient over the screen.
class GradientBackground : public Resource, public Background {
public:
    RUNTIME_CLASS(GradientBackground)

    GradientBackground(int topColor, int bottomColor);

    int topColor;
    int bottomColor;

    void draw(platform::Graphics& graphics, int x, int y, int width, int height) override;
    void update() override {}
};

}  // namespace tessark::models::background
