#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/SoundChannel.h"
#include "platform/SoundTransform.h"

struct Mix_Chunk;

namespace platform {

// A decoded sound (effects and music alike), playable on any number of channels at once.
class Sound {
public:
    // Decodes a file (Ogg Vorbis or WAV). Null, traced with the file name and the reason,
    // when it cannot be read.
    static std::shared_ptr<Sound> load(const std::string& path);
    // Decodes a file held in memory; null, traced with the reason, when it cannot.
    static std::shared_ptr<Sound> fromBytes(const std::vector<unsigned char>& bytes);
    // fromBytes without the trace: null with the reason in `error`. Needs initSound().
    static std::shared_ptr<Sound> decode(const std::vector<unsigned char>& bytes, std::string& error);

    // Length in seconds.
    double length() const;
    // Starts a playback at `startTime` ms, played `loops` times (0 and 1: once), at the
    // transform's volume and pan. Null when the sound is closed, the offset lies past
    // its end or there is no audio.
    std::shared_ptr<SoundChannel> play(double startTime = 0, int loops = 0, const SoundTransform* transform = nullptr);
    // Stops this sound's playbacks and drops the decoded data.
    void close();

private:
    std::shared_ptr<Mix_Chunk> chunk_;
    std::vector<std::weak_ptr<SoundChannel>> channels_;
};

}  // namespace platform
