/*
 * Loads and plays one sound resource through the platform sound layer. Effects get their platform
 * source at construction through loadGraphics and keep it until unloadGraphics; streamed sounds
 * skip both and open the music file again at each start. play and loop both go through start and
 * differ only in the loop count; the channel number they take is not used. stopInstances relies on
 * the static hook that the engine's channels install.
 */
#include "engine/models/Sound.h"

#include "engine/io/AssetSource.h"
#include "engine/utils/Utils.h"
#include "platform/Sound.h"
#include "runtime/Trace.h"

namespace tessark::models {

Sound::Sound(int ID, const std::string& name, bool streaming, bool looping, double panning, double volume,
             const std::string& type)
    : Resource(ID, name, -1), ext("ogg"), volume(volume), panning(panning), looping(looping), streaming(streaming) {
    // Every sound file is OGG, whatever the resource list names as its type.
    loadGraphics();
}

std::string Sound::effectPath() const { return "assets/sfx/sound-" + std::to_string(ID) + "." + ext; }
std::string Sound::musicPath() const { return "assets/music/sound-" + std::to_string(ID) + "." + ext; }

void Sound::loadGraphics() {
    // A streamed sound has no source until start opens one.
    if (streaming) return;
    src = io::AssetSource::current().getSound(effectPath(), false);
}

void Sound::unloadGraphics() {
    if (streaming) return;
    if (src) {
        // Channels still playing this source are stopped before it is closed.
        stopInstances();
        src->close();
    }
    src = nullptr;
}

void Sound::stopInstances() {
    if (stopChannelsPlaying && src) stopChannelsPlaying(src);
}

std::shared_ptr<platform::SoundChannel> Sound::start(double position, int loops) {
    // Each start of a streamed sound replaces src with a newly opened music source.
    if (streaming) src = io::AssetSource::current().getSound(musicPath(), false);
    if (!src) {
        runtime::trace("Trying to play uninitialized sound: " + name + " - " + std::to_string(ID));
        return nullptr;
    }
    return src->play(position, loops);
}

std::shared_ptr<platform::SoundChannel> Sound::play(int channelNum, double position) { return start(position, 0); }

std::shared_ptr<platform::SoundChannel> Sound::loop(int channelNum, double position) {
    // INTEGER_MAX loops keeps the sound repeating instead of giving it a set count.
    return start(position, utils::Utils::INTEGER_MAX);
}

}  // namespace tessark::models
