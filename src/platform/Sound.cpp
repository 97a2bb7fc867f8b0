#include "platform/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

#include "platform/FileBytes.h"
#include "platform/OggVorbis.h"
#include "platform/SoundStream.h"
#include "runtime/Trace.h"

namespace platform {

namespace {

constexpr int kInitialChannels = 64;  // the engine's 32 and room for overlapping playbacks
constexpr int kMaxChannels = 1024;
constexpr std::uint64_t kMaxSoundFileBytes = kMaxSoundBytes;  // larger than any sound the game could hold
constexpr double kMaxStreamSeconds = 4 * 3600;                 // a longer stream's length is taken as damage
constexpr int kSilenceFrames = 8192;                           // the chunk a streamed playback's channel plays

struct Mixer {
    bool open = false;
    int frequency = 0;
    int bytesPerFrame = 0;
    // Fixed-size, as the audio thread reads them without a lock.
    std::uint32_t generation[kMaxChannels] = {};          // of the playback started last per mixer channel
    std::atomic<std::uint64_t> bytes[kMaxChannels] = {};  // bytes mixed per mixer channel
    std::mutex queueLock;
    std::vector<std::pair<int, std::uint32_t>> finished;  // filled on the audio thread
    std::vector<std::string> streamFaults;                // filled on the audio thread
    std::vector<std::shared_ptr<SoundChannel>> active;  // playback per mixer channel
    std::shared_ptr<Mix_Chunk> silence;  // streamed playbacks write their samples over it
};

std::atomic<std::size_t> decodedTotal{0};
std::atomic<std::size_t> streamedTotal{0};
std::size_t decodedLimit = Sound::kDefaultDecodedBudget;

// Never destroyed: the audio thread, and sounds held in other statics, may still
// reach it while the program ends. The device itself is closed at exit (initSound).
Mixer& mixer() {
    static Mixer* m = new Mixer;
    return *m;
}

// Runs on the audio thread (or inside a halt on the game thread): only queue.
void channelFinished(int channel) {
    Mixer& m = mixer();
    std::uint32_t gen = channel >= 0 && channel < kMaxChannels ? m.generation[channel] : 0;
    std::lock_guard<std::mutex> lock(m.queueLock);
    m.finished.emplace_back(channel, gen);
}

void countBytes(int channel, void*, int len, void*) {
    Mixer& m = mixer();
    if (channel < 0 || channel >= kMaxChannels) return;
    m.bytes[channel].fetch_add(std::uint64_t(len), std::memory_order_relaxed);
}

void allocate(int count) {
    Mixer& m = mixer();
    count = std::min(count, kMaxChannels);
    m.active.resize(size_t(count));
    Mix_AllocateChannels(count);
}

int freeChannel() {
    Mixer& m = mixer();
    for (;;) {
        for (size_t i = 0; i < m.active.size(); ++i)
            if (!m.active[i] && !Mix_Playing(int(i))) return int(i);
        if (int(m.active.size()) >= kMaxChannels) return -1;
        allocate(int(m.active.size()) * 2);
    }
}

double bytesToMs(std::uint64_t bytes) {
    Mixer& m = mixer();
    return m.bytesPerFrame > 0 && m.frequency > 0 ? double(bytes) / m.bytesPerFrame * 1000.0 / m.frequency : 0;
}

std::string megabytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

// Whether `bytes` more fit the budget of all sounds: the samples of decoded ones and the
// files of streamed ones.
bool withinBudget(std::size_t bytes, std::string& error) {
    if (decodedTotal.load() + streamedTotal.load() + bytes <= decodedLimit) return true;
    error = "the loaded sounds would pass their budget of " + megabytes(decodedLimit);
    return false;
}

// A decoded sound's samples, counted against the budget while they live.
std::shared_ptr<Mix_Chunk> adopt(Mix_Chunk* chunk) {
    std::size_t bytes = chunk->alen;
    decodedTotal += bytes;
    return std::shared_ptr<Mix_Chunk>(chunk, [bytes](Mix_Chunk* c) {
        decodedTotal -= bytes;
        Mix_FreeChunk(c);
    });
}

std::shared_ptr<Mix_Chunk> makeSilence(int bytesPerFrame) {
    std::size_t bytes = std::size_t(kSilenceFrames) * std::size_t(bytesPerFrame);
    auto* buffer = static_cast<Uint8*>(SDL_calloc(1, bytes));
    Mix_Chunk* chunk = buffer ? Mix_QuickLoad_RAW(buffer, Uint32(bytes)) : nullptr;
    if (!chunk) {
        SDL_free(buffer);
        return nullptr;
    }
    chunk->allocated = 1;
    return std::shared_ptr<Mix_Chunk>(chunk, [](Mix_Chunk* c) { Mix_FreeChunk(c); });
}

// A streamed playback, owned by its mixer channel's effect from registration to the
// channel's end.
struct StreamPlayback {
    std::unique_ptr<SoundStream> stream;
    std::string name;
    bool ending = false;
};

// Runs on the audio thread: the channel's silence becomes the stream's samples, before the
// panning and the channel's volume act on them. A stream that has run out ends its channel,
// which then reports the completion as a decoded sound's would.
void streamEffect(int channel, void* buffer, int len, void* udata) {
    auto* playback = static_cast<StreamPlayback*>(udata);
    if (playback->stream->fill(static_cast<unsigned char*>(buffer), len) || playback->ending) return;
    playback->ending = true;
    if (!playback->stream->damage().empty()) {
        Mixer& m = mixer();
        std::lock_guard<std::mutex> lock(m.queueLock);
        m.streamFaults.push_back("Could not play sound " + playback->name + " to its end: " +
                                 playback->stream->damage());
    }
    Mix_ExpireChannel(channel, 1);
}

void streamDone(int, void* udata) { delete static_cast<StreamPlayback*>(udata); }

// Converts decoded samples to the mixer's format, in a chunk that owns its buffer.
Mix_Chunk* toMixerChunk(const PcmSound& pcm, std::string& error) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(pcm.channels), pcm.rate, format, Uint8(channels), frequency) < 0) {
        error = std::string("cannot convert the samples (") + SDL_GetError() + ")";
        return nullptr;
    }
    std::size_t bytes = pcm.samples.size() * sizeof(std::int16_t);
    if (!withinBudget(std::size_t(double(bytes) * cvt.len_ratio), error)) return nullptr;
    cvt.len = int(bytes);
    cvt.buf = static_cast<Uint8*>(SDL_malloc(bytes * std::size_t(cvt.len_mult)));
    if (!cvt.buf) {
        error = "out of memory";
        return nullptr;
    }
    std::memcpy(cvt.buf, pcm.samples.data(), bytes);
    Mix_Chunk* chunk = SDL_ConvertAudio(&cvt) == 0 ? Mix_QuickLoad_RAW(cvt.buf, Uint32(cvt.len_cvt)) : nullptr;
    if (!chunk) {
        error = std::string("cannot convert the samples (") + SDL_GetError() + ")";
        SDL_free(cvt.buf);
        return nullptr;
    }
    chunk->allocated = 1;  // freed with the chunk
    return chunk;
}

