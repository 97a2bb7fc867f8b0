#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "AudioFixture.h"
#include "platform/OggVorbis.h"
#include "platform/Sound.h"
#include "platform/SoundStream.h"
#include "runtime/Trace.h"

using namespace platform;
using Bytes = std::vector<unsigned char>;

namespace {

const std::filesystem::path kAssets = std::filesystem::path(ONDRIC_BUILD_DIR) / "assets";

using ::testing::AudioTest;

std::filesystem::path firstOgg(const char* folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(kAssets / folder))
        if (entry.path().extension() == ".ogg") found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found.empty() ? std::filesystem::path() : found.front();
}

// Everything a stream gives until it runs out, filled in pieces of `piece` bytes.
std::vector<std::int16_t> drain(SoundStream& stream, int piece, std::size_t limit = std::size_t(1) << 26) {
    std::vector<std::int16_t> out;
    auto buffer = std::vector<unsigned char>(std::size_t(piece));
    for (bool more = true; more && out.size() * 2 < limit;) {
        more = stream.fill(buffer.data(), piece);
        const auto* samples = reinterpret_cast<const std::int16_t*>(buffer.data());
        out.insert(out.end(), samples, samples + piece / 2);
    }
    return out;
}

class StreamedSound : public ::testing::AudioTest {
protected:
    void SetUp() override {
        effectPath = firstOgg("sfx");
        ASSERT_FALSE(effectPath.empty());
        effect = std::make_shared<const Bytes>(readFile(effectPath));
        std::string error;
        ASSERT_TRUE(decodeOggVorbis(effect->data(), effect->size(), pcm, error)) << error;
    }

    std::size_t frames() const { return pcm.samples.size() / std::size_t(pcm.channels); }

    std::filesystem::path effectPath;
    std::shared_ptr<const Bytes> effect;
    PcmSound pcm;
};

// The mixed output's loudness per channel side, summed over what the audio thread mixed.
struct OutputMeter {
    static inline std::atomic<std::uint64_t> left{0}, right{0};
    static void measure(void*, Uint8* stream, int len) {
        const auto* s = reinterpret_cast<const std::int16_t*>(stream);
        std::uint64_t l = 0, r = 0;
        for (int i = 0; i + 1 < len / 2; i += 2) {
            l += std::uint64_t(std::abs(s[i]));
            r += std::uint64_t(std::abs(s[i + 1]));
        }
        left += l;
        right += r;
    }
    OutputMeter() { Mix_SetPostMix(measure, nullptr); }
    ~OutputMeter() { Mix_SetPostMix(nullptr, nullptr); }
    // Loudness of what is mixed over the next `ms` milliseconds, after the queued audio passed.
    static std::pair<std::uint64_t, std::uint64_t> over(int ms) {
        SDL_Delay(100);
        left = right = 0;
        SDL_Delay(Uint32(ms));
        return {left.load(), right.load()};
    }
};

}  // namespace

// At the loop point the next pass follows the last sample of the one before, sample for
// sample, from the start position each time; then the stream ends with silence.
TEST_F(StreamedSound, LoopsAreSampleExactAtTheSeam) {
    const SoundStream::Format same{pcm.rate, pcm.channels};
    const std::size_t half = frames() / 2;
    struct Case {
        std::uint64_t start;
        int passes;
        int piece;
    } cases[] = {{0, 3, 4096}, {0, 1, 998}, {half, 2, 1024}, {0, 0, 4410}};
    for (const Case& c : cases) {
        std::string error;
        auto stream = SoundStream::open(effect, frames(), c.start, c.passes, same, error);
        ASSERT_NE(stream, nullptr) << error;
        std::vector<std::int16_t> expected;
        for (int pass = 0; pass < std::max(c.passes, 1); ++pass)
            expected.insert(expected.end(), pcm.samples.begin() + long(c.start * std::size_t(pcm.channels)),
                            pcm.samples.end());
        std::vector<std::int16_t> got = drain(*stream, c.piece * pcm.channels);
        ASSERT_GE(got.size(), expected.size()) << "start " << c.start << ", passes " << c.passes;
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), got.begin()))
            << "start " << c.start << ", passes " << c.passes;
        EXPECT_TRUE(std::all_of(got.begin() + long(expected.size()), got.end(), [](std::int16_t s) { return s == 0; }));
        EXPECT_LT(got.size() - expected.size(), std::size_t(c.piece * pcm.channels));
        EXPECT_TRUE(stream->damage().empty());
    }
}

// Converted to the mixer's rate and channels, passes still join without a gap: three passes
// last three times one pass, to the frame but for the converter's latency.
TEST_F(StreamedSound, ConvertedLoopsHaveNoGap) {
    auto framesPlayed = [&](int passes) {
        std::string error;
        auto stream = SoundStream::open(effect, frames(), 0, passes, {44100, 2}, error);
        EXPECT_NE(stream, nullptr) << error;
        unsigned char frame[4];
        std::size_t count = 1;
        while (stream && stream->fill(frame, sizeof frame)) ++count;
        return double(count);
    };
    double one = framesPlayed(1), three = framesPlayed(3);
    EXPECT_NEAR(one, double(frames()) * 44100 / pcm.rate, 64);
    EXPECT_NEAR(three, 3 * one, 64);
}

