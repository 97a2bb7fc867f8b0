// Synthesized effects and music loops, encoded as Ogg Vorbis.
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "Content.h"

namespace content {

namespace {

// Sample rate of every sound; all output is mono.
constexpr int RATE = 22050;
// Music is played once per mission, so tracks outlast a mission.
constexpr double MUSIC_SECONDS = 200;

struct Noise {
    uint32_t s;
    double next() {
        // Linear congruential step; bits 9 to 24 are scaled to a value from -1 up to just under 1.
        s = s * 1103515245u + 12345u;
        return double((s >> 9) & 0xFFFF) / 32768.0 - 1.0;
    }
};

std::vector<float> effect(int id) {
    std::vector<float> out;
    Noise noise{uint32_t(id) * 2246822519u + 7};
    // Appends seconds * RATE samples; the generator gets the time t in seconds and the fraction u
    // of the segment, from 0 up to but not including 1.
    auto add = [&](double seconds, auto sample) {
        const int n = int(seconds * RATE);
        for (int i = 0; i < n; ++i) out.push_back(float(sample(double(i) / RATE, double(i) / n)));
    };
    // Shared phase accumulator: integrating frequency sample by sample lets pitch sweep without
    // jumps in the waveform.
    double phase = 0;
    switch (id) {
        case 70: case 860: case 861: case 864: case 863: {
            // Explosions: filtered noise with a falling thump; bigger ids ring longer.
            const double len = id == 860 ? 1.2 : id == 861 ? 0.9 : 0.5;
            double low = 0;
            add(len, [&](double t, double u) {
                // One-pole low-pass on noise whose coefficient falls from 0.38 to 0.08, so the
                // noise grows duller as it fades.
                low += (noise.next() - low) * (0.08 + 0.3 * (1 - u));
                // The thump sweeps from 90 Hz down to 40 Hz.
                phase += 2 * M_PI * (90 - 50 * u) / RATE;
                // Squared fade, reaching silence at the end.
                return (0.7 * low + 0.4 * std::sin(phase)) * std::pow(1 - u, 2);
            });
            break;
        }
        case 853:  // coin: two rising blips
            add(0.18, [&](double t, double u) {
                // Square wave at 1320 Hz for the first 0.07 s, then 1760 Hz, fading linearly.
                const double f = t < 0.07 ? 1320 : 1760;
                phase += 2 * M_PI * f / RATE;
                return 0.5 * (std::sin(phase) > 0 ? 1 : -1) * (1 - u);
            });
            break;
        case 1042:  // laser loop: steady buzzing chord, whole cycles so it loops cleanly
            add(1.0, [&](double t, double) {
                // 440, 660 and 110 Hz all finish whole cycles in 1 s, so the last sample leads
                // back into the first.
                return 0.3 * std::sin(2 * M_PI * 440 * t) + 0.2 * std::sin(2 * M_PI * 660 * t) +
                       0.1 * std::sin(2 * M_PI * 110 * t);
            });
            break;
        case 557:  // torpedo launch: rising whoosh
            add(0.5, [&](double t, double u) {
                // Sweeps from 200 to 800 Hz under noise, with a half-sine swell that starts and
                // ends at zero.
                phase += 2 * M_PI * (200 + 600 * u) / RATE;
                return (0.3 * std::sin(phase) + 0.3 * noise.next()) * std::sin(M_PI * u);
            });
            break;
        case 560:  // ship hit: harsh low buzz
            add(0.35, [&](double t, double u) {
                // Square wave falling from 160 to 80 Hz with a linear fade.
                phase += 2 * M_PI * (160 - 80 * u) / RATE;
                return 0.6 * (std::sin(phase) > 0 ? 1 : -1) * (1 - u);
            });
            break;
        default: {
            // Shots: short falling zap, pitch by id.
            const double f0 = 900 + (id % 7) * 150;
            add(0.12, [&](double t, double u) {
                phase += 2 * M_PI * f0 * (1 - 0.6 * u) / RATE;
                return 0.5 * std::sin(phase) * (1 - u);
            });
            break;
        }
    }
    return out;
}

std::vector<float> music(int id) {
    // A bass line and an arpeggio over a four-chord loop, key and tempo by track.
    static const int scale[] = {0, 2, 3, 5, 7, 8, 10, 12};
    // Scale indices of the four chord roots; each chord lasts 16 steps.
    static const int chords[4] = {0, 5, 3, 4};
    // 55 Hz raised by 0 to 4 semitones according to id % 5.
    const double root = 55.0 * std::pow(2.0, (id % 5) / 12.0);
    // Tempo is 110 to 140 beats per minute by id % 4; id 6 gives 130, so a step lasts 60/130/2,
    // about 0.231 s.
    const double beat = 60.0 / (110 + (id % 4) * 10) / 2;  // eighth notes
    // 200 s at 22050 Hz is 4,410,000 samples.
    const int n = int(MUSIC_SECONDS * RATE);
    std::vector<float> out(size_t(n), 0.0f);
    double bassPhase = 0, leadPhase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / RATE;
        const int step = int(t / beat);
        const double inStep = t / beat - step;
        const int chord = chords[(step / 16) % 4];
        // Within each group of four steps the arpeggio plays chord offsets 0, 2, 4 and 4.
        const int degree = chord + (step % 4 == 3 ? 4 : (step % 4) * 2);
        const double bassF = root * std::pow(2.0, scale[chord % 8] / 12.0);
        // The lead sits two octaves above the root; indices past 7 wrap into the next octave, so
        // degree 9 gives scale index 1 plus 12 semitones.
        const double leadF = root * 4 * std::pow(2.0, (scale[degree % 8] + 12 * (degree / 8)) / 12.0);
        bassPhase += 2 * M_PI * bassF / RATE;
        leadPhase += 2 * M_PI * leadF / RATE;
        // Each step's note decays exponentially from its start.
        const double env = std::exp(-4 * inStep);
        // Sawtooth bass from the wrapped phase fraction, between -0.35 and 0.35.
        const double bass = 0.35 * (std::fmod(bassPhase / (2 * M_PI), 1.0) * 2 - 1);
        const double lead = 0.2 * std::sin(leadPhase) * env;
        // A short burst on odd steps, lasting the first 5 percent of the step.
        const double hat = (step % 2 == 1 && inStep < 0.05) ? 0.05 * std::sin(i * 1.7) : 0;
        out[size_t(i)] = float(bass * 0.8 + lead + hat);
    }
    return out;
}

bool encode(const std::vector<float>& samples, int serial, const std::string& path) {
    // The file opens before the encoder is set up, so a bad path fails with nothing to clean up.
    std::ofstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "ondric_content: could not write %s\n", path.c_str());
        return false;
    }
    vorbis_info vi;
    vorbis_info_init(&vi);
    // Mono VBR at quality 0.1; on refusal only vi needs clearing.
    if (vorbis_encode_init_vbr(&vi, 1, RATE, 0.1f) != 0) {
        vorbis_info_clear(&vi);
        std::fprintf(stderr, "ondric_content: the Vorbis encoder refused the settings\n");
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The caller's serial, the sound id, becomes the Ogg stream serial.
    ogg_stream_init(&os, serial);
    ogg_page og;
    ogg_packet op, header, headerComment, headerCode;
    vorbis_analysis_headerout(&vd, &vc, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &headerComment);
    ogg_stream_packetin(&os, &headerCode);
    // Writes the current page, header first and body after.
    auto writePage = [&] {
        file.write(reinterpret_cast<const char*>(og.header), og.header_len);
        file.write(reinterpret_cast<const char*>(og.body), og.body_len);
    };
    while (ogg_stream_flush(&os, &og)) writePage();
    // Pulls every block the analyser has ready, encodes it and writes each page that fills.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) writePage();
            }
        }
    };
    constexpr size_t CHUNK = 4096;
    // Feeds samples to channel 0 in chunks of 4096, draining after each chunk.
    for (size_t at = 0; at < samples.size(); at += CHUNK) {
        const size_t n = std::min(CHUNK, samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&vd, int(n));
        for (size_t i = 0; i < n; ++i) buffer[0][i] = samples[at + i];
        vorbis_analysis_wrote(&vd, int(n));
        drain();
    }
    // Writing zero samples marks the end of the stream, so the last blocks come out in the final
    // drain.
    vorbis_analysis_wrote(&vd, 0);
    drain();
    while (ogg_stream_flush(&os, &og)) writePage();
    // Teardown runs in reverse order of setup.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // Success reflects the output stream's state only.
    return bool(file);
}

}  // namespace

bool writeSound(const SoundDef& sound, const std::string& path) {
    // Music or effect by the flag, with the sound id as stream serial.
    return encode(sound.music ? music(sound.id) : effect(sound.id), sound.id, path);
}

}  // namespace content
