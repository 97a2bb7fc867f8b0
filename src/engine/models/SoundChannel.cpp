/*
 * Drives one engine channel on top of platform channels. start stops whatever is playing, asks the
 * Sound for a new platform channel and installs a completion handler through listen, which routes
 * the end of the sound to stopped or looped. Pausing stops the platform channel and remembers its
 * position, and resuming plays the clip again from there. The level lives in transform as the
 * channel volume times masterVolume, and fades tween transform.volume and push it to the platform
 * channel on every step.
 */
#include "engine/models/SoundChannel.h"

#include "engine/core/Engine.h"
#include "engine/models/Sound.h"
#include "platform/Sound.h"
#include "platform/SoundChannel.h"
#include "platform/Tween.h"

namespace tessark::models {

SoundChannel::SoundChannel(Engine* owner, int num) : engine(owner), channelNum(num) {}

SoundChannel::~SoundChannel() {
    // The tween and both completion handlers point back at this channel, so they are dropped
    // before it goes.
    platform::Actuate::removeTarget(&transform);
    if (currentSound) currentSound->setCompleteHandler(nullptr);
}

void SoundChannel::listen(bool toLooped) {
    // The handlers capture this; each call replaces the one set before.
    if (toLooped)
        currentSound->setCompleteHandler([this] { looped(); });
    else
        currentSound->setCompleteHandler([this] { stopped(); });
}

std::shared_ptr<platform::SoundChannel> SoundChannel::start(const std::shared_ptr<Sound>& clip, bool loop) {
    if (currentSound) {
        // The old handler is cleared first so stopping the old sound does not run stopped or
        // looped.
        currentSound->setCompleteHandler(nullptr);
        currentSound->stop();
    }
    paused_ = false;
    if (clip) {
        // The clip records the level it will play at, channel volume times master volume.
        clip->volume = volume * masterVolume;
        currentClip = clip;
        currentSound = loop ? clip->loop(channelNum) : clip->play(channelNum);
        // A clip that cannot be played leaves the channel with neither clip nor platform channel.
        if (!currentSound) {
            currentClip = nullptr;
            return nullptr;
        }
        // Pushes volume times masterVolume onto the new platform channel.
        setVolume(volume);
        // A looping start also hears completion through stopped, because the platform channel
        // already repeats.
        listen(false);
    }
    position = 0;
    // currentSource is recorded only for a real clip; setPause needs it to resume.
    if (clip) currentSource = clip->src;
    looping = loop;
    return currentSound;
}

std::shared_ptr<platform::SoundChannel> SoundChannel::playSound(const std::shared_ptr<Sound>& clip) {
    return start(clip, false);
}

std::shared_ptr<platform::SoundChannel> SoundChannel::loopSound(const std::shared_ptr<Sound>& clip) {
    return start(clip, true);
}

void SoundChannel::stopSound() {
    if (!currentSound) return;
    currentSound->setCompleteHandler(nullptr);
    currentSound->stop();
    position = 0;
    currentSource = nullptr;
    currentSound = nullptr;
    paused_ = false;
}

void SoundChannel::setVolume(double v) {
    volume = v;
    if (!currentSound) return;
    transform.volume = v * masterVolume;
    currentSound->setSoundTransform(transform);
}

void SoundChannel::onUpdate() {
    if (currentSound) currentSound->setSoundTransform(transform);
}

void SoundChannel::fadeTo(double time, double target) {
    if (!currentSound) return;
    // transform.volume moves to target over time, and onUpdate pushes each step to the platform
    // channel. For example, with volume 0.5 and masterVolume 0.8, a fade-in aims at 0.4.
    platform::Actuate::tween(&transform, time, {{0, &transform.volume, target}}, true).onUpdate([this] { onUpdate(); });
    // A fade of no length lands at once: apply it now.
    if (time <= 0) onUpdate();
}

void SoundChannel::fadeOutSound(double time) { fadeTo(time, 0); }

// Fades in to the level the channel would play at, not past it.
void SoundChannel::fadeInSound(double time) { fadeTo(time, volume * masterVolume); }

// A sound that ended by itself leaves the channel free for the next start.
void SoundChannel::stopped() {
    if (currentSound) {
        currentSound->setCompleteHandler(nullptr);
        currentSound = nullptr;
        currentSource = nullptr;
        position = 0;
    }
    paused_ = false;
    // The static hook, when set, takes the place of the engine; with neither, nobody is told.
    if (notifyFinished)
        notifyFinished(engine, channelNum);
    else if (engine)
        engine->soundFinished(channelNum);
}

void SoundChannel::looped() {
    if (currentSound) currentSound->setCompleteHandler(nullptr);
    // loopSound clears and stops the current platform channel again, then starts the clip from
    // position 0.
    loopSound(currentClip);
}

void SoundChannel::setPause(bool pause) {
    if (!currentSound) return;
    if (pause) {
        // A second pause is ignored so the saved position is not overwritten.
        if (paused_) return;
        currentSound->setCompleteHandler(nullptr);
        // The position is read before stop, while the platform channel still reports it.
        position = currentSound->position();
        currentSound->stop();
        paused_ = true;
        return;
    }
    // Only a paused channel resumes; a playing one is left alone.
    if (!paused_ || !currentSource || !currentClip) return;
    paused_ = false;
    // Resuming uses play from the saved position, not loop.
    auto resumed = currentClip->play(channelNum, position);
    if (!resumed) return;
    currentSound = resumed;
    currentSound->setSoundTransform(transform);
    // A channel that was looping listens through looped, so when the resumed play ends, the clip
    // starts looping again.
    listen(looping);
}

}  // namespace tessark::models
