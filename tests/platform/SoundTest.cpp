/*
 * Tests for decoding sounds, playing them and tearing them down. Every case builds its audio with
 * makeWav rather than reading files, except the budget test, which writes one to disk. The
 * AudioTest fixture drives the mixer through pumpUntil, pumpSoundEvents and mixerChannelCount.
 * Completion handlers run only while the test pumps, on the pumping thread. The last test runs two
 * child processes and requires each to exit with code 0 while sounds are still held.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "AudioFixture.h"
#include "platform/Sound.h"
#include "runtime/Trace.h"

using namespace platform;

namespace {

// A 16-bit stereo WAV of a quiet tone, `ms` long.
std::vector<unsigned char> makeWav(int ms, int rate = 44100) {
    // At 250 ms and 44100 Hz this gives 11025 frames, and 44100 data bytes by the next line.
    int frames = rate * ms / 1000;
    // Four bytes per frame: two channels of two-byte samples.
    std::uint32_t dataBytes = std::uint32_t(frames) * 4;
    std::vector<unsigned char> out;
    // Writes little-endian, low byte first, as the RIFF format requires.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back((unsigned char)(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back((unsigned char)v);
        out.push_back((unsigned char)(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back((unsigned char)t[i]);
    };
    tag("RIFF");
    // The RIFF size counts everything after this field: 4 for "WAVE", 24 for the fmt chunk, 8 for
    // the data header, then the samples.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    // The 16-byte PCM fmt chunk: format 1, 2 channels, the rate, the byte rate (rate × 4), block
    // align 4 and 16 bits.
    u32(16);
    u16(1);
    u16(2);
    u32(std::uint32_t(rate));
    u32(std::uint32_t(rate) * 4);
    u16(4);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (int i = 0; i < frames; ++i) {
        // An amplitude of 2000 out of 32767 keeps the tone quiet, and both channels carry the same
        // sample.
        auto s = std::int16_t(2000 * std::sin(i * 0.05));
        u16(std::uint16_t(s));
        u16(std::uint16_t(s));
    }
    return out;
}

class SoundTest : public ::testing::AudioTest {};

}  // namespace

TEST_F(SoundTest, DecodesAndReportsItsLengthInSeconds) {
    auto sound = Sound::fromBytes(makeWav(250));
    ASSERT_NE(sound, nullptr);
    EXPECT_NEAR(sound->length(), 0.25, 0.001);
    runtime::TraceCapture traces;
    // Nine bytes that are not a WAV must yield null rather than a sound.
    EXPECT_EQ(Sound::fromBytes({'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v'}), nullptr);
    EXPECT_EQ(Sound::load("no/such/file.ogg"), nullptr);
    EXPECT_TRUE(traces.contains("Could not load sound no/such/file.ogg: the file cannot be opened"));
    // The trace must not carry this raw text, only the readable reason above.
    EXPECT_FALSE(traces.contains("NULL src"));
}

TEST_F(SoundTest, EndOfSoundIsDeliveredOnTheGameThread) {
    auto sound = Sound::fromBytes(makeWav(100));
    ASSERT_NE(sound, nullptr);
    SoundTransform quiet(0.5, 0);
    auto channel = sound->play(0, 0, &quiet);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->soundTransform().volume, 0.5);
    int completions = 0;
    std::thread::id where;
    channel->setCompleteHandler([&] {
        ++completions;
        where = std::this_thread::get_id();
    });
    // The handler is set after play, so delivery has to wait for a pump rather than happen inside
    // play.
    EXPECT_TRUE(pumpUntil([&] { return completions > 0; }));
    EXPECT_EQ(where, std::this_thread::get_id());
    EXPECT_FALSE(channel->playing());
    // Position is in milliseconds, so a finished 100 ms sound sits at about 100.
    EXPECT_NEAR(channel->position(), 100, 1);
    // Pumping another 100 ms with a predicate that never holds checks that completion is not
    // delivered twice.
    pumpUntil([] { return false; }, 100);
    EXPECT_EQ(completions, 1);
}

TEST_F(SoundTest, StopReportsNoCompletion) {
    auto sound = Sound::fromBytes(makeWav(100));
    auto stopped = sound->play();
    auto ending = sound->play();  // a second playback alongside, to know when the first would have ended
    ASSERT_TRUE(stopped && ending);
    bool stoppedDone = false, endingDone = false;
    stopped->setCompleteHandler([&] { stoppedDone = true; });
    ending->setCompleteHandler([&] { endingDone = true; });
    stopped->stop();
    EXPECT_FALSE(stopped->playing());
    EXPECT_TRUE(pumpUntil([&] { return endingDone; }));
    // The extra 50 ms covers a late delivery that stop should have cancelled.
    pumpUntil([] { return false; }, 50);
    EXPECT_FALSE(stoppedDone);
}

TEST_F(SoundTest, PlaysFromAnOffset) {
    auto sound = Sound::fromBytes(makeWav(1000));
    auto whole = sound->play(0);
    auto tail = sound->play(900);
    ASSERT_TRUE(whole && tail);
    // A playback started at an offset reports that offset as its position at once.
    EXPECT_GE(tail->position(), 899.9);
    bool wholeDone = false, tailDone = false, tailFirst = false;
    whole->setCompleteHandler([&] { wholeDone = true; });
    tail->setCompleteHandler([&] {
        tailDone = true;
        tailFirst = !wholeDone;
    });
    // Both are mixed in step: the last 100 ms end long before the whole second.
    EXPECT_TRUE(pumpUntil([&] { return tailDone; }));
    EXPECT_TRUE(tailFirst);
    EXPECT_TRUE(whole->playing());
    EXPECT_GT(whole->position(), 0);
    // Both playbacks started together, so when the 100 ms tail ends, the whole one is still short
    // of 900 ms.
    EXPECT_LT(whole->position(), 900);
    whole->stop();
    // An offset equal to the length leaves nothing to play, so play returns null.
    EXPECT_EQ(sound->play(1000), nullptr);  // nothing left to play
}

TEST_F(SoundTest, OverlappingPlaybacksGetMoreMixerChannels) {
    auto sound = Sound::fromBytes(makeWav(2000));
    std::vector<std::shared_ptr<SoundChannel>> playing;
    for (int i = 0; i < 80; ++i) playing.push_back(sound->play());
    for (auto& p : playing) ASSERT_NE(p, nullptr);
    // The mixer must have grown to at least one channel per live playback.
    EXPECT_GE(mixerChannelCount(), 80);
    bool any = false;
    for (auto& p : playing) p->setCompleteHandler([&] { any = true; });
    sound->close();  // stops them all, silently
    for (auto& p : playing) EXPECT_FALSE(p->playing());
    EXPECT_EQ(sound->play(), nullptr);
    // Delivers anything pending, and close must have left nothing.
    pumpSoundEvents();
    EXPECT_FALSE(any);
}

// Decoded sounds share one budget: one that would pass it is refused with a trace naming the
// file and the budget; a sound that goes makes room again.
TEST_F(SoundTest, DecodedSoundsShareOneBudget) {
    std::string path = std::string(ONDRIC_BUILD_DIR) + "/sound-budget.wav";
    auto wav = makeWav(2000);  // 352 800 bytes decoded
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), long(wav.size()));
    const std::size_t before = Sound::decodedBytes(), budget = Sound::decodedBudget();
    // Streamed sounds count against the same budget, so they are included in what is already held.
    const std::size_t held = before + Sound::streamedBytes();
    // One MiB above what is held fits two sounds (705600 bytes) but not a third (1058400 >
    // 1048576).
    Sound::setDecodedBudget(held + (std::size_t(1) << 20));
    runtime::TraceCapture traces;
    auto first = Sound::load(path), second = Sound::load(path);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(Sound::decodedBytes(), before + 2 * 352800);
    EXPECT_EQ(Sound::load(path), nullptr);
    // The budget is reported in whole MB: (held + 2^20) >> 20 equals (held >> 20) + 1.
    EXPECT_TRUE(traces.contains("Could not load sound " + path + ": the loaded sounds would pass their budget of " +
                                std::to_string((held >> 20) + 1) + " MB"))
        << (traces.texts().empty() ? "" : traces.texts().back());
    // Dropping the last reference and calling close both return the decoded bytes to the budget.
    first.reset();
    second->close();
    EXPECT_EQ(Sound::decodedBytes(), before);
    EXPECT_NE(Sound::load(path), nullptr);
    Sound::setDecodedBudget(budget);
    std::remove(path.c_str());
}

namespace {
// Held past main: constructed before the mixer, so destroyed after it.
std::shared_ptr<Sound> heldSound;
std::shared_ptr<SoundChannel> heldChannel;

// Starts a long sound and ends the program without closeSound; true: keep it in
// holders destroyed after the mixer's state, false: in holders destroyed before it.
[[noreturn]] void endWhilePlaying(bool holdPastTheMixer) {
    // The dummy driver lets the child process open audio without a device.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!initSound()) std::exit(2);
    // Function-local statics are built when this line first runs, after initSound, so they are
    // destroyed before what initSound set up.
    static std::shared_ptr<Sound> sound;
    static std::shared_ptr<SoundChannel> channel;
    auto& s = holdPastTheMixer ? heldSound : sound;
    auto& c = holdPastTheMixer ? heldChannel : channel;
    s = Sound::fromBytes(makeWav(3000));
    c = s ? s->play(0, 3) : nullptr;
    // Exit codes 2 and 3 mark a failed setup, so it cannot pass as a clean exit.
    if (!c) std::exit(3);
    // A second playback that ends on its own while the program closes.
    auto shortOne = Sound::fromBytes(makeWav(20));
    if (shortOne) shortOne->play();
    // 40 ms lets the 20 ms sound end while exit is under way.
    SDL_Delay(40);
    std::exit(0);
}
}  // namespace

TEST(SoundShutdownTest, EndingWithoutCloseSoundWhileASoundIsHeldIsClean) {
    // The threadsafe style re-runs the binary for each child, so each starts with sound not yet
    // initialised.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(endWhilePlaying(false), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(endWhilePlaying(true), ::testing::ExitedWithCode(0), "");
}