// A file that stops decoding before its length ends the sound there, saying why; the samples
// before the damage still play.
TEST_F(StreamedSound, DamageEndsTheStreamWithTheReason) {
    auto cut = std::make_shared<const Bytes>(effect->begin(), effect->end() - 400);  // inside its audio
    std::string error;
    auto stream = SoundStream::open(cut, frames(), 0, 5, {pcm.rate, pcm.channels}, error);
    ASSERT_NE(stream, nullptr) << error;
    std::vector<std::int16_t> got = drain(*stream, 4096);
    EXPECT_FALSE(stream->damage().empty());
    EXPECT_LT(got.size(), pcm.samples.size());  // no further passes
    EXPECT_TRUE(std::equal(got.begin(), got.begin() + long(got.size() / 2), pcm.samples.begin()));

    runtime::TraceCapture traces;
    Bytes notOgg(effect->begin() + 4, effect->end());
    EXPECT_EQ(Sound::streamFrom(notOgg, error), nullptr);
    EXPECT_EQ(error, "not an Ogg file");
    Bytes headersOnly(effect->begin(), effect->begin() + 200);
    EXPECT_EQ(Sound::streamFrom(headersOnly, error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Sound::openStream("no/such/music.ogg"), nullptr);
    EXPECT_TRUE(traces.contains("Could not load sound no/such/music.ogg: the file cannot be opened"));
}

// A streamed sound holds its file only: a long track costs what its file costs, and nothing
// of the decoded sounds' budget.
TEST_F(StreamedSound, HoldsItsFileNotItsSamples) {
    auto music = firstOgg("music");
    ASSERT_FALSE(music.empty());
    std::size_t decodedBefore = Sound::decodedBytes();
    auto track = Sound::openStream(music.string());
    ASSERT_NE(track, nullptr);
    EXPECT_TRUE(track->streamed());
    EXPECT_GT(track->length(), 10);
    EXPECT_EQ(track->heldBytes(), std::filesystem::file_size(music));
    auto playing = track->play(0, 1000);
    ASSERT_NE(playing, nullptr);
    SDL_Delay(50);
    EXPECT_EQ(Sound::decodedBytes(), decodedBefore);
    EXPECT_LT(track->heldBytes() * 20, std::size_t(track->length() * 44100 * 4));
    playing->stop();
}

// Bytes after the last page, more than the decoder searches for it near the end: the stream
// still has its length, seeks and plays to its end, and decodes whole as before.
TEST_F(StreamedSound, BytesAfterTheLastPageAreLeftOut) {
    std::mt19937 random(3);
    Bytes noise(100000);
    for (unsigned char& b : noise) b = (unsigned char)random();
    Bytes strayPage(noise);
    std::copy(effect->begin(), effect->begin() + 27, strayPage.begin() + 500);  // a capture pattern, no page
    const struct {
        const char* what;
        Bytes after;
    } cases[] = {{"zeros", Bytes(100000, 0)}, {"noise", noise}, {"a stray page header", strayPage}, {"a few", Bytes(7, 1)}};
    const std::size_t half = frames() / 2;
    for (const auto& c : cases) {
        auto file = std::make_shared<Bytes>(*effect);
        file->insert(file->end(), c.after.begin(), c.after.end());
        std::string error;
        auto sound = Sound::streamFrom(*file, error, "padded.ogg");
        ASSERT_NE(sound, nullptr) << c.what << ": " << error;
        EXPECT_NEAR(sound->length(), double(frames()) / pcm.rate, 1e-9) << c.what;
        auto stream = SoundStream::open(file, frames(), half, 1, {pcm.rate, pcm.channels}, error);
        ASSERT_NE(stream, nullptr) << c.what << ": " << error;
        std::vector<std::int16_t> got = drain(*stream, 4096);
        EXPECT_TRUE(stream->damage().empty()) << c.what << ": " << stream->damage();
        const std::size_t expected = pcm.samples.size() - half * std::size_t(pcm.channels);
        ASSERT_GE(got.size(), expected) << c.what;
        EXPECT_TRUE(std::equal(pcm.samples.begin() + long(half * std::size_t(pcm.channels)), pcm.samples.end(), got.begin()))
            << c.what;
        PcmSound whole;
        ASSERT_TRUE(decodeOggVorbis(file->data(), file->size(), whole, error)) << c.what << ": " << error;
        EXPECT_EQ(whole.samples, pcm.samples) << c.what;
    }

    // An empty file says so, streamed or not.
    const auto empty = std::filesystem::path(ONDRIC_BUILD_DIR) / "sound-stream-empty.ogg";
    std::ofstream{empty};
    runtime::TraceCapture traces;
    EXPECT_EQ(Sound::openStream(empty.string()), nullptr);
    EXPECT_EQ(Sound::load(empty.string()), nullptr);
    EXPECT_EQ(traces.texts(), std::vector<std::string>(2, "Could not load sound " + empty.string() + ": the file is empty"));
    std::filesystem::remove(empty);
}

// A streamed sound's file shares the sounds' budget with decoded samples: a track that would
// pass it is refused with a trace naming the file and the budget, and room comes back with it.
TEST_F(StreamedSound, HeldFilesCountAgainstTheBudget) {
    auto music = firstOgg("music");
    ASSERT_FALSE(music.empty());
    const std::size_t size = std::filesystem::file_size(music), budget = Sound::decodedBudget();
    const std::size_t held = Sound::decodedBytes() + Sound::streamedBytes();
    Sound::setDecodedBudget(held + size + size / 2);
    runtime::TraceCapture traces;
    auto track = Sound::openStream(music.string());
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(Sound::decodedBytes() + Sound::streamedBytes(), held + size);
    EXPECT_EQ(Sound::openStream(music.string()), nullptr);
    EXPECT_TRUE(traces.contains("Could not load sound " + music.string() +
                                ": the loaded sounds would pass their budget of " +
                                std::to_string((held + size + size / 2) >> 20) + " MB"))
        << (traces.texts().empty() ? "" : traces.texts().back());
    track.reset();
    EXPECT_EQ(Sound::decodedBytes() + Sound::streamedBytes(), held);
    EXPECT_NE(Sound::openStream(music.string()), nullptr);
    Sound::setDecodedBudget(budget);
}

// Every channel operation acts on a streamed playback as on a decoded one: volume, pan and
// stop reach the mixed output; completion comes once, on the game thread, after all loops.
TEST_F(StreamedSound, ChannelOperationsActOnIt) {
    std::string error;
    auto sound = Sound::streamFrom(Bytes(*effect), error, effectPath.string());
    ASSERT_NE(sound, nullptr) << error;
    EXPECT_NEAR(sound->length(), double(frames()) / pcm.rate, 1e-9);

    OutputMeter meter;
    auto looping = sound->play(0, 1000);
    ASSERT_NE(looping, nullptr);
    auto [left, right] = OutputMeter::over(150);
    EXPECT_GT(left, 0u);
    EXPECT_GT(right, 0u);
    looping->setSoundTransform(SoundTransform(1, -1));  // all to the left
    std::tie(left, right) = OutputMeter::over(150);
    EXPECT_GT(left, 0u);
    EXPECT_EQ(right, 0u);
    looping->setSoundTransform(SoundTransform(0, 0));
    std::tie(left, right) = OutputMeter::over(150);
    EXPECT_EQ(left + right, 0u);
    EXPECT_TRUE(looping->playing());
    looping->setSoundTransform(SoundTransform(1, 0));
    looping->stop();
    std::tie(left, right) = OutputMeter::over(100);
    EXPECT_EQ(left + right, 0u);

    const int passes = 3;
    Uint32 started = SDL_GetTicks();
    auto counted = sound->play(0, passes);
    ASSERT_NE(counted, nullptr);
    int completions = 0;
    counted->setCompleteHandler([&] { ++completions; });
    EXPECT_TRUE(pumpUntil([&] { return completions > 0; }, 10000));
    double took = (SDL_GetTicks() - started) / 1000.0;
    EXPECT_GE(took, passes * sound->length() * 0.9);
    EXPECT_FALSE(counted->playing());
    EXPECT_NEAR(counted->position(), sound->length() * 1000, 1);
    pumpUntil([] { return false; }, 100);
    EXPECT_EQ(completions, 1);
}

// A stream damaged past its headers plays what it can, then ends with a trace naming it; the
// completion still comes. (A music track, damaged a few seconds in.)
TEST_F(StreamedSound, ADamagedStreamEndsWithATrace) {
    Bytes damaged = AudioTest::readFile(firstOgg("music"));
    std::fill(damaged.begin() + long(damaged.size() / 100), damaged.begin() + long(damaged.size() / 50), 0);
    std::string error;
    auto sound = Sound::streamFrom(damaged, error, "damaged.ogg");
    ASSERT_NE(sound, nullptr) << error;
    runtime::TraceCapture traces;
    auto playing = sound->play(0, 1000);
    ASSERT_NE(playing, nullptr) << (traces.texts().empty() ? "" : traces.texts().back());
    bool done = false;
    playing->setCompleteHandler([&] { done = true; });
    EXPECT_TRUE(pumpUntil([&] { return done; }, 15000));
    EXPECT_TRUE(traces.contains("Could not play sound damaged.ogg to its end: "))
        << (traces.texts().empty() ? "" : traces.texts().back());
}
