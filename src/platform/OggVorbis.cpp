#include "platform/OggVorbis.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

// The decoder's implementation comes with its header; it is built here, once.
#include <stb/stb_vorbis.h>

namespace platform {

namespace {

const char* describe(int error) {
    switch (error) {
        case VORBIS_outofmem: return "out of memory";
        case VORBIS_invalid_setup: return "damaged setup header";
        case VORBIS_invalid_stream:
        case VORBIS_missing_capture_pattern:
        case VORBIS_invalid_stream_structure_version:
        case VORBIS_continued_packet_flag_invalid:
        case VORBIS_incorrect_stream_serial_number:
        case VORBIS_invalid_first_page:
        case VORBIS_bad_packet_type:
        case VORBIS_cant_find_last_page: return "damaged Ogg stream";
        case VORBIS_unexpected_eof: return "the file ends early";
        case VORBIS_invalid_api_mixing:
        case VORBIS_feature_not_supported:
        case VORBIS_too_many_channels:
        case VORBIS_file_open_failure:
        case VORBIS_seek_without_length: return "unsupported Vorbis stream";
        default: return "damaged Vorbis data";
    }
}

std::uint32_t little32(const unsigned char* at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 | std::uint32_t(at[3]) << 24;
}

std::uint32_t read32(const std::vector<unsigned char>& p, std::size_t at) { return little32(p.data() + at); }

// The first `count` packets of the file's first stream, joined from their page segments;
// fewer when the file ends (or stops being Ogg) before them.
std::vector<std::vector<unsigned char>> firstPackets(const unsigned char* data, std::size_t size, std::size_t count) {
    std::vector<std::vector<unsigned char>> packets(1);
    auto complete = [&] {
        packets.pop_back();
        return packets;
    };
    std::uint32_t serial = 0;
    for (std::size_t page = 0; page + 27 <= size && std::memcmp(data + page, "OggS", 4) == 0;) {
        std::size_t segments = data[page + 26], at = page + 27 + segments;
        if (at > size) break;
        std::uint32_t pageSerial = little32(data + page + 14);
        if (page == 0) serial = pageSerial;
        for (std::size_t s = 0; s < segments; ++s) {
            std::size_t length = data[page + 27 + s];
            if (at + length > size) return complete();
            if (pageSerial == serial) {
                packets.back().insert(packets.back().end(), data + at, data + at + length);
                if (length < 255) {
                    if (packets.size() == count) return packets;
                    packets.emplace_back();
                }
            }
            at += length;
        }
        page = at;
    }
    return complete();
}

// The decoder trusts the lengths in the comment header and allocates and copies by them;
// they must fit the packet that holds them.
bool commentHeaderFits(const std::vector<unsigned char>& p) {
    std::size_t at = 7;  // packet type and "vorbis"
    auto fits = [&](std::size_t bytes) { return at <= p.size() && bytes <= p.size() - at; };
    if (!fits(4)) return false;
    std::size_t vendor = read32(p, at);
    at += 4;
    if (!fits(vendor)) return false;
    at += vendor;
    if (!fits(4)) return false;
    std::size_t comments = read32(p, at);
    at += 4;
    if (comments > (p.size() - at) / 4) return false;
    for (std::size_t i = 0; i < comments; ++i) {
        if (!fits(4)) return false;
        std::size_t length = read32(p, at);
        at += 4;
        if (!fits(length)) return false;
        at += length;
    }
    return true;
}

std::uint32_t pageChecksum(const unsigned char* page, std::size_t size) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit) r = r & 0x80000000u ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        unsigned char byte = i >= 22 && i < 26 ? 0 : page[i];  // the checksum's own field counts as zero
        crc = (crc << 8) ^ table[(crc >> 24) ^ byte];
    }
    return crc;
}

// The end of the whole page that starts at `at`, or 0 when it does not fit the data.
std::size_t pageEnd(const unsigned char* data, std::size_t size, std::size_t at) {
    if (size - at < 27 || std::memcmp(data + at, "OggS", 4) != 0) return 0;
    std::size_t segments = data[at + 26], end = at + 27 + segments;
    if (end > size) return 0;
    for (std::size_t s = 0; s < segments; ++s) end += data[at + 27 + s];
    return end <= size ? end : 0;
}

// Where the stream ends when bytes follow its last page (a tag, padding, a copy gone wrong):
// the end of the last whole page of the first stream with a granule position, found from
// the back. The decoder looks for that page near the file's end only, and without it knows
// neither the length nor how to seek. A page cut short at the end is damage, not bytes
// after the stream: such a file keeps its size, and so does one where no page is found.
std::size_t streamEnd(const unsigned char* data, std::size_t size) {
    constexpr std::size_t kMaxCheckedBytes = std::size_t(16) << 20;  // a file full of false starts stays quick
    if (size < 27) return size;
    const std::uint32_t serial = little32(data + 14);
    std::size_t checked = 0;
    for (std::size_t at = size - 27 + 1; at-- > 0;) {
        std::size_t end = pageEnd(data, size, at);
        if (end == 0 || little32(data + at + 14) != serial) continue;
        bool noGranule = std::all_of(data + at + 6, data + at + 14, [](unsigned char b) { return b == 0xFF; });
        if (noGranule) continue;
        checked += end - at;
        if (checked > kMaxCheckedBytes) return size;
        if (pageChecksum(data + at, end - at) != little32(data + at + 22)) continue;
        bool cutPageFollows =
            size - end >= 4 && std::memcmp(data + end, "OggS", 4) == 0 && pageEnd(data, size, end) == 0;
        return cutPageFollows ? size : end;
    }
    return size;
}

