/*
 * Tests that sound resources keep the stream, loop, pan and volume values read from the resource
 * data, while always taking the ogg extension whatever type the element names. They also check
 * that the stream flag decides whether a sound is preloaded from the effects folder or requested
 * from the music folder each time it starts, and that unloading stops the channels playing the
 * source. Each test loads game data through the DataTest fixture and reads sounds back from Data's
 * resource table by ID.
 */
#include <gtest/gtest.h>

#include "engine/data/DataTestSupport.h"
#include "engine/models/Sound.h"
#include "runtime/Trace.h"

using namespace tessark;
using namespace tessark::models;

namespace {

class SoundResource : public datatest::DataTest {
protected:
    // static_pointer_cast does no type check, so the ID must name a Sound resource; at() throws on
    // an ID that is not in the table.
    Sound& sound(int id) { return *std::static_pointer_cast<Sound>(Data::get()->resources.at(id)); }
};

}  // namespace

TEST_F(SoundResource, ReadsTheElementAndAlwaysUsesOgg) {
    load();
    Sound& boom = sound(20);
    EXPECT_FALSE(boom.streaming);
    EXPECT_EQ(boom.ext, "ogg");  // the element says MP3
    EXPECT_EQ(boom.atlasID, 1);
    Sound& theme = sound(21);
    EXPECT_TRUE(theme.streaming);
    EXPECT_TRUE(theme.looping);
    EXPECT_EQ(theme.panning, 0.5);
    EXPECT_EQ(theme.volume, 0.75);
    // Effects are loaded ahead from the effects folder; streamed sounds are not.
    EXPECT_EQ(assets->count("assets/sfx/sound-20.ogg"), 1);
    EXPECT_EQ(assets->count("assets/music/sound-21.ogg"), 0);
}

TEST_F(SoundResource, TheStreamFlagPicksTheFolder) {
    auto& files = useFixture("basic");
    files.texts["assets/data/resources.xml"] =
        "<r><music id=\"1\" name=\"A\" stream=\"false\" loop=\"false\" pan=\"0\" volume=\"1\" type=\"WAV\"/>"
        "<sound id=\"2\" name=\"B\" stream=\"true\" loop=\"false\" pan=\"0\" volume=\"1\" type=\"OGG\"/>"
        "<sound id=\"3\" name=\"C\" stream=\"TRUE\" loop=\"false\" pan=\"0\" volume=\"1\" type=\"OGG\"/></r>";
    Data::loaderFactory = nullptr;
    Data::get();
    // Only the exact lowercase "true" streams: sound 3, marked "TRUE", is preloaded like the
    // non-streaming music element 1. Sound 2 is not preloaded. Element 1 says WAV and is still
    // requested as .ogg.
    EXPECT_EQ(assets->requested, (std::vector<std::string>{"assets/sfx/sound-1.ogg", "assets/sfx/sound-3.ogg"}));

    runtime::TraceCapture traces;
    assets->requested.clear();
    // A streamed sound is requested again from the music folder on every start. Here the file is
    // not served, so both play and loop return null.
    EXPECT_EQ(sound(2).play(0), nullptr);
    EXPECT_EQ(sound(2).loop(0, 250), nullptr);
    EXPECT_EQ(assets->requested, (std::vector<std::string>{"assets/music/sound-2.ogg", "assets/music/sound-2.ogg"}));
    // The trace names the sound first, then its ID.
    EXPECT_TRUE(traces.contains("Trying to play uninitialized sound: B - 2"));
}

TEST_F(SoundResource, AMissingEffectTracesOnEveryStart) {
    // Hiding the effect's file makes its preload fail, so the sound never gets a source.
    useFixture("basic").hidden.insert("assets/sfx/sound-20.ogg");
    Data::get();
    runtime::TraceCapture traces;
    EXPECT_EQ(sound(20).play(3), nullptr);
    EXPECT_EQ(sound(20).loop(3), nullptr);
    // The failed load is not remembered as final: each start traces again, once for play and once
    // for loop.
    EXPECT_EQ(traces.texts(), (std::vector<std::string>{"Trying to play uninitialized sound: Boom - 20",
                                                          "Trying to play uninitialized sound: Boom - 20"}));
}

TEST_F(SoundResource, UnloadingStopsTheChannelsPlayingItFirst) {
    load();
    Sound& boom = sound(20);  // the fixture holds a short WAV under the OGG name
    // Without a source there are no channels to stop, so the rest of the test cannot run.
    if (!boom.src) GTEST_SKIP() << "no audio device";
    std::vector<std::shared_ptr<platform::Sound>> stopped;
    // Replaces the hook that stops playing channels with one that records which source it was
    // asked to stop.
    Sound::stopChannelsPlaying = [&](const std::shared_ptr<platform::Sound>& s) { stopped.push_back(s); };
    auto src = boom.src;
    boom.unloadGraphics();
    EXPECT_EQ(stopped, (std::vector<std::shared_ptr<platform::Sound>>{src}));
    EXPECT_EQ(boom.src, nullptr);
    // The source is already null, so the hook is not called a second time.
    boom.unloadGraphics();  // nothing left to stop
    EXPECT_EQ(stopped.size(), 1u);
    // A load after an unload creates a fresh source.
    boom.loadGraphics();
    EXPECT_NE(boom.src, nullptr);
}
