// The scene tile file: writer and reader, run filling, collision grid, animated tiles, damaged files.
#include <fstream>
#include <random>
#include <sstream>

#include "SceneTestSupport.h"
#include "engine/io/SceneTileFile.h"
#include "engine/models/collision/Grid.h"
#include "runtime/TextError.h"
#include "runtime/Trace.h"

using namespace tessark;
using io::SceneTileBlock;
using io::SceneTileFile;
using io::SceneTileRun;
using models::scene::Tile;

namespace {

// Reads the fixture tile file whole in binary mode, so every byte, zeros included, reaches the
// string.
std::string fixtureBytes() {
    std::ifstream in(std::string(ONDRIC_FIXTURES) + "/scene/assets/data/scene-1.scn", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs are equal only when both lists have the same length and each pair matches in tileset ID,
// tile ID and length.
bool sameRuns(const std::vector<SceneTileRun>& a, const std::vector<SceneTileRun>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].tilesetID != b[i].tilesetID || a[i].tileID != b[i].tileID || a[i].length != b[i].length) return false;
    return true;
}

class TileFileTest : public scenetest::SceneTest {};

}  // namespace

TEST_F(TileFileTest, WriterRoundTripsThroughTheReader) {
    // The blocks cover negative IDs and z orders, an empty run list, header values above 16 bits,
    // and runs with lengths 0 and -4 and the 16-bit extremes. All of these must come back
    // unchanged.
    std::vector<SceneTileBlock> blocks = {
        {3, -7, {{5, 1, 12}, {-1, 0, 3}, {5, 3, 0}, {5, 2, -4}, {32767, -32768, 32767}}},
        {-2, 0, {}},
        {100000, 65536, {{5, 0, 1}}},
    };
    const std::string bytes = SceneTileFile::write(blocks);
    // The file has 4 bytes per block up front, then 8 per block header and 8 per run: 12 + 48 + 8
    // + 16 = 84.
    ASSERT_EQ(bytes.size(), 3 * 4 + (8 + 5 * 8) + 8 + (8 + 8));
    std::string error;
    auto back = SceneTileFile::read(bytes, 3, error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->size(), 3u);
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        EXPECT_EQ((*back)[k].layerID, blocks[k].layerID);
        EXPECT_EQ((*back)[k].zOrder, blocks[k].zOrder);
        EXPECT_TRUE(sameRuns((*back)[k].runs, blocks[k].runs)) << "block " << k;
    }
    // The hand-made fixture (written independently) reads back to what the writer makes of its runs.
    const std::string fixture = fixtureBytes();
    auto fromFixture = SceneTileFile::read(fixture, 2, error);
    ASSERT_TRUE(fromFixture) << error;
    // Writing the fixture's own blocks back must give its bytes exactly, which ties the writer and
    // the fixture to one layout.
    EXPECT_EQ(SceneTileFile::write(*fromFixture), fixture);
}

TEST_F(TileFileTest, EncodedCellsMergeEqualNeighboursAndSplitLongRuns) {
    // 40000 equal cells exceed the longest run of 32767, so they split into 32767 and 7233. The
    // two empty cells, with tile IDs 9 and 3, merge into one run of 2.
    std::vector<std::pair<int, int>> cells(40000, {5, 1});
    cells.push_back({-1, 9});
    cells.push_back({-1, 3});  // empty cells are equal whatever their tile ID
    cells.push_back({5, 2});
    auto runs = SceneTileFile::encodeCells(cells);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].length, 32767);
    EXPECT_EQ(runs[1].length, 40000 - 32767);
    EXPECT_EQ(runs[2].tilesetID, -1);
    EXPECT_EQ(runs[2].length, 2);
    EXPECT_EQ(runs[3].tileID, 2);
}

TEST_F(TileFileTest, EncodedGridLoadsBackCellForCell) {
    loadData();
    auto scene = sizedScene(160, 96, 32, 32);  // 5 x 3
    std::vector<std::pair<int, int>> cells;
    // Every fourth cell is empty and the rest cycle through tiles 0 to 2. Cell i sits at row i /
    // 5, column i % 5, so cell 7 is at row 1, column 2.
    for (int i = 0; i < 15; ++i) cells.push_back(i % 4 == 3 ? std::pair{-1, 0} : std::pair{5, i % 3});
    const std::string bytes = SceneTileFile::write({{1, 0, SceneTileFile::encodeCells(cells)}});
    auto table = scene->readRawLayers(&bytes, 1);
    auto* layer = table.find(1);
    ASSERT_TRUE(layer);
    for (int i = 0; i < 15; ++i) {
        Tile* t = (*layer)->getTileAt(i / 5, i % 5);
        if (cells[i].first < 0)
            EXPECT_EQ(t, nullptr) << i;
        else
            EXPECT_EQ(t, tileset().tiles[cells[i].second].get()) << i;
    }
}

