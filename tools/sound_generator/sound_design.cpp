#include "tools/sound_generator/sound_design.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>

namespace brelvan::sound_design {
namespace {

using Track = std::vector<double>;  // samples from -1 to 1

constexpr double kTwoPi = 2.0 * std::numbers::pi;

std::size_t samples_of(int ms) {
    return static_cast<std::size_t>(ms) * kSamplesPerMillisecond;
}

// A tone with its third harmonic in phase: brighter on small speakers, and its zero
// crossings stay those of the fundamental.
double bright_tone(double phase) {
    return std::sin(phase) + 0.25 * std::sin(3.0 * phase);
}

// A square wave built from its odd harmonics up to the top of the audio band.
double buzz(double phase) {
    double value = 0.0;
    for (int k = 1; k * kAquaBuzzHz <= kNoiseHighHz; k += 2)
        value += std::sin(k * phase) / k;
    return value;
}

// Raised-cosine fades over the first and last kFadeMs of samples [begin, end).
void fade(Track& track, std::size_t begin, std::size_t end) {
    const std::size_t n = std::min(samples_of(kFadeMs), (end - begin) / 2);
    for (std::size_t i = 0; i < n; ++i) {
        const double gain = 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) /
                                                 static_cast<double>(n));
        track[begin + i] *= gain;
        track[end - 1 - i] *= gain;
    }
}

void append_silence(Track& track, int ms) {
    track.resize(track.size() + samples_of(ms), 0.0);
}

// One burst of a periodic wave of the given frequency, faded in and out.
template <typename Wave>
void append_burst(Track& track, double hz, int ms, Wave wave) {
    const std::size_t begin = track.size();
    for (std::size_t i = 0; i < samples_of(ms); ++i)
        track.push_back(wave(kTwoPi * hz * static_cast<double>(i) / kSampleRate));
    fade(track, begin, track.size());
}

void append_beep(Track& track, double hz, int ms) {
    append_burst(track, hz, ms, bright_tone);
}

// Scales the loudest sample to the given fraction of full scale.
void normalise(Track& track, double peak) {
    double loudest = 0.0;
    for (double s : track)
        loudest = std::max(loudest, std::abs(s));
    if (loudest == 0.0) return;
    for (double& s : track)
        s *= peak / loudest;
}

std::vector<std::int16_t> to_samples(const Track& track) {
    std::vector<std::int16_t> samples;
    samples.reserve(track.size());
    for (double s : track) {
        const double scaled = std::round(std::clamp(s, -1.0, 1.0) * kFullScale);
        samples.push_back(static_cast<std::int16_t>(scaled));
    }
    return samples;
}

// The two tones alternate without a break; the phase runs on through each change, so the
// wave never jumps. Only the whole alarm fades in and out, so that it repeats cleanly.
Track alarm() {
    Track track;
    double phase = 0.0;
    for (int pair = 0; pair < kAlarmTonePairs; ++pair) {
        for (double hz : {kAlarmHighHz, kAlarmLowHz}) {
            for (std::size_t i = 0; i < samples_of(kAlarmToneMs); ++i) {
                track.push_back(bright_tone(phase));
                phase = std::fmod(phase + kTwoPi * hz / kSampleRate, kTwoPi);
            }
        }
    }
    fade(track, 0, track.size());
    normalise(track, kTonePeak);
    return track;
}

Track key_beep() {
    Track track;
    append_beep(track, kKeyBeepHz, kKeyBeepMs);
    normalise(track, kKeyBeepPeak);
    return track;
}

Track stern_beep() {
    Track track;
    for (int i = 0; i < 3; ++i) {
        append_beep(track, kSternBeepHz, 100);
        append_silence(track, 80);
    }
    append_beep(track, kSternBeepHz, 420);
    append_silence(track, 40);
    normalise(track, kTonePeak);
    return track;
}

