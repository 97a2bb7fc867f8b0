#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/SoundChannel.h"
#include "platform/SoundTransform.h"

struct Mix_Chunk;

namespace platform {

// A sound, playable on any number of channels at once: decoded whole (effects), or streamed:
// kept as its file and decoded while it plays (music), each playback on its own.
class Sound {
public:
    // Sounds together hold at most this many bytes (decoded samples and streamed files), unless
    // a test sets another budget.
    static constexpr std::size_t kDefaultDecodedBudget = std::size_t(256) << 20;

    // Decodes a file (Ogg Vorbis or WAV). Null, traced with the file name and the reason,
    // when it cannot be read.
    static std::shared_ptr<Sound> load(const std::string& path);
    // Decodes a file held in memory; null, traced with the reason, when it cannot.
    static std::shared_ptr<Sound> fromBytes(const std::vector<unsigned char>& bytes);
    // fromBytes without the trace: null with the reason in `error`. Needs initSound().
    static std::shared_ptr<Sound> decode(const std::vector<unsigned char>& bytes, std::string& error);
    // Opens an Ogg Vorbis file to be streamed: its headers are checked now, its samples decoded
    // while it plays. Null, traced with the file name and the reason, when it cannot be.
    static std::shared_ptr<Sound> openStream(const std::string& path);
    // openStream over bytes, without the trace: null with the reason in `error`.
    static std::shared_ptr<Sound> streamFrom(std::vector<unsigned char> bytes, std::string& error,
                                             const std::string& name = "");

    // Bytes of samples that decoded sounds hold together, and the budget they share with the
    // files of streamed sounds: a sound that would pass it is refused.
    static std::size_t decodedBytes();
    // Bytes of the files that streamed sounds hold.
    static std::size_t streamedBytes();
    static std::size_t decodedBudget();
    static void setDecodedBudget(std::size_t bytes);

    bool streamed() const { return bool(file_); }
    // Bytes this sound holds: its samples, or the file of a streamed sound.
    std::size_t heldBytes() const;

    // Length in seconds.
    double length() const;
    // Starts a playback at `startTime` ms, played `loops` times (0 and 1: once), at the
    // transform's volume and pan. Null when the sound is closed, the offset lies past
    // its end or there is no audio.
    std::shared_ptr<SoundChannel> play(double startTime = 0, int loops = 0, const SoundTransform* transform = nullptr);
    // Stops this sound's playbacks and drops the decoded data.
    void close();

private:
    std::shared_ptr<SoundChannel> startStream(std::uint64_t startFrame, int loops);

    std::shared_ptr<Mix_Chunk> chunk_;
    std::shared_ptr<const std::vector<unsigned char>> file_;  // a streamed sound's file
    std::string name_;                                         // a streamed sound's file name, for traces
    std::uint64_t streamFrames_ = 0;
    int streamRate_ = 0;
    std::vector<std::weak_ptr<SoundChannel>> channels_;
};

}  // namespace platform
