/*
 * Builds a Tileset from a tileset element and fills its tile list from the child elements, each
 * placed at its own id. The list grows to the highest id seen, so ids that are skipped leave null
 * entries. Ids outside 0 to MAX_TILE_ID are traced and dropped. setupTilesheet runs only once
 * every tile is placed.
 */
#include "engine/io/TilesetReader.h"

#include <algorithm>
#include <climits>

#include "engine/io/TextSplit.h"
#include "engine/io/XmlReader.h"
#include "engine/models/scene/Tile.h"
#include "engine/models/scene/Tileset.h"
#include "runtime/Parse.h"
#include "runtime/Trace.h"

namespace tessark::io {

using models::scene::Tile;
using models::scene::Tileset;

std::shared_ptr<models::Resource> TilesetReader::read(int ID, int atlasID, const std::string& type,
                                                      const std::string& name, pugi::xml_node xml) {
    const int across = xml::attInt(xml, "across");
    const int down = xml::attInt(xml, "down");
    const int tw = xml::attInt(xml, "tw");
    const int th = xml::attInt(xml, "th");
    auto tileset = std::make_shared<Tileset>(ID, atlasID, name, across, down, tw, th,
                                             std::vector<std::shared_ptr<Tile>>{});
    for (pugi::xml_node e : xml::elements(xml)) {
        // The tile is read before its id is range-checked, so a tile missing a required attribute
        // throws even when its id would have been dropped.
        std::shared_ptr<Tile> t = readTile(e, *tileset);
        const int id = xml::attInt(e, "id");
        if (id < 0 || id > MAX_TILE_ID) {
            runtime::trace("Tileset " + std::to_string(ID) + ": tile ID " + std::to_string(id) + " is out of range");
            continue;
        }
        if (id >= int(tileset->tiles.size())) tileset->tiles.resize(std::size_t(id) + 1);
        tileset->tiles[std::size_t(id)] = std::move(t);
    }
    tileset->setupTilesheet();
    return tileset;
}

std::shared_ptr<Tile> TilesetReader::readTile(pugi::xml_node e, Tileset& tileset) {
    const int id = xml::attInt(e, "id");
    const int collision = xml::attInt(e, "collision");
    const std::string data = xml::att(e, "data");
    const int frames = xml::attInt(e, "frames");
    std::vector<int> durations;
    for (const std::string& piece : splitText(xml::att(e, "durations"), ',')) {
        const long long d = runtime::readInt(piece);
        // Lowered to a whole number of 10 ms logic steps (floor, also below 0); the
        // lowest step that still fits an int stops the floor.
        const long long floored = d >= 0 ? d / 10 * 10 : -((-d + 9) / 10) * 10;
        // Example: 25 gives 20 and -5 gives -10. INT_MIN / 10 * 10 is -2147483640, so anything
        // lower is held there; everything then fits an int.
        durations.push_back(int(std::max<long long>(floored, INT_MIN / 10 * 10)));
    }
    return std::make_shared<Tile>(id, collision, data, frames, std::move(durations), &tileset);
}

}  // namespace tessark::io
