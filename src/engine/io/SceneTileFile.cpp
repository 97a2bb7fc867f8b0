/*
 * Converts a scene's tile layers to and from big-endian binary. The file holds one 32-bit length
 * per block, then each block's layer ID and z-order followed by 8-byte runs. encodeCells
 * run-length packs a sequence of (tileset, tile) cells, and write emits blocks in the layout read
 * expects. The file does not store the block count, so read takes it from the caller. read checks
 * every length against the bytes left before it reads anything.
 */
#include "engine/io/SceneTileFile.h"

#include <limits>

namespace tessark::io {

namespace {
void putInt(std::string& out, int32_t v) {
    const uint32_t u = uint32_t(v);
    // The most significant byte goes first, so 0x01020304 becomes bytes 01 02 03 04.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((u >> shift) & 0xFF));
}
void putShort(std::string& out, int16_t v) {
    const uint16_t u = uint16_t(v);
    out.push_back(char(u >> 8));
    out.push_back(char(u & 0xFF));
}

// Big-endian reads that never pass the end.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
    std::size_t remaining() const { return bytes_.size() - pos_; }
    std::size_t position() const { return pos_; }
    int32_t readInt() {
        uint32_t u = 0;
        // There is no bounds check here; read validates every length first, so each call has its
        // bytes.
        for (int i = 0; i < 4; ++i) u = (u << 8) | uint8_t(bytes_[pos_++]);
        return int32_t(u);
    }
    int16_t readShort() {
        const uint16_t u = uint16_t((uint8_t(bytes_[pos_]) << 8) | uint8_t(bytes_[pos_ + 1]));
        pos_ += 2;
        return int16_t(u);
    }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};
}  // namespace

std::vector<SceneTileRun> SceneTileFile::encodeCells(const std::vector<std::pair<int, int>>& cells) {
    std::vector<SceneTileRun> runs;
    constexpr int maxRun = std::numeric_limits<int16_t>::max();
    for (const auto& [tileset, tile] : cells) {
        // Any negative tileset becomes the empty marker (-1, 0), so empty cells merge into one run
        // whatever their tile value.
        const int16_t ts = int16_t(tileset < 0 ? -1 : tileset);
        const int16_t t = int16_t(tileset < 0 ? 0 : tile);
        // A run stops at 32767 so its length fits in a short: 40000 equal cells give runs of 32767
        // and 7233.
        if (!runs.empty() && runs.back().tilesetID == ts && runs.back().tileID == t && runs.back().length < maxRun)
            ++runs.back().length;
        else
            runs.push_back({ts, t, 1});
    }
    return runs;
}

std::string SceneTileFile::write(const std::vector<SceneTileBlock>& blocks) {
    std::string out;
    // A block's length is its 8 header bytes plus 8 per run, so a block with 3 runs gives 32.
    for (const SceneTileBlock& b : blocks) putInt(out, int32_t(8 + 8 * b.runs.size()));
    for (const SceneTileBlock& b : blocks) {
        putInt(out, b.layerID);
        putInt(out, b.zOrder);
        for (const SceneTileRun& r : b.runs) {
            // Each run starts with a zero short, which read skips.
            putShort(out, 0);
            putShort(out, r.tilesetID);
            putShort(out, r.tileID);
            putShort(out, r.length);
        }
    }
    return out;
}

std::optional<std::vector<SceneTileBlock>> SceneTileFile::read(std::string_view bytes, int blockCount,
                                                               std::string& error) {
    if (blockCount < 0) {
        error = "negative block count " + std::to_string(blockCount);
        return std::nullopt;
    }
    ByteReader in(bytes);
    // Dividing avoids computing 4 * blockCount: 10 bytes allow at most 2 lengths.
    if (in.remaining() / 4 < std::size_t(blockCount)) {
        error = "the file ends before its " + std::to_string(blockCount) + " block lengths";
        return std::nullopt;
    }
    std::vector<int32_t> lengths(static_cast<std::size_t>(blockCount));
    for (int32_t& len : lengths) len = in.readInt();
    std::size_t room = in.remaining();
    for (std::size_t k = 0; k < lengths.size(); ++k) {
        const int32_t len = lengths[k];
        // A length must be 8 plus whole runs, so 8, 16 and 24 pass while 4 and 12 fail.
        if (len < 8 || (len - 8) % 8 != 0) {
            error = "block " + std::to_string(k) + " has the bad length " + std::to_string(len);
            return std::nullopt;
        }
        if (std::size_t(len) > room) {
            error = "block " + std::to_string(k) + " runs past the end of the file";
            return std::nullopt;
        }
        // Each length is taken off the bytes left after the header, so the lengths together cannot
        // exceed the file. The reads below then stay in range, and any trailing bytes are ignored.
        room -= std::size_t(len);
    }
    std::vector<SceneTileBlock> blocks(lengths.size(), SceneTileBlock{});
    for (std::size_t k = 0; k < lengths.size(); ++k) {
        SceneTileBlock& b = blocks[k];
        b.layerID = in.readInt();
        b.zOrder = in.readInt();
        // A length of 32 gives (32 - 8) / 8 = 3 runs.
        const int32_t runCount = (lengths[k] - 8) / 8;
        b.runs.resize(std::size_t(runCount));
        for (SceneTileRun& r : b.runs) {
            // The leading short is read and discarded.
            in.readShort();
            r.tilesetID = in.readShort();
            r.tileID = in.readShort();
            r.length = in.readShort();
        }
    }
    return blocks;
}

}  // namespace tessark::io