TEST_F(TileFileTest, FixtureRunsWrapRowsAndFillTheGridFromTileCollision) {
    loadData();
    auto scene = sizedScene(320, 200, 32, 32);  // 10 columns, 6 rows
    const std::string bytes = fixtureBytes();
    auto table = scene->readRawLayers(&bytes, 2);
    ASSERT_EQ(table.size(), 2u);
    // Layer 1 of the fixture has z order 20. Its size comes from the scene: 320 / 32 by 200 / 32,
    // truncated.
    auto& layer = **table.find(1);
    EXPECT_EQ(layer.numCols, 10);
    EXPECT_EQ(layer.numRows, 6);
    EXPECT_EQ(layer.zOrder, 20);
    auto& ts = tileset();
    Tile* solid = ts.tiles[1].get();
    Tile* plain = ts.tiles[2].get();
    Tile* water = ts.tiles[3].get();
    // A run of 12 fills row 0 and two cells of row 1.
    for (int c = 0; c < 10; ++c) EXPECT_EQ(layer.getTileAt(0, c), solid);
    EXPECT_EQ(layer.getTileAt(1, 0), solid);
    EXPECT_EQ(layer.getTileAt(1, 1), solid);
    struct Cell {
        int row, col;
        Tile* tile;
        bool solid;
    };
    const Cell cells[] = {
        {1, 2, nullptr, false},  // tileset -1 leaves cells empty but moves on
        {1, 4, nullptr, false}, {1, 5, water, false}, {1, 6, water, false},
        {1, 7, plain, false},    // collision ID 0 is drawn but not solid
        {1, 8, nullptr, false},  // tile ID past the tileset's list
        {1, 9, nullptr, false},  // tileset ID that names no resource
        {2, 0, plain, false},    // runs of length 0 and -4 did not move the cell
        {2, 1, nullptr, false},
    };
    for (const Cell& c : cells) {
        EXPECT_EQ(layer.getTileAt(c.row, c.col), c.tile) << c.row << "," << c.col;
        // The grid is indexed column first, unlike getTileAt.
        EXPECT_EQ(layer.grid->getTile(c.col, c.row), c.solid) << c.row << "," << c.col;
    }
    for (int c = 0; c < 10; ++c) EXPECT_TRUE(layer.grid->getTile(c, 0));
    EXPECT_TRUE(layer.grid->getTile(1, 1));
    // The animated tile is used in both layers and listed once.
    ASSERT_TRUE(scene->animatedTiles);
    ASSERT_EQ(scene->animatedTiles->size(), 1u);
    EXPECT_EQ(scene->animatedTiles->front().get(), water);
    EXPECT_EQ((**table.find(2)).getTileAt(0, 0), water);
}

// Unloading the tileset's graphics leaves tile 3 with no pixels, yet reading a run of it still
// lists it as animated.
TEST_F(TileFileTest, AnimatedTilesAreListedEvenWhileTheirStripIsNotLoaded) {
    loadData();
    auto& ts = tileset();
    ts.unloadGraphics();
    ASSERT_EQ(ts.tiles[3]->pixels, nullptr);
    auto scene = sizedScene(64, 32, 32, 32);
    const std::string bytes = SceneTileFile::write({{1, 0, {{5, 3, 2}}}});
    scene->readRawLayers(&bytes, 1);
    EXPECT_EQ(scene->animatedTiles->size(), 1u);
    // Its strip loading later starts it from the first frame.
    ts.tiles[3]->currFrame = 1;
    ts.loadGraphics();
    EXPECT_NE(ts.tiles[3]->data, nullptr);
    // Loading the strip resets a frame that moved on while it was unloaded.
    EXPECT_EQ(ts.tiles[3]->currFrame, 0);
}

TEST_F(TileFileTest, BlockLengthsSetWhereTheNextBlockStarts) {
    loadData();
    auto scene = sizedScene(96, 32, 32, 32);
    // Blocks with 0, 1 and 2 runs make three different block lengths, so each block must start
    // where the previous length ends.
    const std::string bytes = SceneTileFile::write({{1, 0, {}}, {2, 0, {{5, 1, 1}}}, {3, 0, {{5, 1, 1}, {5, 2, 1}}}});
    auto table = scene->readRawLayers(&bytes, 3);
    ASSERT_EQ(table.size(), 3u);
    auto& empty = **table.find(1);
    EXPECT_TRUE(empty.noTiles);
    ASSERT_TRUE(empty.grid);  // a block without runs still has its grid
    EXPECT_EQ((**table.find(2)).getTileAt(0, 0), tileset().tiles[1].get());
    EXPECT_EQ((**table.find(3)).getTileAt(0, 1), tileset().tiles[2].get());
    // No bytes at all gives an empty table.
    EXPECT_TRUE(scene->readRawLayers(nullptr, 3).empty());
}

