#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/models/Resource.h"
#include "platform/Rectangle.h"

namespace platform {
class BitmapData;
class Tilesheet;
}  // namespace platform

namespace tessark::models::scene {

class Tile;

// One sheet image cut into equal tiles. The sheet on disk is a plain grid; at
// load a copy with a one-pixel border around every tile (repeating the tile's
// edge) is built, so smoothed drawing never bleeds a neighbour's pixels.
class Tileset : public Resource {
public:
    RUNTIME_CLASS(Tileset)

    Tileset(int ID, int atlasID, const std::string& name, int framesAcross, int framesDown, int tileWidth,
            int tileHeight, std::vector<std::shared_ptr<Tile>> tiles);
    ~Tileset() override;

    // Tile ID to the index of its rectangle in `tilesheet`; -1 for none.
    std::vector<int> sheetMap;
    // Drawing record shared by every tile drawn from this tileset: x, y, sheet index.
    std::array<double, 3> data{0, 0, 0};
    std::shared_ptr<platform::Tilesheet> tilesheet;
    std::shared_ptr<platform::BitmapData> pixels;
    std::vector<std::shared_ptr<Tile>> tiles;  // by tile ID; entries may be null
    int tileHeight;
    int tileWidth;
    int framesDown;
    int framesAcross;

    static inline platform::Rectangle temp;

    void unloadGraphics() override;
    void loadGraphics() override;
    std::shared_ptr<platform::BitmapData> convertPixels(platform::BitmapData& source) const;
    platform::Rectangle getImageSourceForTile(int tileID, int w, int h) const;
    void setupTilesheet();

    // The sheet index of the tile, 0 when it has none.
    int sheetIndex(int tileID) const {
        return tileID >= 0 && tileID < int(sheetMap.size()) && sheetMap[std::size_t(tileID)] >= 0
                   ? sheetMap[std::size_t(tileID)]
                   : 0;
    }
    Tile* tileAt(int tileID) const;

private:
    std::string assetKey() const { return std::to_string(ID) + ".png"; }
};

}  // namespace tessark::models::scene
