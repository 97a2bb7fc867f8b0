#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/OggVorbis.h"

typedef struct _SDL_AudioStream SDL_AudioStream;

namespace platform {

// One playback of a streamed sound: decodes its Ogg Vorbis file a block at a time, converted
// to the output's rate and channels, and plays it `passes` times from `startFrame`. The
// passes follow each other through one converter, so the loop point has neither gap nor click.
class SoundStream {
public:
    struct Format {
        int rate;
        int channels;  // 16-bit signed samples in the machine's byte order
    };
    // Null, with the reason in `error`, when the file cannot be decoded. `totalFrames` is the
    // file's length as opening it measured (0: unknown).
    static std::unique_ptr<SoundStream> open(std::shared_ptr<const std::vector<unsigned char>> file,
                                             std::uint64_t totalFrames, std::uint64_t startFrame, int passes,
                                             Format out, std::string& error);
    ~SoundStream();
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    // Writes `bytes` bytes of output, silence past the end. False once nothing is left to play.
    bool fill(unsigned char* out, int bytes);
    // Why the sound ended before its end (damaged data); empty when it has not.
    const std::string& damage() const { return damage_; }

private:
    SoundStream() = default;
    void decodeBlock();
    void endInput();

    std::shared_ptr<const std::vector<unsigned char>> file_;
    OggVorbisStream ogg_;
    SDL_AudioStream* converter_ = nullptr;
    std::vector<std::int16_t> block_;
    std::uint64_t totalFrames_ = 0;
    std::uint64_t startFrame_ = 0;
    std::uint64_t passFrames_ = 0;  // decoded in the current pass
    std::uint64_t outputBytes_ = 0;   // what the passes convert to: the converter's padding is left out
    std::uint64_t givenBytes_ = 0;
    std::uint64_t inputFrames_ = 0;
    int outRate_ = 0;
    int outFrameBytes_ = 0;
    int passesLeft_ = 1;
    bool inputDone_ = false;
    bool ended_ = false;
    std::string damage_;
};

}  // namespace platform