// Each case must trace and return an empty table rather than a partial one. The counts of 40 and
// -1 damage only the block count passed in, not the bytes.
TEST_F(TileFileTest, DamagedFilesTraceAndGiveNoTileLayers) {
    loadData();
    auto scene = sizedScene(320, 200, 32, 32);
    const std::string good = fixtureBytes();
    std::string badLength = good;
    badLength[3] = 12;  // 8 + 4: not a whole number of runs
    std::string pastEnd = good;
    pastEnd[6] = 0x7F;  // second block far longer than the file
    std::string negative = good;
    negative[0] = char(0xFF);
    const struct {
        const char* what;
        std::string bytes;
        int count;
    } cases[] = {
        {"truncated in the last block", good.substr(0, good.size() - 3), 2},
        {"truncated in the lengths", good.substr(0, 6), 2},
        {"empty", "", 1},
        {"more blocks than lengths", good, 40},
        {"negative count", good, -1},
        {"length not 8 + 8R", badLength, 2},
        {"length past the end", pastEnd, 2},
        {"negative length", negative, 2},
    };
    for (const auto& c : cases) {
        runtime::TraceCapture capture;
        auto table = scene->readRawLayers(&c.bytes, c.count);
        EXPECT_TRUE(table.empty()) << c.what;
        EXPECT_TRUE(capture.contains("damaged tile file")) << c.what;
    }
}

// A fixed seed makes any failing round repeatable. The four mutations cycle by round: truncation,
// scattered random bytes, a random first or second length word, and inserted runs of one byte.
TEST_F(TileFileTest, FuzzedFilesNeverCrashTheReader) {
    loadData();
    const std::string good = fixtureBytes();
    std::mt19937 rng(20261216);
    runtime::TraceCapture quiet;
    for (int round = 0; round < 3000; ++round) {
        std::string bytes = good;
        switch (round % 4) {
            // Case 0 may cut the file to any length, from empty to whole.
            case 0: bytes.resize(rng() % (good.size() + 1)); break;
            case 1:
                for (int k = 0; k < 1 + int(rng() % 6); ++k) bytes[rng() % bytes.size()] = char(rng());
                break;
            case 2:  // a random length word
                for (int k = 0; k < 4; ++k) bytes[(rng() % 2) * 4 + k] = char(rng());
                break;
            case 3: bytes.insert(rng() % bytes.size(), std::string(1 + rng() % 9, char(rng()))); break;
        }
        // Every seventh round uses a block count from -1 to 3 instead of the fixture's 2.
        const int count = round % 7 == 0 ? int(rng() % 5) - 1 : 2;
        // Scene sizes may be 0 while tile sizes are at least 1, which can make the grid refuse its
        // sizes.
        auto scene = sizedScene(int(rng() % 400), int(rng() % 300), 1 + int(rng() % 40), 1 + int(rng() % 40));
        try {
            auto table = scene->readRawLayers(&bytes, count);
            // Whatever survives must keep its row list and grid width consistent with the layer's
            // own counts.
            for (const auto& entry : table) {
                const auto& layer = *entry.value;
                EXPECT_EQ(int(layer.rows.size()), layer.numRows);
                if (layer.grid) {
                    EXPECT_EQ(layer.grid->columns, layer.numCols);
                }
            }
        } catch (const runtime::TextError&) {
            // A zero grid size is the grid's own reported error, not a crash.
        }
    }
}

TEST_F(TileFileTest, GridRejectsZeroSizesAndIgnoresCellsOutside) {
    try {
        // A zero height throws with this exact message.
        models::collision::Grid bad(320, 0, 32, 32);
        FAIL() << "no error";
    } catch (const runtime::TextError& e) {
        EXPECT_STREQ(e.what(), "Illegal Grid, sizes cannot be 0.");
    }
    // Sizes divide and truncate: 100 / 32 gives 3 columns and 70 / 32 gives 2 rows.
    models::collision::Grid grid(100, 70, 32, 32);
    EXPECT_EQ(grid.columns, 3);
    EXPECT_EQ(grid.rows, 2);
    // Column 3 and column -1 lie outside the grid and are ignored, so only (2, 1) is set. A third
    // argument of false clears a cell.
    grid.setTile(3, 0);
    grid.setTile(-1, 1);
    grid.setTile(2, 1);
    EXPECT_FALSE(grid.getTile(3, 0));
    EXPECT_TRUE(grid.getTile(2, 1));
    grid.setTile(2, 1, false);
    EXPECT_FALSE(grid.getTile(2, 1));
}

TEST_F(TileFileTest, OversizedTileGridIsAnError) {
    loadData();
    // Two billion one-pixel tiles each way is more than the reader will build, and it throws
    // rather than allocating.
    auto scene = sizedScene(2000000000, 2000000000, 1, 1);
    const std::string bytes = SceneTileFile::write({{1, 0, {}}});
    EXPECT_THROW(scene->readRawLayers(&bytes, 1), runtime::TextError);
}
