#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessark::io {

// The scene tile file (".scn"): N big-endian int32 block lengths, then N blocks
// of layer ID, z-order (int32) and 8-byte runs of reserved, tileset ID (-1 for
// no tile), tile ID and run length (int16), filling cells row by row.
struct SceneTileRun {
    int16_t tilesetID = -1;
    int16_t tileID = 0;
    int16_t length = 0;
};

struct SceneTileBlock {
    int32_t layerID = 0;
    int32_t zOrder = 0;
    std::vector<SceneTileRun> runs;
};

class SceneTileFile {
public:
    // Runs of equal cells, in order; a cell is (tileset ID, tile ID), tileset -1 meaning empty.
    // Runs longer than an int16 allows are split.
    static std::vector<SceneTileRun> encodeCells(const std::vector<std::pair<int, int>>& cells);
    static std::string write(const std::vector<SceneTileBlock>& blocks);

    // The blocks of a file that should hold `blockCount` of them. Every length and
    // count is checked against the bytes: a truncated or inconsistent file gives
    // nothing, with the reason in `error`.
    static std::optional<std::vector<SceneTileBlock>> read(std::string_view bytes, int blockCount, std::string& error);
};

}  // namespace tessark::io
