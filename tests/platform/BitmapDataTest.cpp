/*
 * Tests the CPU-side bitmap: pixel reads and writes, fills, copies with merging and alpha masks,
 * channel copy, threshold, byte import and export, clone and dispose, PNG save and load, and
 * drawing with no renderer. Pixels are 32-bit values with alpha in the top byte; reads outside the
 * bitmap give 0 and writes there are dropped. Loaded images share one global byte budget that
 * counts decoded pixels plus the file each keeps; tests lower it around their loads, read the
 * trace lines for the refusal reason, then restore it. Malformed PNGs, oversized ones and other
 * formats are built byte by byte and must be refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <zlib.h>

#include "platform/BitmapData.h"
#include "platform/Renderer.h"
#include "runtime/Trace.h"

namespace platform {
namespace {

// Reads a whole file into memory; a file that cannot be opened gives an empty vector.
std::vector<uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(BitmapData, PixelsFillAndOpaqueBitmapsKeepFullAlpha) {
    // A bitmap made without transparency forces alpha to FF on fill and on every write: 0x12345678
    // reads back as 0xFF345678, and 0x00ABCDEF as 0xFFABCDEF.
    BitmapData opaque(4, 4, false, 0x12345678);
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFF345678u);
    opaque.setPixel32(1, 1, 0x00ABCDEF);
    EXPECT_EQ(opaque.getPixel32(1, 1), 0xFFABCDEFu);

    BitmapData t(4, 4, true, 0);
    // version() is expected to grow on each change; fillRect is the change checked here.
    uint64_t v = t.version();
    t.fillRect({-2, 2, 4, 10}, 0x80FF0000);  // clipped to (0, 2, 2, 2)
    EXPECT_GT(t.version(), v);
    EXPECT_EQ(t.getPixel32(1, 3), 0x80FF0000u);
    EXPECT_EQ(t.getPixel32(2, 3), 0u);
    // getPixel drops the alpha byte, and setPixel replaces only the colour, keeping alpha 0x80.
    EXPECT_EQ(t.getPixel(1, 3), 0xFF0000u);
    t.setPixel(1, 3, 0x00FF00);  // keeps alpha
    EXPECT_EQ(t.getPixel32(1, 3), 0x8000FF00u);
    EXPECT_EQ(t.getPixel32(9, 9), 0u) << "outside reads 0";
    t.setPixel32(-1, 0, 0xFFFFFFFF);  // outside writes are ignored
}

TEST(BitmapData, CopyPixelsClipsMergesAndMasks) {
    BitmapData src(4, 4, true, 0x800000FF);
    BitmapData dst(4, 4, true, 0xFFFF0000);
    // Destination point -2, -2 puts source pixel (2, 2) at (0, 0). Destination (2, 2) would need
    // source (4, 4), which is outside the source, so it keeps its red. Without merging, the source
    // alpha 0x80 is copied as it is.
    dst.copyPixels(src, {0, 0, 4, 4}, {-2, -2});
    EXPECT_EQ(dst.getPixel32(0, 0), 0x800000FFu) << "copied without merging";
    EXPECT_EQ(dst.getPixel32(2, 2), 0xFFFF0000u) << "clipped at the source's edge";

    BitmapData merged(2, 2, true, 0xFFFF0000);
    // With merge true, half-transparent blue blends over opaque red: alpha stays FF, and red and
    // blue each come out near half, 127 and 128.
    merged.copyPixels(src, {0, 0, 2, 2}, {0, 0}, nullptr, nullptr, true);
    uint32_t p = merged.getPixel32(0, 0);
    EXPECT_EQ(p >> 24, 0xFFu);
    EXPECT_NEAR(int((p >> 16) & 0xFF), 127, 1);
    EXPECT_NEAR(int(p & 0xFF), 128, 1);

    // The alpha image takes the alpha away where it is transparent.
    BitmapData mask(2, 2, true, 0xFF000000);
    mask.setPixel32(1, 0, 0x00000000);
    BitmapData masked(2, 2, true, 0);
    BitmapData opaqueSrc(2, 2, false, 0x00FF00);
    Point origin;
    // The mask's alpha sets the output alpha: opaque at (0, 0) keeps the green at full alpha, and
    // zero at (1, 0) gives alpha 0.
    masked.copyPixels(opaqueSrc, {0, 0, 2, 2}, {0, 0}, &mask, &origin, false);
    EXPECT_EQ(masked.getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_EQ(masked.getPixel32(1, 0) >> 24, 0u);
}

TEST(BitmapData, CopyChannelAndThreshold) {
    BitmapData src(2, 1, true, 0xFF102030);
    BitmapData dst(2, 1, true, 0xFF000000);
    // The source's blue byte 0x30 lands in the destination's red and the other channels stay, so
    // 0xFF000000 becomes 0xFF300000.
    dst.copyChannel(src, src.rect(), {0, 0}, BitmapDataChannel::BLUE, BitmapDataChannel::RED);
    EXPECT_EQ(dst.getPixel32(0, 0), 0xFF300000u);

    BitmapData img(3, 1, true, 0);
    img.setPixel32(0, 0, 0xFF000010);
    img.setPixel32(1, 0, 0xFF000080);
    img.setPixel32(2, 0, 0xFF0000F0);
    BitmapData out(3, 1, true, 0);
    // Compares each pixel's blue byte (mask 0xFF) with 0x80 using >=. 0x10 fails while 0x80 and
    // 0xF0 pass, so 2 pixels become white; the failing pixel is copied from the source because the
    // last argument is true.
    uint32_t n = out.threshold(img, img.rect(), {0, 0}, ">=", 0x80, 0xFFFFFFFF, 0x000000FF, true);
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(out.getPixel32(0, 0), 0xFF000010u) << "copied from the source";
    EXPECT_EQ(out.getPixel32(1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(out.threshold(img, img.rect(), {0, 0}, "~", 0, 0), 0u) << "an unknown operation changes nothing";
}

TEST(BitmapData, BytesCloneAndDispose) {
    BitmapData b(2, 2, true, 0);
    const uint8_t bytes[] = {0xFF, 1, 2, 3, 0x80, 4, 5, 6, 0x11};  // the last pixel is cut short
    // Bytes are read four per pixel in A, R, G, B order; the ninth byte is too few for a pixel and
    // is ignored, so (0, 1) stays 0.
    b.setPixels(b.rect(), bytes, sizeof bytes);
    EXPECT_EQ(b.getPixel32(0, 0), 0xFF010203u);
    EXPECT_EQ(b.getPixel32(1, 0), 0x80040506u);
    EXPECT_EQ(b.getPixel32(0, 1), 0u);
    // getPixels writes the same A, R, G, B order back for the given rectangle.
    auto out = b.getPixels({1, 0, 1, 1});
    EXPECT_EQ(out, (std::vector<uint8_t>{0x80, 4, 5, 6}));

    auto c = b.clone();
    c->setPixel32(0, 0, 0);
    EXPECT_EQ(b.getPixel32(0, 0), 0xFF010203u) << "a clone has its own pixels";
    // After dispose the width is 0 and every read gives 0.
    b.dispose();
    EXPECT_EQ(b.width(), 0);
    EXPECT_EQ(b.getPixel32(0, 0), 0u);
}

TEST(BitmapData, PngRoundTripAndBadFiles) {
    // Scratch files go in the build directory, and each test removes its own.
    std::string path = std::string(ONDRIC_BUILD_DIR) + "/bitmapdata-test.png";
    BitmapData b(3, 2, true, 0x80102030);
    b.setPixel32(2, 1, 0xFFFF8000);
    ASSERT_TRUE(b.savePNG(path));
    auto loaded = BitmapData::load(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width(), 3);
    // Alpha 0x80 is expected to come back exactly after the PNG round trip.
    EXPECT_EQ(loaded->getPixel32(0, 0), 0x80102030u);
    EXPECT_EQ(loaded->getPixel32(2, 1), 0xFFFF8000u);

    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto fromBytes = BitmapData::loadFromBytes(bytes.data(), bytes.size());
    ASSERT_TRUE(fromBytes);
    EXPECT_EQ(fromBytes->getPixel32(2, 1), 0xFFFF8000u);

    // Each of the three refused loads below is expected to leave exactly one trace line.
    runtime::TraceCapture traces;
    EXPECT_EQ(BitmapData::load(std::string(ONDRIC_BUILD_DIR) + "/no-such-image.png"), nullptr);
    EXPECT_EQ(BitmapData::loadFromBytes(bytes.data(), bytes.size() / 2), nullptr) << "truncated";
    const uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(BitmapData::loadFromBytes(junk, sizeof junk), nullptr);
    EXPECT_EQ(traces.lines().size(), 3u);
    std::remove(path.c_str());
}

// Loaded images share one budget: one that would pass it is refused undecoded, with a trace
// naming the file and the budget; what is freed (dropped or disposed) makes room again.
TEST(BitmapData, LoadedImagesShareOneBudget) {
    std::string path = std::string(ONDRIC_BUILD_DIR) + "/bitmapdata-budget.png";
    // At four bytes a pixel, 250 x 250 is 250 000 bytes once decoded.
    ASSERT_TRUE(BitmapData(250, 250, true, 0x80102030).savePNG(path));  // 250 000 bytes of pixels
    const uint64_t each = 250000 + std::filesystem::file_size(path);    // and the file it keeps
    const uint64_t before = BitmapData::loadedBytes(), budget = BitmapData::loadedBudget();
    // The test expects a budget 1 MiB over what is already loaded to fit four loads of this image
    // but not a fifth.
    BitmapData::setLoadedBudget(before + (uint64_t(1) << 20));
    runtime::TraceCapture traces;
    std::vector<std::shared_ptr<BitmapData>> loaded;
    for (int i = 0; i < 4; ++i) loaded.push_back(BitmapData::load(path));
    EXPECT_TRUE(loaded[0] && loaded[1] && loaded[2] && loaded[3]);
    EXPECT_EQ(BitmapData::loadedBytes(), before + 4 * each);
    EXPECT_EQ(BitmapData::load(path), nullptr);
    // The message gives the budget in whole MB: (before + 2^20) >> 20 = (before >> 20) + 1.
    int mb = int((before >> 20) + 1);
    EXPECT_TRUE(traces.contains("Could not load image " + path + ": the loaded images would pass their budget of " +
                                std::to_string(mb) + " MB"))
        << (traces.texts().empty() ? "" : traces.texts().back());
    // Dropping the last reference and calling dispose both return their bytes, leaving 2 * each
    // counted, so a new load fits again.
    loaded[0].reset();
    loaded[1]->dispose();
    EXPECT_EQ(BitmapData::loadedBytes(), before + 2 * each);
    EXPECT_NE(BitmapData::load(path), nullptr);
    std::vector<uint8_t> png = fileBytes(path);
    png[png.size() / 2] ^= 0x40;  // inside the image data: its chunk's checksum no longer matches
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), long(png.size()));
    EXPECT_EQ(BitmapData::load(path), nullptr) << "refused when loaded, not when first drawn";
    EXPECT_TRUE(traces.contains("Could not load image " + path + ": a chunk's checksum does not match"));
    BitmapData made(600, 600);  // images made, not loaded, are the game's own and not counted
    EXPECT_EQ(BitmapData::loadedBytes(), before + 2 * each);
    // The budget is global across tests, so the original value is restored.
    BitmapData::setLoadedBudget(budget);
    std::remove(path.c_str());
}

// A loaded image keeps its file: a 1 x 1 image with a large extra chunk costs its file, and
// is refused once the files kept would pass the budget.
TEST(BitmapData, KeptFilesCountAgainstTheBudget) {
    const std::string path = std::string(ONDRIC_BUILD_DIR) + "/bitmapdata-kept.png";
    // A 1 x 1 image whose file then grows by a 300 000 byte ancillary chunk.
    ASSERT_TRUE(BitmapData(1, 1, true, 0xFF102030).savePNG(path));
    std::vector<uint8_t> png = fileBytes(path);
    std::vector<uint8_t> extra = {0x00, 0x04, 0x93, 0xE0, 'p', 'r', 'V', 't'};  // 300 000 bytes, ancillary
    extra.resize(extra.size() + 300000, 0x5A);
    // A PNG chunk's CRC covers its type and data but not its length, hence the 4-byte skip; the
    // CRC is appended high byte first.
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), extra.data() + 4, uInt(extra.size() - 4));
    for (int shift = 24; shift >= 0; shift -= 8) extra.push_back(uint8_t(crc >> shift));
    // IEND, with empty data, is the final 12 bytes (length, type, CRC), so the new chunk goes just
    // before it.
    png.insert(png.end() - 12, extra.begin(), extra.end());  // before IEND
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), long(png.size()));

    const uint64_t before = BitmapData::loadedBytes(), budget = BitmapData::loadedBudget();
    BitmapData::setLoadedBudget(before + (uint64_t(1) << 20));
    runtime::TraceCapture traces;
    std::vector<std::shared_ptr<BitmapData>> loaded;
    for (int i = 0; i < 3; ++i) loaded.push_back(BitmapData::load(path));
    EXPECT_TRUE(loaded[0] && loaded[1] && loaded[2]) << (traces.texts().empty() ? "" : traces.texts().back());
    // Each load costs its file plus 4 bytes for its one decoded pixel; three such loads fit within
    // 1 MiB over before, and a fourth does not.
    EXPECT_EQ(BitmapData::loadedBytes(), before + 3 * (png.size() + 4));
    EXPECT_EQ(BitmapData::load(path), nullptr);
    EXPECT_TRUE(traces.contains("Could not load image " + path + ": the loaded images would pass their budget of " +
                                std::to_string((before >> 20) + 1) + " MB"));
    // Clearing the vector frees all three loads, returning the count to where it began.
    loaded.clear();
    EXPECT_EQ(BitmapData::loadedBytes(), before);
    BitmapData::setLoadedBudget(budget);
    std::remove(path.c_str());
}

// The image library reads past the end of its data unnoticed: a chunk whose length runs
// past the end of a 100-byte file had it inflate for minutes. Every chunk is checked first.
TEST(BitmapData, ChunksThatRunPastTheEndAreRefusedUndecoded) {
    const std::string path = std::string(ONDRIC_BUILD_DIR) + "/bitmapdata-chunks.png";
    ASSERT_TRUE(BitmapData(4, 12, true, 0x80102030).savePNG(path));
    std::vector<uint8_t> bytes = fileBytes(path);
    std::remove(path.c_str());
    // The unaltered bytes load, so any refusal below comes from the edits.
    ASSERT_TRUE(BitmapData::loadFromBytes(bytes.data(), bytes.size()));
    std::vector<uint8_t> pastTheEnd = bytes;  // the chunk after the header claims 1.5 GB
    const uint8_t length[] = {0x5E, 0x00, 0x00, 0x54};
    // Offset 33 is the 8-byte signature plus the 25-byte IHDR chunk (4 length, 4 type, 13 data, 4
    // CRC), which is where the next chunk's length field starts.
    std::copy(std::begin(length), std::end(length), pastTheEnd.begin() + 33);
    std::vector<uint8_t> noEnd(bytes.begin(), bytes.end() - 12);  // without its IEND chunk

    runtime::TraceCapture traces;
    EXPECT_EQ(BitmapData::loadFromBytes(pastTheEnd.data(), pastTheEnd.size()), nullptr);
    EXPECT_EQ(BitmapData::loadFromBytes(noEnd.data(), noEnd.size()), nullptr);
    const std::vector<std::string> lines = traces.texts();
    // One trace line per refused buffer, in call order.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("a chunk runs past the end of the file"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("it ends before its last chunk"), std::string::npos) << lines[1];
}

// Only PNG is decoded, and the size a header declares is checked first: a few bytes
// must not make the decoder allocate gigabytes, nor another format pass for PNG.
TEST(BitmapData, OtherFormatsAndOversizedImagesAreRefusedUndecoded) {
    // Builds the signature and an IHDR with the given width and height, enough for a header check
    // with no image data.
    auto pngHead = [](uint32_t w, uint32_t h) {
        std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
        for (uint32_t v : {w, h})
            for (int shift = 24; shift >= 0; shift -= 8) b.push_back(uint8_t(v >> shift));
        for (uint8_t rest : {8, 6, 0, 0, 0, 0, 0, 0, 0}) b.push_back(rest);  // depth, colour type, ..., CRC
        return b;
    };
    // A whole 1 x 1 BMP: a format the image library would read if asked to guess.
    std::vector<uint8_t> bmp = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
                                1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0,
                                0, 0, 0, 0, 0, 0, 255, 0};
    std::vector<uint8_t> shortHead = pngHead(1, 1);
    // Twelve bytes hold the signature and the IHDR length only, too few to read a size from.
    shortHead.resize(12);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"huge", pngHead(44552, 19976), "its size 44552 x 19976 is out of bounds"},
        {"too wide", pngHead(BitmapData::MAX_IMAGE_SIDE + 1, 1), "is out of bounds"},
        {"empty", pngHead(0, 5), "is out of bounds"},
        {"bmp named png", bmp, "not a PNG file"},
        {"short", shortHead, "not a PNG file"},
    };
    const std::string path = std::string(ONDRIC_BUILD_DIR) + "/bitmapdata-hostile.png";
    // Each case is written to the same file and also passed as bytes; both paths must refuse it
    // and trace the given reason, and the line from the file load must name the path.
    for (const auto& c : cases) {
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
        runtime::TraceCapture traces;
        EXPECT_EQ(BitmapData::load(path), nullptr) << c.name;
        EXPECT_EQ(BitmapData::loadFromBytes(c.bytes.data(), c.bytes.size()), nullptr) << c.name;
        const std::vector<std::string> lines = traces.texts();
        ASSERT_EQ(lines.size(), 2u) << c.name;
        EXPECT_NE(lines[0].find(path + ": "), std::string::npos) << lines[0];
        for (const std::string& line : lines) EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    }
    std::remove(path.c_str());
}

TEST(BitmapData, DrawWithoutARendererCopiesBitmapsOnTheCpu) {
    // The CPU path is taken only when no renderer exists, so the test requires there to be none.
    ASSERT_EQ(Renderer::current(), nullptr);
    BitmapData src(2, 2, true, 0xFF00FF00);
    BitmapData dst(6, 6, true, 0);
    // Scale 2 with offset 1, 1 maps the 2 x 2 source onto destination pixels 1 to 4 on each axis,
    // so pixel (5, 5) stays empty.
    Matrix m(2, 0, 0, 2, 1, 1);
    dst.draw(src, &m);
    EXPECT_EQ(dst.getPixel32(1, 1), 0xFF00FF00u);
    EXPECT_EQ(dst.getPixel32(4, 4), 0xFF00FF00u);
    EXPECT_EQ(dst.getPixel32(5, 5), 0u);
}

}  // namespace
}  // namespace platform
