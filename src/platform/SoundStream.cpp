/*
 * Streams one playback of an Ogg Vorbis file. open seeks the decoder to the start frame and builds
 * an SDL converter to the output format. Each fill call decodes blocks into the converter until it
 * holds enough converted bytes. decodeBlock restarts the decoder at the start frame between
 * passes. endInput pads, flushes and fixes how many output bytes the sound really amounts to,
 * which fill then hands out before it reports the end.
 */
#include "platform/SoundStream.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {
constexpr int kBlockFrames = 2048;  // decoded per step: about 50 ms at 44.1 kHz
}  // namespace

std::unique_ptr<SoundStream> SoundStream::open(std::shared_ptr<const std::vector<unsigned char>> file,
                                               std::uint64_t totalFrames, std::uint64_t startFrame, int passes,
                                               Format out, std::string& error) {
    std::unique_ptr<SoundStream> stream(new SoundStream());
    stream->file_ = std::move(file);
    if (!stream->ogg_.open(stream->file_->data(), stream->file_->size(), error)) return nullptr;
    if (!stream->ogg_.seek(startFrame)) {
        error = "cannot go to the start position";
        return nullptr;
    }
    stream->converter_ = SDL_NewAudioStream(AUDIO_S16SYS, Uint8(stream->ogg_.channels()), stream->ogg_.rate(),
                                            AUDIO_S16SYS, Uint8(out.channels), out.rate);
    if (!stream->converter_) {
        error = std::string("cannot convert the samples (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Room for one block of interleaved samples: stereo needs 4096 of them.
    stream->block_.resize(std::size_t(kBlockFrames * stream->ogg_.channels()));
    stream->totalFrames_ = totalFrames;
    stream->startFrame_ = startFrame;
    stream->passesLeft_ = std::max(passes, 1);
    stream->outRate_ = out.rate;
    stream->outFrameBytes_ = out.channels * int(sizeof(std::int16_t));
    return stream;
}

SoundStream::~SoundStream() {
    if (converter_) SDL_FreeAudioStream(converter_);
}

// The converter holds back the samples its resampler needs on the right and does not give
// them all up when flushed: silence pushes them out, and the output stops where the sound does.
void SoundStream::endInput() {
    std::fill(block_.begin(), block_.end(), 0);
    SDL_AudioStreamPut(converter_, block_.data(), int(block_.size() * sizeof(std::int16_t)));
    SDL_AudioStreamFlush(converter_);
    // Input frames scaled to the output rate, rounded up: one frame at 44100 Hz into 48000 Hz
    // gives 92099 / 44100 = 2 frames.
    std::uint64_t frames = (inputFrames_ * std::uint64_t(outRate_) + std::uint64_t(ogg_.rate()) - 1) /
                           std::uint64_t(ogg_.rate());
    outputBytes_ = frames * std::uint64_t(outFrameBytes_);
    inputDone_ = true;
}

// One block into the converter; at the end of a pass the next pass starts at once.
void SoundStream::decodeBlock() {
    int frames = ogg_.read(block_.data(), kBlockFrames);
    if (frames > 0) {
        passFrames_ += std::uint64_t(frames);
        inputFrames_ += std::uint64_t(frames);
        if (SDL_AudioStreamPut(converter_, block_.data(), frames * ogg_.channels() * int(sizeof(std::int16_t))) != 0) {
            damage_ = std::string("cannot convert the samples (") + SDL_GetError() + ")";
            endInput();
        }
        return;
    }
    std::string why = ogg_.damage();
    // With a known length, a pass that stops short counts as damage: start 200, 700 decoded and a
    // total of 1000 give 900 < 1000.
    if (!why.empty() || (totalFrames_ > 0 && startFrame_ + passFrames_ < totalFrames_)) {
        damage_ = why.empty() ? "the data ends early" : why;
    } else if (passFrames_ > 0 && --passesLeft_ > 0) {
        passFrames_ = 0;
        if (ogg_.seek(startFrame_)) return;
        damage_ = "cannot go back to the loop's start";
    }
    endInput();
}

bool SoundStream::fill(unsigned char* out, int bytes) {
    while (!inputDone_ && SDL_AudioStreamAvailable(converter_) < bytes) decodeBlock();
    int wanted = bytes;
    // After the input ends, requests are capped at what remains of outputBytes_, so the padding
    // silence never plays.
    if (inputDone_)
        wanted = outputBytes_ > givenBytes_ ? int(std::min<std::uint64_t>(std::uint64_t(bytes), outputBytes_ - givenBytes_))
                                            : 0;
    int got = wanted > 0 ? std::max(SDL_AudioStreamGet(converter_, out, wanted), 0) : 0;
    givenBytes_ += std::uint64_t(got);
    std::memset(out + got, 0, std::size_t(bytes - got));
    // The sound also ends when the converter runs dry before the computed count.
    if (inputDone_ && (givenBytes_ >= outputBytes_ || SDL_AudioStreamAvailable(converter_) == 0)) ended_ = true;
    return !ended_;
}

}  // namespace platform
