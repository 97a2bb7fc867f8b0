/*
 * Sound helpers that Script forwards to, each working on the channel list passed in as Channels.
 * Calls that take a channel number go through channel(), which gives null for an out-of-range
 * number, so onChannel then does nothing. Calls for all channels skip null entries. playSound and
 * loopSound take the first channel with no current sound. Sounds are looked up in Data's resources
 * by ID or by name.
 */
#include "engine/behavior/ScriptSounds.h"

#include "engine/data/Data.h"
#include "engine/models/Sound.h"
#include "platform/Sound.h"
#include "platform/SoundChannel.h"
#include "runtime/TextError.h"
#include "runtime/Trace.h"

namespace tessark::behavior::sound {

models::SoundChannel* channel(const Channels& channels, int num) {
    // For example, with 4 channels, numbers 0 to 3 are valid and both -1 and 4 give null.
    if (num < 0 || num >= int(channels.size())) return nullptr;
    return channels[std::size_t(num)].get();
}

namespace {

void startOnFreeChannel(const Channels& channels, const SoundRef& clip, bool loop) {
    if (!clip) return;
    for (const auto& ch : channels) {
        // The first free channel in list order is used. When every channel is busy or null, the
        // clip is traced and not played.
        if (ch && !ch->currentSound) {
            if (loop)
                ch->loopSound(clip);
            else
                ch->playSound(clip);
            return;
        }
    }
    runtime::trace(loop ? "No channels available to loop sound" : "No channels available to play sound");
}

template <class F>
void onChannel(const Channels& channels, int num, F&& f) {
    if (auto* ch = channel(channels, num)) f(*ch);
}

template <class F>
void onAll(const Channels& channels, F&& f) {
    for (const auto& ch : channels)
        if (ch) f(*ch);
}

}  // namespace

void playSound(const Channels& channels, const SoundRef& clip) { startOnFreeChannel(channels, clip, false); }
void loopSound(const Channels& channels, const SoundRef& clip) { startOnFreeChannel(channels, clip, true); }

// A missing sound (a sound ID the game data lacks) only stops the channel.
void playSoundOnChannel(const Channels& channels, const SoundRef& clip, int num) {
    if (!clip) runtime::trace("No sound to play on channel " + std::to_string(num));
    onChannel(channels, num, [&](models::SoundChannel& ch) { ch.playSound(clip); });
}
void loopSoundOnChannel(const Channels& channels, const SoundRef& clip, int num) {
    if (!clip) runtime::trace("No sound to loop on channel " + std::to_string(num));
    onChannel(channels, num, [&](models::SoundChannel& ch) { ch.loopSound(clip); });
}
void stopSoundOnChannel(const Channels& channels, int num) {
    onChannel(channels, num, [](models::SoundChannel& ch) { ch.stopSound(); });
}
void pauseSoundOnChannel(const Channels& channels, int num) {
    onChannel(channels, num, [](models::SoundChannel& ch) { ch.setPause(true); });
}
void resumeSoundOnChannel(const Channels& channels, int num) {
    onChannel(channels, num, [](models::SoundChannel& ch) { ch.setPause(false); });
}
void stopAllSounds(const Channels& channels) {
    onAll(channels, [](models::SoundChannel& ch) { ch.stopSound(); });
}
void setVolumeForChannel(const Channels& channels, double volume, int num) {
    onChannel(channels, num, [&](models::SoundChannel& ch) { ch.setVolume(volume); });
}
void setVolumeForAllSounds(const Channels& channels, double volume) {
    // The master volume is stored first. Each channel then calls setVolume again with its own
    // volume, so per-channel levels are kept.
    models::SoundChannel::masterVolume = volume;
    onAll(channels, [](models::SoundChannel& ch) { ch.setVolume(ch.volume); });
}
void fadeOutSoundOnChannel(const Channels& channels, int num, double time) {
    onChannel(channels, num, [&](models::SoundChannel& ch) { ch.fadeOutSound(time); });
}
void fadeInSoundOnChannel(const Channels& channels, int num, double time) {
    onChannel(channels, num, [&](models::SoundChannel& ch) { ch.fadeInSound(time); });
}
void fadeOutForAllSounds(const Channels& channels, double time) {
    onAll(channels, [&](models::SoundChannel& ch) { ch.fadeOutSound(time); });
}
void fadeInForAllSounds(const Channels& channels, double time) {
    onAll(channels, [&](models::SoundChannel& ch) { ch.fadeInSound(time); });
}

double getSoundLength(const SoundRef& clip) {
    if (!clip || !clip->src) return 0;
    // The source length is multiplied by 1000. For example, 2.5 becomes 2500.
    return clip->src->length() * 1000;
}

double getSoundLengthForChannel(const Channels& channels, int num) {
    auto* ch = channel(channels, num);
    if (!ch || !ch->currentSource) return 0;
    return ch->currentSource->length() * 1000;
}

double getPositionForChannel(const Channels& channels, int num) {
    auto* ch = channel(channels, num);
    // A missing channel, or a channel with nothing playing, gives 0.
    if (!ch || !ch->currentSound) return 0;
    return ch->currentSound->position();
}

SoundRef getSound(int ID) {
    auto& res = Data::get()->resources;
    auto it = res.find(ID);
    // A missing ID or a null entry gives nullptr. A resource that is not a Sound throws TextError
    // instead.
    if (it == res.end() || !it->second) return nullptr;
    auto s = std::dynamic_pointer_cast<models::Sound>(it->second);
    if (!s) throw runtime::TextError("Invalid Cast");
    return s;
}

SoundRef getSoundByName(const std::string& name) {
    // The first sound in resource order with this name wins; nullptr when none matches.
    for (const auto& s : Data::get()->getResourcesOfType<models::Sound>())
        if (s->name == name) return s;
    return nullptr;
}

}  // namespace tessark::behavior::sound
