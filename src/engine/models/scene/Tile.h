#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Rectangle.h"

namespace platform {
class BitmapData;
class Tilesheet;
}  // namespace platform

namespace tessark::models::scene {

class Tileset;

// One tile of a tileset, shared by every cell that shows it, so an animated
// tile animates in step everywhere. An animated tile (two or more durations)
// has its own strip of frames side by side.
class Tile {
public:
    Tile(int tileID, int collisionID, std::string metadata, int frameIndex, std::vector<int> durations,
         Tileset* parent);

    std::shared_ptr<platform::Tilesheet> data;  // frames of the strip; null for a still tile or an unloaded strip
    bool updateSource = false;
    int currTime = 0;
    int currFrame = 0;
    std::vector<int> durations;
    std::shared_ptr<platform::BitmapData> pixels;
    Tileset* parent;  // the tileset owns its tiles
    int frameIndex;
    std::string metadata;
    int collisionID;
    int tileID;

    bool isAnimated() const { return durations.size() > 1; }

    void unloadGraphics();
    void loadGraphics();
    // The current frame's rectangle in the strip, display pixels.
    platform::Rectangle getSource(int width, int height) const;
    // Advances an animated tile by the elapsed milliseconds: at most one frame per call.
    void update(double elapsed);

private:
    std::string assetKey() const;
};

}  // namespace tessark::models::scene
