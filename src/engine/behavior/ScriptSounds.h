#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/models/SoundChannel.h"

namespace tessark::models {
class Sound;
}

namespace tessark::behavior::sound {

using Channels = std::vector<std::shared_ptr<models::SoundChannel>>;
using SoundRef = std::shared_ptr<models::Sound>;

// The channel with that number, or null outside the engine's channels.
models::SoundChannel* channel(const Channels& channels, int num);

// Starts the sound on the first channel with no current playback; traces when all are busy.
void playSound(const Channels& channels, const SoundRef& clip);
void loopSound(const Channels& channels, const SoundRef& clip);
void playSoundOnChannel(const Channels& channels, const SoundRef& clip, int num);
void loopSoundOnChannel(const Channels& channels, const SoundRef& clip, int num);
void stopSoundOnChannel(const Channels& channels, int num);
void pauseSoundOnChannel(const Channels& channels, int num);
void resumeSoundOnChannel(const Channels& channels, int num);
void stopAllSounds(const Channels& channels);
void setVolumeForChannel(const Channels& channels, double volume, int num);
void setVolumeForAllSounds(const Channels& channels, double volume);
void fadeOutSoundOnChannel(const Channels& channels, int num, double time);
void fadeInSoundOnChannel(const Channels& channels, int num, double time);
void fadeOutForAllSounds(const Channels& channels, double time);
void fadeInForAllSounds(const Channels& channels, double time);
double getSoundLength(const SoundRef& clip);
double getSoundLengthForChannel(const Channels& channels, int num);
double getPositionForChannel(const Channels& channels, int num);

// The sound resource with that ID (null when none; a resource of another kind is a bad cast).
SoundRef getSound(int ID);
// The first sound resource with that exact name, or null.
SoundRef getSoundByName(const std::string& name);

}  // namespace tessark::behavior::sound
