/*
 * A transition that grows circles on a jittered grid until they cover the screen. start sizes a
 * grid of square cells, close to numBubbles of them, that follows the screen's aspect. It places
 * one randomly offset centre per cell and tweens the radius from 0 to the cell diagonal. draw
 * repaints each frame. For "in", it draws a colour cover and fills the circles with a fresh
 * capture of the scene. For "out", it fills the circles with the colour.
 */
#include "engine/graphics/transitions/BubblesTransition.h"

#include <cmath>

#include "platform/BitmapData.h"
#include "platform/Sprite.h"
#include "runtime/Random.h"

namespace tessark::graphics::transitions {

BubblesTransition::BubblesTransition(const std::string& dir, double d, int bubbles, uint32_t c)
    : Transition(d), numBubbles(bubbles), color(c) {
    direction = dir;
}

void BubblesTransition::start() {
    active = true;
    hide(rect);
    rect = std::make_shared<platform::Shape>();
    graphics = &rect->graphics;
    screenWidth = int(screenW());
    screenHeight = int(screenH());
    if (direction == IN) cover(*graphics, color, screenWidth, screenHeight);
    drawBitmap = std::make_shared<platform::BitmapData>(screenWidth, screenHeight);

    bubblePositions.clear();
    beginRadius = endRadius = 0;
    if (screenWidth > 0 && screenHeight > 0) {
        double ratio = double(screenWidth) / screenHeight;
        // Rows × columns comes to about numBubbles, with columns / rows close to the aspect. For
        // 800×450 and 50 bubbles: ratio 1.778, rows = int(sqrt(28.125)) = 5, columns = int(8.89) =
        // 8, and the cell is 90.
        int rows = int(std::sqrt(numBubbles / ratio));
        int columns = int(rows * ratio);
        // Too few bubbles for one row: none at all.
        if (rows > 0 && columns > 0) {
            double cell = double(screenHeight) / rows;
            // Negative overflow centres a narrower grid: 8 × 90 = 720 against 800 gives overflowX
            // -80 and x0 40.
            int overflowX = int(columns * cell - screenWidth), overflowY = int(rows * cell - screenHeight);
            double x0 = -overflowX * 0.5, y0 = -overflowY * 0.5;
            auto& random = runtime::Random::shared();
            bubblePositions.reserve(size_t(rows) * columns);
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < columns; ++c) {
                    // The jitter runs from 0 to cell pixels inclusive (floor of [0, cell + 1)) and
                    // is added to each cell's top-left corner.
                    int jy = int(std::floor(random.nextDouble() * (cell + 1)));
                    int jx = int(std::floor(random.nextDouble() * (cell + 1)));
                    bubblePositions.emplace_back(x0 + c * cell + jx, y0 + r * cell + jy);
                }
            // The cell diagonal, 128 for a cell of 90, lets each circle reach every corner of its
            // own cell wherever its centre fell.
            endRadius = int(std::ceil(cell * std::sqrt(2.0)));
        }
    }
    // beginRadius is always 0 here. A grid too small for one row leaves endRadius 0 and no
    // positions, so no circle is drawn.
    radius = beginRadius;
    show(rect);
    tweenTo({{0, &radius, endRadius}});
}

void BubblesTransition::draw(G*) {
    if (!rect) return;
    graphics->clear();
    if (direction == IN) {
        // The scene is captured again every frame, so the circles show it as it moves.
        captureMaster(*drawBitmap);
        cover(*graphics, color, screenWidth, screenHeight);
        for (const platform::Point& p : bubblePositions) {
            graphics->beginBitmapFill(drawBitmap);
            graphics->drawCircle(p.x, p.y, radius);
            graphics->endFill();
        }
    } else if (direction == OUT) {
        for (const platform::Point& p : bubblePositions) {
            graphics->beginFill(color);
            graphics->drawCircle(p.x, p.y, radius);
            graphics->endFill();
        }
    }
}

void BubblesTransition::cleanup() {
    graphics = nullptr;
    hide(rect);
}

}  // namespace tessark::graphics::transitions
