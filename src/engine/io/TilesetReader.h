#pragma once
#include "engine/io/AbstractReader.h"

namespace tessark::models::scene {
class Tile;
class Tileset;
}  // namespace tessark::models::scene

namespace tessark::io {

// Builds tilesets with their tiles from "tileset" elements of the resource list.
class TilesetReader : public AbstractReader {
public:
    // Tile IDs above this are refused; a bad file could ask for a list of billions.
    static constexpr int MAX_TILE_ID = 65535;

    std::shared_ptr<models::scene::Tile> readTile(pugi::xml_node xml, models::scene::Tileset& tileset);
    std::shared_ptr<models::Resource> read(int ID, int atlasID, const std::string& type, const std::string& name,
                                           pugi::xml_node xml) override;
    bool accepts(const std::string& type) const override { return type == "tileset"; }
};

}  // namespace tessark::io