bool isWavFile(const std::vector<unsigned char>& bytes) {
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

}  // namespace

// Ogg Vorbis goes to a decoder that refuses damaged files instead of faulting on them;
// WAV to the mixer. Nothing else is read, so no other decoder sees game files.
std::shared_ptr<Sound> Sound::decode(const std::vector<unsigned char>& bytes, std::string& error) {
    Mix_Chunk* chunk = nullptr;
    if (isOggFile(bytes.data(), bytes.size())) {
        PcmSound pcm;
        if (decodeOggVorbis(bytes.data(), bytes.size(), pcm, error)) chunk = toMixerChunk(pcm, error);
    } else if (isWavFile(bytes)) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        // The mixer does not close the stream when it rejects the data, so it is closed here.
        chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!chunk) error = Mix_GetError();
        if (chunk && !withinBudget(chunk->alen, error)) {
            Mix_FreeChunk(chunk);
            chunk = nullptr;
        }
    } else {
        error = bytes.empty() ? "the file is empty" : "neither an Ogg Vorbis nor a WAV file";
    }
    if (!chunk) return nullptr;
    auto sound = std::make_shared<Sound>();
    sound->chunk_ = adopt(chunk);
    return sound;
}

bool initSound() {
    Mixer& m = mixer();
    if (m.open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        runtime::trace(std::string("No audio: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        runtime::trace(std::string("No audio: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&m.frequency, &format, &channels);
    m.bytesPerFrame = channels * int(SDL_AUDIO_BITSIZE(format) / 8);
    Mix_ChannelFinished(channelFinished);
    allocate(kInitialChannels);
    m.silence = makeSilence(m.bytesPerFrame);
    m.open = true;
    // A program that ends without closeSound still stops the audio thread before exit
    // tears down what it calls back into.
    static const bool closedAtExit = std::atexit(closeSound) == 0;
    (void)closedAtExit;
    return true;
}

void closeSound() {
    Mixer& m = mixer();
    if (!m.open) return;
    for (auto& ch : m.active)
        if (ch) ch->stop();
    Mix_HaltChannel(-1);
    Mix_ChannelFinished(nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m.active.clear();
    m.silence.reset();
    {
        std::lock_guard<std::mutex> lock(m.queueLock);
        m.finished.clear();
        m.streamFaults.clear();
    }
    m.open = false;
}

int mixerChannelCount() { return int(mixer().active.size()); }

void pumpSoundEvents() {
    Mixer& m = mixer();
    std::vector<std::pair<int, std::uint32_t>> done;
    std::vector<std::string> faults;
    {
        std::lock_guard<std::mutex> lock(m.queueLock);
        done.swap(m.finished);
        faults.swap(m.streamFaults);
    }
    for (const std::string& fault : faults) runtime::trace(fault);
    for (auto [channel, gen] : done) {
        if (channel < 0 || size_t(channel) >= m.active.size()) continue;
        std::shared_ptr<SoundChannel> playback = m.active[channel];
        if (!playback || playback->generation_ != gen) continue;  // stopped, or an older playback
        playback->playedMs_ = playback->endMs_;
        playback->detach();
        if (playback->onComplete_) {
            std::function<void()> handler = playback->onComplete_;
            handler();
        }
    }
}

// ---- SoundChannel --------------------------------------------------------------

SoundChannel::~SoundChannel() {
    if (view_) Mix_FreeChunk(view_);
}

double SoundChannel::position() const {
    if (mixChannel_ < 0) return playedMs_;
    Mixer& m = mixer();
    double span = endMs_ - startMs_;
    double played = bytesToMs(m.bytes[mixChannel_].load(std::memory_order_relaxed));
    if (span > 0) played = std::fmod(played, span);
    return startMs_ + played;
}

void SoundChannel::stop() {
    if (mixChannel_ < 0) return;
    playedMs_ = position();
    int channel = mixChannel_;
    auto keep = shared_from_this();  // detach drops the mixer's reference
    detach();
    Mix_HaltChannel(channel);  // its queued completion no longer matches a playback
}

void SoundChannel::setSoundTransform(const SoundTransform& transform) {
    transform_ = transform;
    applyTransform();
}

void SoundChannel::applyTransform() {
    if (mixChannel_ < 0) return;
    double volume = std::clamp(std::isnan(transform_.volume) ? 0.0 : transform_.volume, 0.0, 1.0);
    Mix_Volume(mixChannel_, int(std::lround(volume * MIX_MAX_VOLUME)));
    double pan = std::clamp(std::isnan(transform_.pan) ? 0.0 : transform_.pan, -1.0, 1.0);
    Uint8 left = Uint8(std::lround(255 * (1 - std::max(pan, 0.0))));
    Uint8 right = Uint8(std::lround(255 * (1 + std::min(pan, 0.0))));
    Mix_SetPanning(mixChannel_, left, right);
}

void SoundChannel::detach() {
    Mixer& m = mixer();
    int channel = mixChannel_;
    mixChannel_ = -1;
    if (channel >= 0 && size_t(channel) < m.active.size() && m.active[channel].get() == this)
        m.active[channel].reset();
}

// ---- Sound ---------------------------------------------------------------------

std::shared_ptr<Sound> Sound::load(const std::string& path) {
    if (!initSound()) return nullptr;
    std::vector<unsigned char> bytes;
    std::string error;
    if (!readFileBytes(path, kMaxSoundFileBytes, bytes, error)) {
        runtime::trace("Could not load sound " + path + ": " + error);
        return nullptr;
    }
    auto sound = decode(bytes, error);
    if (!sound) runtime::trace("Could not load sound " + path + ": " + error);
    return sound;
}

// Only Ogg Vorbis streams; a sound file of another kind is decoded whole.
std::shared_ptr<Sound> Sound::openStream(const std::string& path) {
    if (!initSound()) return nullptr;
    std::vector<unsigned char> bytes;
    std::string error;
    std::shared_ptr<Sound> sound;
    if (readFileBytes(path, kMaxSoundFileBytes, bytes, error))
        sound = isOggFile(bytes.data(), bytes.size()) ? streamFrom(std::move(bytes), error, path) : decode(bytes, error);
    if (!sound) runtime::trace("Could not load sound " + path + ": " + error);
    return sound;
}

// The headers, the first samples and the length are read now, so a file damaged there is
// refused at once, as a decoded one would be.
std::shared_ptr<Sound> Sound::streamFrom(std::vector<unsigned char> bytes, std::string& error, const std::string& name) {
    std::size_t size = bytes.size();
    if (!withinBudget(size, error)) return nullptr;
    std::shared_ptr<const std::vector<unsigned char>> file(new std::vector<unsigned char>(std::move(bytes)),
                                                           [size](const std::vector<unsigned char>* f) {
                                                               streamedTotal -= size;
                                                               delete f;
                                                           });
    streamedTotal += size;
    OggVorbisStream ogg;
    if (!ogg.open(file->data(), file->size(), error)) return nullptr;
    std::int16_t first[kMaxSoundChannels];
    if (ogg.read(first, 1) <= 0) {
        std::string why = ogg.damage();
        error = why.empty() ? "no sound in the file" : why;
        return nullptr;
    }
    std::uint64_t frames = ogg.measure();
    if (frames == 0 || double(frames) > kMaxStreamSeconds * ogg.rate()) {
        error = frames == 0 ? "its length cannot be read" : "the sound is too long";
        return nullptr;
    }
    auto sound = std::make_shared<Sound>();
    sound->file_ = std::move(file);
    sound->name_ = name;
    sound->streamFrames_ = frames;
    sound->streamRate_ = ogg.rate();
    return sound;
}

std::shared_ptr<Sound> Sound::fromBytes(const std::vector<unsigned char>& bytes) {
    if (!initSound()) return nullptr;
    std::string error;
    auto sound = decode(bytes, error);
    if (!sound) runtime::trace("Could not decode sound: " + error);
    return sound;
}

std::size_t Sound::decodedBytes() { return decodedTotal.load(); }
std::size_t Sound::streamedBytes() { return streamedTotal.load(); }
std::size_t Sound::decodedBudget() { return decodedLimit; }
void Sound::setDecodedBudget(std::size_t bytes) { decodedLimit = bytes; }

std::size_t Sound::heldBytes() const {
    if (chunk_) return chunk_->alen;
    return file_ ? file_->size() : 0;
}

double Sound::length() const {
    if (file_) return double(streamFrames_) / streamRate_;
    if (!chunk_) return 0;
    return bytesToMs(chunk_->alen) / 1000.0;
}

std::shared_ptr<SoundChannel> Sound::play(double startTime, int loops, const SoundTransform* transform) {
    Mixer& m = mixer();
    if (!(chunk_ || file_) || !m.open || m.bytesPerFrame <= 0) return nullptr;
    double totalMs = length() * 1000.0;
    if (!(startTime >= 0)) startTime = 0;
    if (startTime >= totalMs) return nullptr;

    std::shared_ptr<SoundChannel> playback(new SoundChannel());
    std::unique_ptr<StreamPlayback> stream;
    if (file_) {
        std::uint64_t startFrame = std::uint64_t(startTime * streamRate_ / 1000.0);
        std::string error;
        stream = std::make_unique<StreamPlayback>();
        stream->name = name_;
        stream->stream = SoundStream::open(file_, streamFrames_, startFrame, loops,
                                           {m.frequency, m.bytesPerFrame / int(sizeof(std::int16_t))}, error);
        if (!stream->stream || !m.silence) {
            runtime::trace("Could not play sound " + name_ + ": " + (error.empty() ? "no audio" : error));
            return nullptr;
        }
        playback->source_ = m.silence;
        playback->startMs_ = double(startFrame) * 1000.0 / streamRate_;
    } else {
        std::uint64_t offset = std::uint64_t(startTime * m.frequency / 1000.0) * std::uint64_t(m.bytesPerFrame);
        if (offset >= chunk_->alen) return nullptr;
        playback->source_ = chunk_;
        playback->view_ = Mix_QuickLoad_RAW(chunk_->abuf + offset, Uint32(chunk_->alen - offset));
        if (!playback->view_) return nullptr;
        playback->view_->volume = MIX_MAX_VOLUME;
        playback->startMs_ = bytesToMs(offset);
    }
    playback->endMs_ = totalMs;
    playback->playedMs_ = playback->startMs_;
    if (transform) playback->transform_ = *transform;

    int channel = freeChannel();
    if (channel < 0) {
        runtime::trace("No free mixer channel");
        return nullptr;
    }
    playback->mixChannel_ = channel;
    playback->generation_ = ++m.generation[channel];
    m.bytes[channel].store(0);
    m.active[channel] = playback;
    // Effects run in the order they are registered: the stream's samples come first.
    Mix_UnregisterAllEffects(channel);
    if (stream) {
        if (!Mix_RegisterEffect(channel, streamEffect, streamDone, stream.get())) {
            runtime::trace(std::string("Could not play sound: ") + Mix_GetError());
            playback->detach();
            return nullptr;
        }
        stream.release();  // the channel's effect owns it now
    }
    playback->applyTransform();
    Mix_RegisterEffect(channel, countBytes, nullptr, nullptr);
    Mix_Chunk* played = file_ ? m.silence.get() : playback->view_;
    if (Mix_PlayChannel(channel, played, file_ ? -1 : std::max(loops - 1, 0)) < 0) {
        runtime::trace(std::string("Could not play sound: ") + Mix_GetError());
        Mix_UnregisterAllEffects(channel);
        playback->detach();
        return nullptr;
    }
    channels_.erase(std::remove_if(channels_.begin(), channels_.end(), [](auto& w) { return w.expired(); }),
                    channels_.end());
    channels_.push_back(playback);
    return playback;
}

void Sound::close() {
    for (auto& w : channels_)
        if (auto ch = w.lock()) ch->stop();
    channels_.clear();
    chunk_.reset();
    file_.reset();
}

}  // namespace platform
