// Tilesets: the bordered sheet copy, tile rectangles, the tileset reader.
#include "SceneTestSupport.h"
#include "engine/io/TilesetReader.h"
#include "engine/io/XmlReader.h"
#include "engine/models/scene/SceneClasses.h"
#include "platform/BitmapData.h"
#include "runtime/ClassRegistry.h"
#include "platform/Tilesheet.h"
#include "runtime/TextError.h"

using namespace tessark;
using models::scene::Tile;
using models::scene::Tileset;

namespace {

// SetUp runs the scene fixture's own setup first and then loadData, so the data tests below find
// the loaded tileset and resources.
class TilesetTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        loadData();
    }
    // A tileset of an inactive atlas, so nothing loads by itself.
    std::shared_ptr<Tileset> make(int across, int tw, int th, const std::vector<int>& frameIndexes) {
        // Tileset 70 is built with an empty tile list and filled afterwards, so each Tile can hold
        // the tileset's pointer as its parent.
        auto ts = std::make_shared<Tileset>(70, 1, "T", across, 1, tw, th, std::vector<std::shared_ptr<Tile>>{});
        // A negative frame index leaves a null slot at that tile ID; every other tile gets
        // collision -1, empty metadata and one 100 ms duration.
        for (std::size_t i = 0; i < frameIndexes.size(); ++i)
            ts->tiles.push_back(frameIndexes[i] < 0 ? nullptr
                                                    : std::make_shared<Tile>(int(i), -1, "", frameIndexes[i],
                                                                             std::vector<int>{100}, ts.get()));
        return ts;
    }
    // Parses the XML text under the name resources.xml and reads its root as resource 71; the cast
    // gives null if the reader returns anything other than a Tileset.
    static std::shared_ptr<Tileset> read(const std::string& xml) {
        auto doc = io::XmlDocument::parse(xml, "resources.xml");
        auto made = io::TilesetReader().read(71, 1, "tileset", "Read", doc->root());
        return std::dynamic_pointer_cast<Tileset>(made);
    }
};

// Puts x in bits 8 to 15 and y in bits 0 to 7 under full alpha, so a pixel read from the copy
// names the source pixel it came from (x < 256, y < 256).
uint32_t px(int x, int y) { return 0xFF000000u | uint32_t(x) << 8 | uint32_t(y); }

}  // namespace

TEST_F(TilesetTest, BorderedCopyFramesEveryTileWithItsOwnEdge) {
    // At scale 2 each 16-pixel tile is a 32-pixel block of the sheet, so the 64 x 32 bitmap holds
    // exactly the two tiles.
    Engine::SCALE = 2;
    auto ts = make(2, 16, 16, {0, 1});
    ts->pixels = std::make_shared<platform::BitmapData>(64, 32, true, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) ts->pixels->setPixel32(x, y, px(x, y));
    ts->setupTilesheet();
    ASSERT_TRUE(ts->tilesheet);
    platform::BitmapData& copy = *ts->tilesheet->image();
    // Each block gains one pixel on every side: 2 × (32 + 2) = 68 wide and 32 + 2 = 34 high.
    EXPECT_EQ(copy.width(), 68);
    EXPECT_EQ(copy.height(), 34);
    // Tile 1's rectangle skips tile 0's 34-pixel column and its own left border: x = 34 + 1 = 35,
    // y = 1, at the scaled size 32.
    const platform::Rectangle r = ts->getImageSourceForTile(1, 16, 16);
    EXPECT_EQ(r.x, 35);
    EXPECT_EQ(r.y, 1);
    EXPECT_EQ(r.width, 32);
    EXPECT_EQ(r.height, 32);
    EXPECT_EQ(ts->sheetIndex(1), 1);
    // Tile 1's block at (35, 1) is source (32, 0)…(63, 31); its border repeats its edge.
    EXPECT_EQ(copy.getPixel32(35, 1), px(32, 0));
    // The block's last pixel: 35 + 31 = 66 and 1 + 31 = 32.
    EXPECT_EQ(copy.getPixel32(66, 32), px(63, 31));
    EXPECT_EQ(copy.getPixel32(40, 0), px(37, 0));    // top border
    EXPECT_EQ(copy.getPixel32(40, 33), px(37, 31));  // bottom border
    EXPECT_EQ(copy.getPixel32(34, 9), px(32, 8));    // left border: tile 1's own edge, not tile 0's
    EXPECT_EQ(copy.getPixel32(33, 9), px(31, 8));    // tile 0's right border
    EXPECT_EQ(copy.getPixel32(67, 9), px(63, 8));
    // The corners of the borders, and the copy's own corner, keep the clear fill.
    for (auto [x, y] : {std::pair{34, 0}, {67, 0}, {34, 33}, {67, 33}, {0, 0}}) EXPECT_EQ(copy.getPixel32(x, y), 0u);
}