Track distress() {
    Track track;
    for (int t = 0; t < kDistressCountdownMs; t += kDistressPulseMs + kDistressPauseMs) {
        append_beep(track, kDistressHz, kDistressPulseMs);
        append_silence(track, kDistressPauseMs);
    }
    append_beep(track, kDistressHz, kDistressSteadyMs);
    normalise(track, kTonePeak);
    return track;
}

Track aqua() {
    Track track;
    for (int i = 0; i < 2; ++i) {
        append_burst(track, kAquaBuzzHz, kAquaBurstMs, buzz);
        append_silence(track, kAquaPauseMs);
    }
    normalise(track, kTonePeak);
    return track;
}

// In-place radix-2 transform; sign +1 is the inverse (without the 1/n).
void transform(std::vector<std::complex<double>>& x, int sign) {
    const std::size_t n = x.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, sign * kTwoPi / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> a = x[i + k];
                const std::complex<double> b = x[i + k + len / 2] * w;
                x[i + k] = a + b;
                x[i + k + len / 2] = a - b;
                w *= step;
            }
        }
    }
}

// Random amplitudes and phases on the frequencies of the band, each a whole number of cycles
// in the sound's length, tapered at the band's edges; the inverse transform of that spectrum
// is one period of a real, band-limited, endlessly repeating noise.
Track noise() {
    std::mt19937 engine(423323u);
    auto uniform = [&engine] { return (static_cast<double>(engine()) + 0.5) / 4294967296.0; };
    auto gaussian = [&uniform] {
        return std::sqrt(-2.0 * std::log(uniform())) * std::cos(kTwoPi * uniform());
    };
    constexpr double kEdgeHz = 150.0;
    std::vector<std::complex<double>> spectrum(kNoiseSamples);
    const double binHz = static_cast<double>(kSampleRate) / kNoiseSamples;
    for (std::size_t k = 1; k < kNoiseSamples / 2; ++k) {
        const double hz = binHz * static_cast<double>(k);
        if (hz < kNoiseLowHz || hz > kNoiseHighHz) continue;
        const double edge = std::min(hz - kNoiseLowHz, kNoiseHighHz - hz) / kEdgeHz;
        const double weight = edge >= 1.0 ? 1.0 : 0.5 - 0.5 * std::cos(std::numbers::pi * edge);
        spectrum[k] = weight * std::complex<double>(gaussian(), gaussian());
        spectrum[kNoiseSamples - k] = std::conj(spectrum[k]);
    }
    transform(spectrum, +1);
    Track track;
    track.reserve(kNoiseSamples);
    for (const auto& value : spectrum)
        track.push_back(value.real());
    normalise(track, kNoisePeak);
    return track;
}

void put_u16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put_u16(out, value & 0xFFFF);
    put_u16(out, value >> 16);
}

void put_tag(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

}  // namespace

std::vector<std::int16_t> make_sound(SoundId id) {
    switch (id) {
        case SoundId::Noise:
            return to_samples(noise());
        case SoundId::Alarm:
            return to_samples(alarm());
        case SoundId::KeyBeep:
            return to_samples(key_beep());
        case SoundId::Aqua:
            return to_samples(aqua());
        case SoundId::SternBeep:
            return to_samples(stern_beep());
        case SoundId::Distress:
            return to_samples(distress());
    }
    return {};
}

std::vector<std::uint8_t> wav_bytes(const std::vector<std::int16_t>& samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    put_tag(out, "RIFF");
    put_u32(out, 36 + dataBytes);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put_u32(out, 16);
    put_u16(out, 1);  // PCM
    put_u16(out, 1);  // mono
    put_u32(out, rate);
    put_u32(out, rate * 2);  // bytes per second
    put_u16(out, 2);         // bytes per frame
    put_u16(out, 16);        // bits per sample
    put_tag(out, "data");
    put_u32(out, dataBytes);
    for (std::int16_t s : samples)
        put_u16(out, static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace brelvan::sound_design
