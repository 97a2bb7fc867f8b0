#pragma once

namespace platform {
class Graphics;
}

namespace tessark::models::background {

// What the engine's colour layer draws: a colour, a gradient, or nothing.
class Background {
public:
    virtual ~Background() = default;
    virtual void draw(platform::Graphics& graphics, int x, int y, int width, int height) = 0;
    virtual void update() = 0;
};

}  // namespace tessark::models::background