std::int16_t toSample(float value) {
    if (std::isnan(value)) return 0;
    if (value <= -1.0f) return -32767;
    if (value >= 1.0f) return 32767;
    return std::int16_t(std::lrint(value * 32767.0f));
}

// A small arena serves ordinary sounds; a larger one is tried before a file is refused.
constexpr int kDecoderArenaBytes[] = {1 << 20, 32 << 20};
constexpr int kScratchFrames = 4096;

}  // namespace

bool isOggFile(const unsigned char* data, std::size_t size) { return size >= 4 && std::memcmp(data, "OggS", 4) == 0; }

void OggVorbisStream::CloseDecoder::operator()(stb_vorbis* v) const { stb_vorbis_close(v); }

OggVorbisStream::OggVorbisStream() = default;
OggVorbisStream::~OggVorbisStream() = default;

bool OggVorbisStream::open(const unsigned char* data, std::size_t size, std::string& error) {
    if (!isOggFile(data, size)) {
        error = "not an Ogg file";
        return false;
    }
    if (size > std::size_t(INT_MAX)) {
        error = "the file is too large";
        return false;
    }
    size = streamEnd(data, size);
    auto headers = firstPackets(data, size, 2);
    if (headers.size() < 2 || !commentHeaderFits(headers[1])) {
        error = headers.size() < 2 ? "the file ends early" : "damaged comment header";
        return false;
    }
    // The decoder works inside an arena of ours: on a damaged setup header it gives up without
    // freeing its scratch memory, so no allocation of its own may outlive the decoder.
    int code = 0;
    for (int arenaBytes : kDecoderArenaBytes) {
        decoder_.reset();
        arena_.reset(new char[std::size_t(arenaBytes)]);
        stb_vorbis_alloc alloc{arena_.get(), arenaBytes};
        decoder_.reset(stb_vorbis_open_memory(data, int(size), &code, &alloc));
        if (decoder_ || code != VORBIS_outofmem) break;
    }
    if (!decoder_) {
        arena_.reset();
        error = describe(code);
        return false;
    }
    stb_vorbis_info info = stb_vorbis_get_info(decoder_.get());
    if (info.channels < 1 || info.channels > kMaxSoundChannels) {
        error = "unsupported channel count " + std::to_string(info.channels);
        return false;
    }
    if (info.sample_rate < unsigned(kMinSoundRate) || info.sample_rate > unsigned(kMaxSoundRate)) {
        error = "unsupported sample rate " + std::to_string(info.sample_rate);
        return false;
    }
    channels_ = info.channels;
    rate_ = int(info.sample_rate);
    scratch_.resize(std::size_t(kScratchFrames * channels_));
    return true;
}

std::uint64_t OggVorbisStream::measure() {
    if (!decoder_) return 0;
    std::uint64_t frames = stb_vorbis_stream_length_in_samples(decoder_.get());
    stb_vorbis_seek_start(decoder_.get());
    return frames;
}

int OggVorbisStream::read(std::int16_t* out, int frames) {
    if (!decoder_) return 0;
    int done = 0;
    while (done < frames) {
        int want = std::min(frames - done, kScratchFrames);
        int got = stb_vorbis_get_samples_float_interleaved(decoder_.get(), channels_, scratch_.data(),
                                                           want * channels_);
        if (got <= 0) break;
        // Samples come as floats and are clamped here: damaged data can decode to any value.
        std::size_t count = std::size_t(got) * std::size_t(channels_);
        std::int16_t* to = out + std::size_t(done) * std::size_t(channels_);
        for (std::size_t i = 0; i < count; ++i) to[i] = toSample(scratch_[i]);
        done += got;
    }
    return done;
}

bool OggVorbisStream::seek(std::uint64_t frame) {
    if (!decoder_) return false;
    if (frame == 0) return stb_vorbis_seek_start(decoder_.get()) != 0;
    return frame <= std::uint64_t(UINT_MAX) && stb_vorbis_seek(decoder_.get(), unsigned(frame)) != 0;
}

std::string OggVorbisStream::damage() const {
    int code = decoder_ ? stb_vorbis_get_error(decoder_.get()) : VORBIS__no_error;
    return code == VORBIS__no_error ? std::string() : describe(code);
}

bool decodeOggVorbis(const unsigned char* data, std::size_t size, PcmSound& out, std::string& error) {
    out = PcmSound{};
    OggVorbisStream stream;
    if (!stream.open(data, size, error)) return false;
    out.channels = stream.channels();
    out.rate = stream.rate();
    std::size_t maxSamples = std::min(kMaxSoundBytes / sizeof(std::int16_t),
                                      std::size_t(kMaxSoundSeconds * out.rate) * std::size_t(out.channels));
    constexpr int kChunkFrames = 4096;
    std::vector<std::int16_t> chunk(std::size_t(kChunkFrames * out.channels));
    for (;;) {
        int frames = stream.read(chunk.data(), kChunkFrames);
        if (frames <= 0) break;
        std::size_t count = std::size_t(frames) * std::size_t(out.channels);
        if (out.samples.size() + count > maxSamples) {
            out.samples.clear();
            error = "the sound is too long";
            return false;
        }
        out.samples.insert(out.samples.end(), chunk.begin(), chunk.begin() + long(count));
    }
    if (out.samples.empty()) {
        std::string late = stream.damage();
        error = !late.empty() ? late : "no sound in the file";
        return false;
    }
    return true;
}

}  // namespace platform
