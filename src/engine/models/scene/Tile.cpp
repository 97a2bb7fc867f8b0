/*
 * Runs one tileset tile's animation. A tile with two or more frame durations loads its own image
 * strip, cuts it into equal frame rectangles laid side by side, and steps through them as update
 * receives elapsed milliseconds. The tileset drives loading and unloading, and the tile layer
 * reads currFrame and data when drawing and clears updateSource.
 */
#include "engine/models/scene/Tile.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/data/Data.h"
#include "engine/models/scene/Tileset.h"
#include "platform/Tilesheet.h"

namespace tessark::models::scene {

Tile::Tile(int tileID, int collisionID, std::string metadata, int frameIndex, std::vector<int> durations,
           Tileset* parent)
    : durations(std::move(durations)), parent(parent), frameIndex(frameIndex), metadata(std::move(metadata)),
      collisionID(collisionID), tileID(tileID) {
    // Graphics load here only while the parent's atlas is active. Otherwise the tileset loads them
    // later.
    if (parent && parent->isAtlasActive()) loadGraphics();
    currFrame = 0;
    currTime = 0;
    updateSource = false;
}

// Gives the tile's key for its strip. For example, tileset 3, tile 7 gives "3-7.png", which is
// kept apart from the tileset's own "3.png".
std::string Tile::assetKey() const { return std::to_string(parent->ID) + "-" + std::to_string(tileID) + ".png"; }

void Tile::loadGraphics() {
    if (!isAnimated() || !parent) {
        pixels = nullptr;
        return;
    }
    const std::string path = "assets/graphics/" + Engine::IMG_BASE + "/tileset-" + std::to_string(parent->ID) + "-" +
                             std::to_string(tileID) + ".png";
    pixels = Data::get()->getGraphicAsset(assetKey(), path);
    if (!pixels) return;
    data = std::make_shared<platform::Tilesheet>(pixels);
    // Each pass points currFrame at frame k, so getSource returns that frame's rectangle.
    for (int k = 0; k < int(durations.size()); ++k) {
        currFrame = k;
        data->addTileRect(getSource(parent->tileWidth, parent->tileHeight));
    }
    // Start the animation from its first frame whenever the strip (re)loads, so a
    // tile whose atlas loads with the scene does not sit on its last frame.
    currFrame = 0;
    currTime = 0;
}

void Tile::unloadGraphics() {
    pixels = nullptr;
    data = nullptr;
    if (isAnimated() && parent && Data::instance) Data::instance->resourceAssets.erase(assetKey());
}

platform::Rectangle Tile::getSource(int width, int height) const {
    const double s = Engine::SCALE;
    // Frames sit in one row. For example, with scale 2, width 16 and frame 3, this gives x 96,
    // width 32 and height 32.
    return {s * (double(width) * currFrame), 0, s * width, s * height};
}

void Tile::update(double elapsed) {
    if (durations.size() == 1) return;
    // Fractions of a millisecond are dropped.
    currTime += int(std::trunc(std::floor(elapsed)));
    const int n = int(durations.size());
    const int d = currFrame >= 0 && currFrame < n ? durations[std::size_t(currFrame)] : 0;
    // The remainder is carried over. For example, with durations {100, 50}, currTime 90 and
    // elapsed 30, currTime reaches 120, then drops to 20, and the tile moves to frame 1.
    if (currTime > d) {
        currTime -= d;
        updateSource = true;
        ++currFrame;
        if (currFrame >= n) currFrame = 0;
    }
}

}  // namespace tessark::models::scene
