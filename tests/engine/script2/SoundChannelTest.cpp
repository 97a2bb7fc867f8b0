/*
 * Tests the script sound commands over 32 channels, with real playback on the SDL dummy audio
 * driver and one 20-second silent WAV built in memory and shared by the whole suite. Each test
 * resets the channel and tween statics, sends SoundChannel::notifyFinished into the global
 * finished list and makes a fresh clip. Teardown stops all sounds before resetting, so no playback
 * outlives its channels. The end of a sound is produced by calling a channel's stopped() or
 * looped() directly. Fades are driven by a manual clock and explicit Actuate ticks.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/behavior/ScriptSounds.h"
#include "engine/models/Sound.h"
#include "engine/models/SoundChannel.h"
#include "platform/Sound.h"
#include "platform/SoundChannel.h"
#include "platform/Tween.h"
#include "runtime/Clock.h"
#include "runtime/Trace.h"

using namespace tessark;
using namespace tessark::models;
namespace snd = tessark::behavior::sound;

namespace {

// A silent 8-bit mono WAV, `ms` long.
std::vector<unsigned char> silentWav(int ms) {
    // 22050 frames per second times ms / 1000: 20000 ms gives 441000 one-byte frames, well inside
    // 32 bits.
    const std::uint32_t rate = 22050, frames = rate * std::uint32_t(ms) / 1000;
    std::vector<unsigned char> out;
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back((unsigned char)(v >> (8 * i)));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back((unsigned char)t[i]);
    };
    // The RIFF size counts the 36 header bytes after it plus the data; the fmt chunk is 16 bytes,
    // format 1 (PCM) with one channel.
    tag("RIFF"), put(36 + frames, 4), tag("WAVE"), tag("fmt "), put(16, 4), put(1, 2), put(1, 2);
    // Byte rate equals sample rate and block align is 1, because each frame is one 8-bit mono
    // sample.
    put(rate, 4), put(rate, 4), put(1, 2), put(8, 2), tag("data"), put(frames, 4);
    // 128 is the silent midpoint of unsigned 8-bit samples.
    out.insert(out.end(), frames, 128);
    return out;
}

// Channel numbers reported through notifyFinished, in order; it is global so the captureless
// lambda can reach it.
std::vector<int> finished;

class Channels : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The last argument 0 keeps any audio driver already set in the environment.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_TRUE(platform::initSound());
        // A 20-second source, so no sound ends by itself during a test.
        source = platform::Sound::fromBytes(silentWav(20000));
    }
    static void TearDownTestSuite() {
        source = nullptr;
        platform::closeSound();
    }
    void SetUp() override {
        SoundChannel::resetStatics();
        platform::Actuate::resetStatics();
        // The engine argument is ignored; the tests only check which channel numbers ended.
        SoundChannel::notifyFinished = [](Engine*, int num) { finished.push_back(num); };
        finished.clear();
        // Channel i is built with its own number and a null engine.
        for (int i = 0; i < 32; ++i) channels.push_back(std::make_shared<SoundChannel>(nullptr, i));
        clip = std::make_shared<Sound>(7, "Tone", false, false, 0.0, 1.0, "WAV");
        // Without src a Sound cannot start, as AFailedStartLeavesTheChannelFree shows.
        clip->src = source;
    }
    void TearDown() override {
        // Sounds stop before the channels and statics go, so no playback runs on into the next
        // test.
        snd::stopAllSounds(channels);
        channels.clear();
        platform::Actuate::resetStatics();
        SoundChannel::resetStatics();
    }
    // The volume the playing sound outputs, not the channel's stored volume; the channel must have
    // a current sound.
    double outputVolume(int num) { return channels[num]->currentSound->soundTransform().volume; }

    static inline std::shared_ptr<platform::Sound> source;
    snd::Channels channels;
    std::shared_ptr<Sound> clip;
};

}  // namespace

TEST_F(Channels, FreeChannelSearchSkipsBusyOnesAndReusesEndedOnes) {
    snd::loopSoundOnChannel(channels, clip, 0);
    snd::loopSoundOnChannel(channels, clip, 1);
    snd::playSoundOnChannel(channels, clip, 2);
    snd::stopSoundOnChannel(channels, 2);
    // Channels 0 and 1 are busy looping and 2 was stopped, so the free-channel search picks 2.
    snd::playSound(channels, clip);
    ASSERT_NE(channels[2]->currentSound, nullptr);
    EXPECT_FALSE(channels[2]->looping);
    EXPECT_TRUE(channels[0]->looping);

    // Fills channels 3 to 31, so every channel is busy and the next play and loop are each refused
    // with a trace.
    for (int i = 3; i < 32; ++i) snd::playSound(channels, clip);
    runtime::TraceCapture traces;
    snd::playSound(channels, clip);
    snd::loopSound(channels, clip);
    EXPECT_EQ(traces.texts(), (std::vector<std::string>{"No channels available to play sound",
                                                          "No channels available to loop sound"}));

    // Channel 5's sound ends by itself: the engine hears of it and the channel is free again.
    channels[5]->stopped();
    // stopped() reports channel 5 and clears its sound, so the next playSound finds it as the
    // first free channel.
    EXPECT_EQ(finished, std::vector<int>{5});
    EXPECT_EQ(channels[5]->currentSound, nullptr);
    traces.clear();
    snd::playSound(channels, clip);
    EXPECT_TRUE(traces.texts().empty());
    EXPECT_NE(channels[5]->currentSound, nullptr);

    snd::playSound(channels, nullptr);  // a null sound does nothing
    EXPECT_TRUE(traces.texts().empty());
}

TEST_F(Channels, VolumeIsChannelVolumeTimesMaster) {
    snd::setVolumeForChannel(channels, 0.8, 3);
    snd::playSoundOnChannel(channels, clip, 3);
    // Output is the channel volume times a master that starts at 1.
    EXPECT_DOUBLE_EQ(outputVolume(3), 0.8);
    snd::setVolumeForAllSounds(channels, 0.5);
    // 0.8 x 0.5; the channel keeps 0.8 and only the output changes.
    EXPECT_DOUBLE_EQ(outputVolume(3), 0.4);
    EXPECT_DOUBLE_EQ(channels[3]->volume, 0.8);
    // A later start plays at the new product too.
    snd::playSoundOnChannel(channels, clip, 3);
    EXPECT_DOUBLE_EQ(outputVolume(3), 0.4);
    // Starting a sound also writes the product into the clip's volume.
    EXPECT_DOUBLE_EQ(clip->volume, 0.4);
}

TEST_F(Channels, PauseKeepsThePositionAndOnlyAPausedChannelResumes) {
    snd::loopSoundOnChannel(channels, clip, 4);
    auto first = channels[4]->currentSound;
    // Resuming a playing channel starts no second playback.
    snd::resumeSoundOnChannel(channels, 4);
    EXPECT_EQ(channels[4]->currentSound, first);
    EXPECT_TRUE(first->playing());

    snd::pauseSoundOnChannel(channels, 4);
    EXPECT_TRUE(channels[4]->paused());
    EXPECT_FALSE(first->playing());
    EXPECT_EQ(channels[4]->currentSound, first);  // still occupied while paused
    double kept = channels[4]->position;
    EXPECT_GE(kept, 0);

    snd::resumeSoundOnChannel(channels, 4);
    // Resume starts a new playback from the kept position instead of unpausing the old one.
    ASSERT_NE(channels[4]->currentSound, first);
    EXPECT_TRUE(channels[4]->currentSound->playing());
    EXPECT_GE(channels[4]->currentSound->position(), kept);
    EXPECT_TRUE(channels[4]->looping);

    // A resumed looping sound starts over, looping, when its remainder ends.
    auto resumed = channels[4]->currentSound;
    // Calling looped() acts as the end of the resumed remainder: a looping channel gets a fresh
    // playback and reports no finish.
    channels[4]->looped();
    EXPECT_NE(channels[4]->currentSound, resumed);
    EXPECT_TRUE(channels[4]->looping);
    EXPECT_TRUE(finished.empty());

    // Pause and resume on a silent channel do nothing.
    snd::pauseSoundOnChannel(channels, 9);
    snd::resumeSoundOnChannel(channels, 9);
    EXPECT_EQ(channels[9]->currentSound, nullptr);
}

TEST_F(Channels, FadesMoveTheOutputVolumeOnTheKitsClock) {
    // A manual clock made current by ScopedClock, so tweens move only with advance() and tick().
    runtime::ManualClock clock(1000);
    runtime::ScopedClock use(clock);
    snd::setVolumeForAllSounds(channels, 0.5);
    snd::setVolumeForChannel(channels, 0.6, 1);
    snd::playSoundOnChannel(channels, clip, 1);
    EXPECT_DOUBLE_EQ(outputVolume(1), 0.3);

    // A 2 s fade from 0.3: halfway gives 0.15, and the end gives 0.
    snd::fadeOutSoundOnChannel(channels, 1, 2.0);
    clock.advance(1000);
    platform::Actuate::tick();
    EXPECT_NEAR(outputVolume(1), 0.15, 1e-9);
    clock.advance(1000);
    platform::Actuate::tick();
    EXPECT_NEAR(outputVolume(1), 0.0, 1e-9);
    EXPECT_DOUBLE_EQ(channels[1]->volume, 0.6);  // the fade leaves the channel volume alone

    // Fade-in ends at channel volume x master, not above it.
    snd::fadeInSoundOnChannel(channels, 1, 1.0);
    // The 1 s fade-in, ticked to its end, reaches 0.6 x 0.5 = 0.3.
    clock.advance(1000);
    platform::Actuate::tick();
    EXPECT_NEAR(outputVolume(1), 0.3, 1e-9);

    // Silent channels ignore fades.
    snd::fadeInForAllSounds(channels, 1.0);
    // Channel 2 has no sound, so the fade started nothing there.
    EXPECT_EQ(channels[2]->currentSound, nullptr);
}

TEST_F(Channels, MeasuresLengthsAndPositions) {
    // Lengths are in milliseconds, within 1 ms of the 20000 ms built; a null sound gives 0.
    EXPECT_NEAR(snd::getSoundLength(clip), 20000, 1);
    EXPECT_EQ(snd::getSoundLength(nullptr), 0);
    snd::playSoundOnChannel(channels, clip, 6);
    EXPECT_NEAR(snd::getSoundLengthForChannel(channels, 6), 20000, 1);
    // Channel 40 is out of range and channel 7 is silent; both give 0.
    EXPECT_EQ(snd::getSoundLengthForChannel(channels, 40), 0);
    EXPECT_EQ(snd::getSoundLengthForChannel(channels, 7), 0);
    EXPECT_GE(snd::getPositionForChannel(channels, 6), 0);
    EXPECT_EQ(snd::getPositionForChannel(channels, -1), 0);
    // Out-of-range channel numbers are ignored by the commands too.
    snd::playSoundOnChannel(channels, clip, 32);
    snd::stopSoundOnChannel(channels, -3);
}

TEST_F(Channels, AFailedStartLeavesTheChannelFree) {
    // Built without src, so it cannot start.
    auto unloaded = std::make_shared<Sound>(8, "Gone", false, false, 0.0, 1.0, "OGG");
    runtime::TraceCapture traces;
    snd::playSound(channels, unloaded);
    // Neither the sound nor the clip is left on channel 0, and no finish is reported.
    EXPECT_EQ(channels[0]->currentSound, nullptr);
    EXPECT_EQ(channels[0]->currentClip, nullptr);
    EXPECT_TRUE(traces.contains("Trying to play uninitialized sound: Gone - 8"));
    EXPECT_TRUE(finished.empty());
}