TEST_F(TilesetTest, PartialTilesAndNullEntries) {
    auto ts = make(2, 16, 16, {0, -1, 1});
    ts->pixels = std::make_shared<platform::BitmapData>(40, 16, true, 0xFFFF0000);
    ts->setupTilesheet();
    platform::BitmapData& copy = *ts->tilesheet->image();
    // The sheet here is 40 wide with 16-pixel tiles: two whole tiles each add a border pair, 40 +
    // 2 × 2 = 44; the 8-pixel leftover keeps its room but stays clear.
    EXPECT_EQ(copy.width(), 44);
    EXPECT_EQ(copy.height(), 18);
    EXPECT_EQ(copy.getPixel32(35, 5), 0xFFFF0000u);  // last whole tile's right border
    EXPECT_EQ(copy.getPixel32(36, 5), 0u);           // the partial strip is not copied
    EXPECT_EQ(copy.getPixel32(43, 5), 0u);
    // Only whole tiles are cut, and sheetMap maps each tile ID to its sheet index, with -1 for the
    // null tile.
    EXPECT_EQ(ts->tilesheet->tileCount(), 2);
    EXPECT_EQ(ts->sheetMap, (std::vector<int>{0, -1, 1}));
    // The null tile gets a rectangle at the origin with the tile size.
    const platform::Rectangle none = ts->getImageSourceForTile(1, 16, 16);
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.width, 16);
    // Frame index 23 of a sheet 10 across: column 3, row 2.
    auto wide = make(10, 16, 16, {23});
    // 23 across 10 is column 3, row 2; with 18-pixel bordered blocks, x = 3 × 18 + 1 = 55 and y =
    // 2 × 18 + 1 = 37.
    const platform::Rectangle r = wide->getImageSourceForTile(0, 16, 16);
    EXPECT_EQ(r.x, 55);
    EXPECT_EQ(r.y, 37);
}

// Extreme numbers in a tileset stay in range: the lowest duration floors to the lowest
// 10 ms step an int holds, and a far frame of a wide tile is placed past the int range.
TEST_F(TilesetTest, ExtremeNumbersStayInRange) {
    auto ts = read(R"(<tileset across="1" down="1" tw="8" th="8">
        <tile id="0" collision="-1" data="" frames="1" durations="-2147483648,-15,2147483647"/>
    </tileset>)");
    ASSERT_TRUE(ts);
    // -15 floors to -20, not -10, and 2147483647 drops to 2147483640.
    EXPECT_EQ(ts->tiles[0]->durations, (std::vector<int>{-2147483640, -20, 2147483640}));

    Engine::SCALE = 1;
    // Frame 399 across 100 is column 99, row 3; the expected values are built in double because 99
    // × 100000000 is past the int range.
    auto wide = make(100, 100000000, 100000000, {99 + 100 * 3});
    const platform::Rectangle r = wide->getImageSourceForTile(0, 100000000, 100000000);
    EXPECT_EQ(r.x, 99.0 * 100000000 + 2 * 99 + 1);
    EXPECT_EQ(r.y, 3.0 * 100000000 + 2 * 3 + 1);
    // A tile size past the int range at the screen's scale cuts no tiles.
    Engine::SCALE = 4;
    // 2000000000 × 4 is past the int range; the 4 x 4 copy gets no border, as no whole tile fits.
    auto huge = make(1, 2000000000, 2000000000, {0});
    huge->pixels = std::make_shared<platform::BitmapData>(4, 4, true, 0);
    huge->setupTilesheet();
    ASSERT_TRUE(huge->tilesheet);
    EXPECT_EQ(huge->tilesheet->image()->width(), 4);
}

TEST_F(TilesetTest, MissingSheetBuildsNoTilesheet) {
    auto ts = make(2, 16, 16, {0});
    // With no image, pixels and tilesheet stay null, but sheetMap still holds one entry for each
    // tile.
    ts->loadGraphics();  // there is no tileset-70.png
    EXPECT_EQ(ts->pixels, nullptr);
    EXPECT_EQ(ts->tilesheet, nullptr);
    EXPECT_EQ(ts->sheetMap.size(), 1u);
}

