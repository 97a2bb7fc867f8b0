#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/SoundTransform.h"

struct Mix_Chunk;

namespace platform {

// One playback of a sound on a mixer channel.
class SoundChannel : public std::enable_shared_from_this<SoundChannel> {
public:
    ~SoundChannel();
    SoundChannel(const SoundChannel&) = delete;
    SoundChannel& operator=(const SoundChannel&) = delete;

    // Playback position in milliseconds from the start of the sound.
    double position() const;
    // Stops the sound; no completion is reported.
    void stop();
    const SoundTransform& soundTransform() const { return transform_; }
    void setSoundTransform(const SoundTransform& transform);
    // The sound-complete listener, run on the game thread by pumpSoundEvents(); empty to remove.
    void setCompleteHandler(std::function<void()> handler) { onComplete_ = std::move(handler); }
    bool hasCompleteHandler() const { return bool(onComplete_); }
    // Still sounding (not ended, not stopped).
    bool playing() const { return mixChannel_ >= 0; }

private:
    friend class Sound;
    friend void pumpSoundEvents();
    SoundChannel() = default;
    void applyTransform();
    void detach();

    std::shared_ptr<Mix_Chunk> source_;  // the decoded sound, kept while this playback lives
    Mix_Chunk* view_ = nullptr;          // the part from the start offset on
    int mixChannel_ = -1;
    std::uint32_t generation_ = 0;
    double startMs_ = 0;
    double endMs_ = 0;
    double playedMs_ = 0;  // position when the playback ended or was stopped
    SoundTransform transform_;
    std::function<void()> onComplete_;
};

// Opens the audio device and the mixer (once). False, with a trace, when there is no audio.
bool initSound();
// Delivers the completions that the audio thread queued. Call on the game thread between frames.
void pumpSoundEvents();
// Stops everything and closes the mixer.
void closeSound();
// Mixer channels available for playbacks (grows when all are busy).
int mixerChannelCount();

}  // namespace platform
