// The set's own sounds, made from code: what each one is, how long it lasts and the tones it
// is made of. The build runs brelvan-sound-generator, which writes them as WAV files that the
// program embeds; a sound file beside the program replaces the sound of the same name.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "controller/sound.h"

namespace brelvan::sound_design {

// 16-bit mono at 16 kHz: enough for tones up to 2.5 kHz and noise up to 3 kHz (a VHF set's
// audio band), and small enough to embed all six in the program. Every length is a whole
// number of milliseconds (16 samples each).
inline constexpr int kSampleRate = 16000;
inline constexpr int kSamplesPerMillisecond = kSampleRate / 1000;
inline constexpr std::int16_t kFullScale = 32767;

// The DSC alarm: the two tones alternate every quarter second, high first, four times over.
inline constexpr double kAlarmHighHz = 2100.0;
inline constexpr double kAlarmLowHz = 1300.0;
inline constexpr int kAlarmToneMs = 250;
inline constexpr int kAlarmTonePairs = 4;

// The key beep: one short tone.
inline constexpr double kKeyBeepHz = 2000.0;
inline constexpr int kKeyBeepMs = 60;

// The favourite-star beep: three short beeps and a long one; the star key held until it has
// ended sets or clears all stars.
inline constexpr double kSternBeepHz = 2400.0;

// The distress key: quick pulses for the four seconds of the countdown, then a steady tone.
inline constexpr double kDistressHz = 1500.0;
inline constexpr int kDistressPulseMs = 150;
inline constexpr int kDistressPauseMs = 100;
inline constexpr int kDistressCountdownMs = 4000;
inline constexpr int kDistressSteadyMs = 1000;

// AquaQuake: a low buzz (a square wave built from its odd harmonics) in two bursts.
inline constexpr double kAquaBuzzHz = 150.0;
inline constexpr int kAquaBurstMs = 420;
inline constexpr int kAquaPauseMs = 80;

// The receiver noise: band-limited noise of an open squelch, one period of a signal made of
// exact whole-period frequencies only, so its last sample flows into its first.
inline constexpr double kNoiseLowHz = 300.0;
inline constexpr double kNoiseHighHz = 3000.0;
inline constexpr int kNoiseSamples = 32768;  // 2048 ms, a power of two for the transform

// Loudest sample of each sound, as a fraction of full scale.
inline constexpr double kTonePeak = 0.70;
inline constexpr double kKeyBeepPeak = 0.45;
inline constexpr double kNoisePeak = 0.55;

// Fade in and out of every tone, so that no sound starts, stops or repeats with a click.
inline constexpr int kFadeMs = 5;

struct BuiltInSound {
    SoundId id;
    std::string_view resource;  // the WAV file's name
    int lengthMs;
    bool seamlessLoop;  // plays on into its own start (the noise); the others begin and end silent
};

inline constexpr BuiltInSound kBuiltInSounds[kSoundCount] = {
    {SoundId::Noise, "Rauschen.wav", kNoiseSamples / kSamplesPerMillisecond, true},
    {SoundId::Alarm, "alarm.wav", 2 * kAlarmToneMs* kAlarmTonePairs, false},
    {SoundId::KeyBeep, "keybeep.wav", kKeyBeepMs, false},
    {SoundId::Aqua, "Aqua.wav", 2 * (kAquaBurstMs + kAquaPauseMs), false},
    {SoundId::SternBeep, "SternBeep.wav", 1000, false},
    {SoundId::Distress, "distress1.wav", kDistressCountdownMs + kDistressSteadyMs, false},
};

inline const BuiltInSound& built_in_sound(SoundId id) {
    return kBuiltInSounds[static_cast<std::size_t>(id)];
}

// The samples of a sound, exactly its length long.
std::vector<std::int16_t> make_sound(SoundId id);

// A 16-bit mono WAV file of the samples.
std::vector<std::uint8_t> wav_bytes(const std::vector<std::int16_t>& samples, int sampleRate);

}  // namespace brelvan::sound_design