TEST_F(TilesetTest, ReloadReadsTheSheetAgain) {
    auto& ts = tileset();
    const std::string path = "assets/graphics/1x/tileset-5.png";
    // The asset source counts reads of each path; unloading drops the sheet and tile 3's data, and
    // loading again reads both the sheet and tile 3's own image a second time.
    EXPECT_EQ(assets->count(path), 1);
    ASSERT_TRUE(ts.tilesheet);
    ts.unloadGraphics();
    EXPECT_EQ(ts.tilesheet, nullptr);
    EXPECT_EQ(ts.tiles[3]->data, nullptr);
    ts.loadGraphics();
    EXPECT_EQ(assets->count(path), 2);
    EXPECT_EQ(assets->count("assets/graphics/1x/tileset-5-3.png"), 2);
    ASSERT_TRUE(ts.tilesheet);
    EXPECT_EQ(ts.tiles[3]->data->tileCount(), 2);
}

TEST_F(TilesetTest, ReaderFillsTilesByIDAndLowersDurations) {
    auto ts = read(R"(<tileset across="4" down="2" tw="8" th="9">
        <tile id="5" collision="2" data="meta" frames="6" durations="105,37,9"/>
        <anything id="0" collision="-1" data="" frames="0" durations="100"/>
        <tile id="1" collision="x" data="" frames="1" durations=""/>
      </tileset>)");
    ASSERT_TRUE(ts);
    EXPECT_EQ(ts->framesAcross, 4);
    EXPECT_EQ(ts->tileHeight, 9);
    // The list is sized by the highest tile ID plus one, 5 + 1 = 6; IDs without an element stay
    // null.
    ASSERT_EQ(ts->tiles.size(), 6u);
    for (int i : {2, 3, 4}) EXPECT_EQ(ts->tiles[i], nullptr);
    const Tile& t = *ts->tiles[5];
    // Each duration floors to a 10 ms step: 105 to 100, 37 to 30, 9 to 0.
    EXPECT_EQ(t.durations, (std::vector<int>{100, 30, 0}));
    EXPECT_EQ(t.collisionID, 2);
    EXPECT_EQ(t.metadata, "meta");
    EXPECT_EQ(t.frameIndex, 6);
    EXPECT_EQ(t.parent, ts.get());
    // An empty durations list reads as one 0, and a collision that is not a number reads as 0.
    EXPECT_EQ(ts->tiles[1]->durations, std::vector<int>{0});
    EXPECT_EQ(ts->tiles[1]->collisionID, 0);
    EXPECT_TRUE(read(R"(<tileset across="1" down="1" tw="8" th="8"/>)")->tiles.empty());
    // A tile without a durations attribute throws a TextError naming the element and attribute.
    try {
        read(R"(<tileset across="1" down="1" tw="8" th="8"><tile id="0" collision="0" data="" frames="0"/></tileset>)");
        FAIL() << "no error";
    } catch (const runtime::TextError& e) {
        EXPECT_STREQ(e.what(), "tile is missing attribute durations");
    }
}

TEST_F(TilesetTest, DataLoaderReadsTilesetsAndBackgrounds) {
    auto& ts = tileset();
    EXPECT_EQ(ts.name, "Ground");
    EXPECT_EQ(ts.tiles.size(), 4u);
    // Tile 3's frame data is loaded with the sheet and starts at frame 0; resource 20 is the
    // background used by the next test.
    EXPECT_NE(ts.tilesheet, nullptr);  // its atlas is loaded for all scenes
    EXPECT_NE(ts.tiles[3]->data, nullptr);
    EXPECT_EQ(ts.tiles[3]->currFrame, 0);
    EXPECT_TRUE(Data::get()->getResource(20));
}

TEST_F(TilesetTest, TilesetsAndBackgroundsAreReachedByName) {
    // After registerClasses, resources are reached by class name and their fields by name; sID
    // joins ID and name as "5,Ground", and setting xVelocity on the background throws.
    models::scene::registerClasses();
    EXPECT_TRUE(runtime::ClassRegistry::global().findClass("com.tessark.models.background.ScrollingBackground"));
    auto ts = Data::get()->resources.at(5);
    EXPECT_EQ(ts->className(), "com.tessark.models.scene.Tileset");
    EXPECT_EQ(ts->getField("tileWidth").asInt(), 16);
    EXPECT_EQ(ts->getField("sID").text(), "5,Ground");
    auto bg = Data::get()->resources.at(20);
    bg->setField("parallaxX", runtime::Value(0.5));
    EXPECT_DOUBLE_EQ(bg->getField("parallaxX").asNumber(), 0.5);
    EXPECT_THROW(bg->setField("xVelocity", runtime::Value(1)), runtime::TextError);
}
