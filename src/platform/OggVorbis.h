#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// 16-bit interleaved samples of a decoded Ogg Vorbis file.
struct PcmSound {
    int channels = 0;
    int rate = 0;
    std::vector<std::int16_t> samples;
};

// Limits that keep a hostile file from taking the machine's memory.
constexpr int kMinSoundRate = 4000;
constexpr int kMaxSoundRate = 192000;
constexpr int kMaxSoundChannels = 8;
constexpr double kMaxSoundSeconds = 600;
constexpr std::size_t kMaxSoundBytes = std::size_t(64) << 20;  // decoded samples of one sound

bool isOggFile(const unsigned char* data, std::size_t size);

// Decodes a whole Ogg Vorbis file held in memory. False, with the reason in `error`, when the
// data is not one, is damaged before any sound, or breaks the limits above. Damage after
// the first samples ends the sound there.
bool decodeOggVorbis(const unsigned char* data, std::size_t size, PcmSound& out, std::string& error);

}  // namespace platform
