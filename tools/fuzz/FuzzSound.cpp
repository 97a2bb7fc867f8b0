// A sound file (Ogg Vorbis or WAV) decoded whole, as the game decodes effects; an Ogg Vorbis
// file the game would stream (music) is also played through to its end as a stream, from a
// start point and for a count of passes that the input's size picks.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/OggVorbis.h"
#include "platform/Sound.h"
#include "platform/SoundStream.h"

namespace {

// Output past this is not waited for: a long sound is fuzzed no better by its whole length.
constexpr std::uint64_t kMaxStreamedBytes = std::uint64_t(8) << 20;

void playStreamed(const std::vector<unsigned char>& bytes) {
    std::string error;
    if (!platform::Sound::streamFrom(bytes, error)) return;  // refused, as the game would refuse it
    auto file = std::make_shared<const std::vector<unsigned char>>(bytes);
    platform::OggVorbisStream ogg;
    if (!ogg.open(file->data(), file->size(), error)) return;
    std::uint64_t frames = ogg.measure();
    std::uint64_t start = frames / 4 * (bytes.size() % 4);
    int passes = 1 + int(bytes.size() / 4 % 3);
    auto stream = platform::SoundStream::open(file, frames, start, passes, {44100, 2}, error);
    if (!stream) return;
    unsigned char out[4096];
    for (std::uint64_t given = 0; given < kMaxStreamedBytes && stream->fill(out, sizeof out); given += sizeof out) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietTraces quiet;
    std::vector<unsigned char> bytes(data, data + size);
    auto sound = platform::Sound::fromBytes(bytes);
    if (sound) (void)sound->length();
    if (platform::isOggFile(bytes.data(), bytes.size())) playStreamed(bytes);
    return 0;
}
