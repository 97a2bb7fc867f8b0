#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stb_vorbis;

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

// Decodes an Ogg Vorbis file held in memory a little at a time, for sounds played while
// they decode. The data must outlive the stream.
class OggVorbisStream {
public:
    OggVorbisStream();
    ~OggVorbisStream();
    OggVorbisStream(const OggVorbisStream&) = delete;
    OggVorbisStream& operator=(const OggVorbisStream&) = delete;

    // False, with the reason in `error`, when the data is not Ogg Vorbis, is damaged before
    // any sound or breaks the rate and channel limits.
    bool open(const unsigned char* data, std::size_t size, std::string& error);
    int channels() const { return channels_; }
    int rate() const { return rate_; }
    // Reads the length in frames from the file's last page (0 when it cannot be read) and goes
    // back to the start.
    std::uint64_t measure();
    // Decodes up to `frames` frames of interleaved samples into `out`; 0 at the end, or where
    // the data is damaged (damage() then says so).
    int read(std::int16_t* out, int frames);
    // Goes to a frame; false when the data does not allow it.
    bool seek(std::uint64_t frame);
    // Why decoding stopped early; empty when it has not.
    std::string damage() const;

private:
    struct CloseDecoder {
        void operator()(::stb_vorbis* v) const;
    };
    std::unique_ptr<char[]> arena_;
    std::unique_ptr<::stb_vorbis, CloseDecoder> decoder_;
    std::vector<float> scratch_;
    int channels_ = 0;
    int rate_ = 0;
};

// Decodes a whole Ogg Vorbis file held in memory. False, with the reason in `error`, when the
// data is not one, is damaged before any sound, or breaks the limits above. Damage after
// the first samples ends the sound there.
bool decodeOggVorbis(const unsigned char* data, std::size_t size, PcmSound& out, std::string& error);

}  // namespace platform
