/*
 * Checks Ogg Vorbis loading against the generated sound effects. They must all decode, and
 * single-bit changes in the setup header must be refused with a message or decoded. Damaged files
 * must be refused with a traced reason, and a cut file must keep the audio before the cut. The
 * fixture reads the first generated file and locates its header packets by walking Ogg pages. Each
 * damaging test works on a copy and recomputes the page checksums, so the decoder gets past its
 * checksum check to the damaged part.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "AudioFixture.h"
#include "platform/OggVorbis.h"
#include "platform/Sound.h"
#include "runtime/Trace.h"

using namespace platform;
using Bytes = std::vector<unsigned char>;

namespace {

const std::filesystem::path kSfx = std::filesystem::path(ONDRIC_BUILD_DIR) / "assets" / "sfx";

// Looks only in this directory, not below it; sorting makes front() the same file on every run.
std::vector<std::filesystem::path> generatedOggs(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".ogg") found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

struct Page {
    std::size_t start, bodyStart, end;
};

// A page is a 27-byte header whose byte 26 counts the segments, followed by that many lacing bytes
// that sum to the body length. The size test comes before the capture-pattern compare so the
// compare never reads past the end. A page whose body runs past the end is dropped, so only whole
// pages are returned.
std::vector<Page> pages(const Bytes& b) {
    std::vector<Page> out;
    for (std::size_t p = 0; p + 27 <= b.size() && std::equal(b.begin() + long(p), b.begin() + long(p) + 4, "OggS");) {
        std::size_t segments = b[p + 26], body = p + 27 + segments, end = body;
        for (std::size_t i = 0; i < segments; ++i) end += b[p + 27 + i];
        if (end > b.size()) break;
        out.push_back({p, body, end});
        p = end;
    }
    return out;
}

// Gives every page its valid checksum again, as a careful attacker would.
void fixChecksums(Bytes& b) {
    // The Ogg checksum covers the whole page with its own four bytes at offset 22 set to zero, so
    // those are cleared first. It is computed top bit first from zero and stored low byte first.
    for (const Page& page : pages(b)) {
        std::fill(b.begin() + long(page.start) + 22, b.begin() + long(page.start) + 26, 0);
        std::uint32_t crc = 0;
        for (std::size_t i = page.start; i < page.end; ++i) {
            crc ^= std::uint32_t(b[i]) << 24;
            for (int bit = 0; bit < 8; ++bit) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04c11db7u : crc << 1;
        }
        for (int i = 0; i < 4; ++i) b[page.start + 22 + std::size_t(i)] = (unsigned char)(crc >> (8 * i));
    }
}

class OggSound : public ::testing::AudioTest {
protected:
    // The first generated effect, and where its setup header lies (the second page holds the
    // comment and setup headers; the setup header is the packet that starts with type 5).
    void SetUp() override {
        // Page 0 holds the identification header and page 1 the comment and setup headers, so at
        // least one audio page must follow. The setup header is taken to run to the end of page 1.
        auto oggs = generatedOggs(kSfx);
        ASSERT_FALSE(oggs.empty());
        seed = readFile(oggs.front());
        auto found = pages(seed);
        ASSERT_GE(found.size(), 3u);
        static const unsigned char setupTag[] = {5, 'v', 'o', 'r', 'b', 'i', 's'};
        auto at = std::search(seed.begin() + long(found[1].bodyStart), seed.begin() + long(found[1].end),
                              std::begin(setupTag), std::end(setupTag));
        ASSERT_NE(at, seed.begin() + long(found[1].end));
        setupStart = std::size_t(at - seed.begin());
        setupEnd = found[1].end;
        identification = found[0].bodyStart;
        comment = found[1].bodyStart;
    }

    Bytes seed;
    std::size_t identification = 0, comment = 0, setupStart = 0, setupEnd = 0;
};

}  // namespace

TEST_F(OggSound, GeneratedSoundsDecode) {
    for (const auto& path : generatedOggs(kSfx)) {
        auto sound = Sound::load(path.string());
        ASSERT_NE(sound, nullptr) << path;
        EXPECT_GT(sound->length(), 0.01) << path;
    }
    PcmSound pcm;
    std::string error;
    ASSERT_TRUE(decodeOggVorbis(seed.data(), seed.size(), pcm, error)) << error;
    EXPECT_GE(pcm.channels, 1);
    EXPECT_GT(pcm.samples.size(), std::size_t(pcm.channels) * 100);
}

// Each byte of the setup header changed in turn, checksums made valid: the decoder refuses
// or plays what it can, and never takes the program down.
TEST_F(OggSound, AChangedSetupHeaderCostsThatSoundOnly) {
    int refused = 0, decoded = 0;
    // Starting 7 bytes in leaves the packet type and the six letters of vorbis intact, so each
    // change lands in the header's contents. Each copy has one bit flipped.
    for (std::size_t at = setupStart + 7; at < setupEnd; ++at) {
        Bytes damaged = seed;
        damaged[at] ^= 0x10;
        fixChecksums(damaged);
        PcmSound pcm;
        std::string error;
        if (decodeOggVorbis(damaged.data(), damaged.size(), pcm, error)) {
            ++decoded;
        } else {
            ++refused;
            EXPECT_FALSE(error.empty());
        }
    }
    // Both outcomes must occur somewhere across the header.
    EXPECT_GT(refused, 0);
    EXPECT_GT(decoded, 0);
}

TEST_F(OggSound, DamagedFilesAreRefusedWithTheirReason) {
    // In the identification packet the channel count sits at offset 11 and the sample rate in four
    // little-endian bytes at 12. In the comment packet a four-byte vendor length sits at 7,
    // followed by the vendor text and a four-byte comment count.
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        const char* reason;
    } cases[] = {
        {"no channels", [&](Bytes& b) { b[identification + 11] = 0; }, "damaged"},
        {"sample rate of 1", [&](Bytes& b) { b[identification + 12] = 1, b[identification + 13] = b[identification + 14] = b[identification + 15] = 0; }, "unsupported sample rate 1"},
        {"vendor name longer than its packet", [&](Bytes& b) { b[comment + 10] = 0xB7; }, "damaged comment header"},
        {"a billion comments",
         [&](Bytes& b) {
             // Reads the vendor length to find the comment count, then sets all four of its bytes
             // to 0x40, a count of 0x40404040.
             std::size_t vendor = b[comment + 7] | b[comment + 8] << 8 | b[comment + 9] << 16 | b[comment + 10] << 24;
             std::fill(b.begin() + long(comment + 11 + vendor), b.begin() + long(comment + 15 + vendor), 0x40);
         },
         "damaged comment header"},
        {"ends inside the setup header", [&](Bytes& b) { b.resize((setupStart + setupEnd) / 2); }, ""},
        {"setup header wiped", [&](Bytes& b) { std::fill(b.begin() + long(setupStart) + 7, b.begin() + long(setupEnd), 0xFF); }, "damaged"},
        {"only a capture pattern", [&](Bytes& b) { b.resize(4); }, ""},
        {"empty", [&](Bytes& b) { b.clear(); }, "the file is empty"},
        {"not a sound", [&](Bytes& b) { b.assign(100, 'x'); }, "neither an Ogg Vorbis nor a WAV file"},
    };
    // Sound::load takes a path, so each damaged copy is written to one scratch file, which is
    // removed at the end.
    auto path = std::filesystem::path(ONDRIC_BUILD_DIR) / "ogg-sound-damaged.ogg";
    for (const auto& c : cases) {
        Bytes damaged = seed;
        c.damage(damaged);
        // pages drops a page cut short, so a truncated copy keeps a stale checksum on its last
        // page. Those cases, and the four-byte one, expect an empty reason and match the prefix
        // alone.
        fixChecksums(damaged);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(damaged.data()), long(damaged.size()));
        runtime::TraceCapture traces;
        EXPECT_EQ(Sound::load(path.string()), nullptr) << c.what;
        EXPECT_TRUE(traces.contains("Could not load sound " + path.string() + ": " + c.reason))
            << c.what << ": " << (traces.texts().empty() ? "" : traces.texts().back());
    }
    std::filesystem::remove(path);
}

TEST_F(OggSound, ACutFileKeepsWhatWasDecoded) {
    PcmSound whole, cut;
    std::string error;
    ASSERT_TRUE(decodeOggVorbis(seed.data(), seed.size(), whole, error)) << error;
    // Keeps all headers and half the bytes after page 1. Decoding must still succeed and give
    // fewer samples than the whole file.
    Bytes shorter(seed.begin(), seed.begin() + long(setupEnd + (seed.size() - setupEnd) / 2));
    ASSERT_TRUE(decodeOggVorbis(shorter.data(), shorter.size(), cut, error)) << error;
    EXPECT_LT(cut.samples.size(), whole.samples.size());
}
