// The set's own sounds as the program embeds them: their lengths, no clipping, silent ends
// where they repeat, a noise that loops without a jump, and the tones measured from the
// samples.
#include <gtest/gtest.h>

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "shell/builtin_sounds.h"
#include "tools/sound_generator/sound_design.h"

namespace brelvan {
namespace {

namespace design = sound_design;

PcmSound load(SoundId id) {
    std::optional<PcmSound> sound = load_builtin_sound(id);
    EXPECT_TRUE(sound.has_value()) << sound_file_name(id);
    return sound.value_or(PcmSound{});
}

std::size_t at_ms(double ms) {
    return static_cast<std::size_t>(ms * design::kSamplesPerMillisecond);
}

// The frequency of the tone in [fromMs, toMs), from the time between its first and last
// rising zero crossing (interpolated between samples).
double measured_hz(const std::vector<std::int16_t>& s, double fromMs, double toMs) {
    double first = -1.0;
    double last = -1.0;
    int crossings = 0;
    for (std::size_t i = at_ms(fromMs) + 1; i < at_ms(toMs) && i < s.size(); ++i) {
        if (s[i - 1] < 0 && s[i] >= 0) {
            const double t = static_cast<double>(i - 1) +
                             static_cast<double>(-s[i - 1]) / static_cast<double>(s[i] - s[i - 1]);
            if (first < 0) first = t;
            last = t;
            ++crossings;
        }
    }
    if (crossings < 2) return 0.0;
    return (crossings - 1) * design::kSampleRate / (last - first);
}

// The power of the sound at frequency bin k of its whole length (Goertzel).
double bin_power(const std::vector<std::int16_t>& s, std::size_t k) {
    const double w =
        2.0 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(s.size());
    const double coefficient = 2.0 * std::cos(w);
    double s1 = 0.0;
    double s2 = 0.0;
    for (std::int16_t x : s) {
        const double s0 = x + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
}

TEST(BuiltInSoundsTest, EachHasItsLengthAndStaysBelowFullScale) {
    for (const design::BuiltInSound& d : design::kBuiltInSounds) {
        SCOPED_TRACE(std::string(d.resource));
        const PcmSound sound = load(d.id);
        EXPECT_EQ(sound.sampleRate, design::kSampleRate);
        EXPECT_EQ(sound.length_ms(), d.lengthMs);
        EXPECT_EQ(sound.samples.size(), at_ms(d.lengthMs));
        EXPECT_EQ(sound.seamlessLoop, d.seamlessLoop);
        int peak = 0;
        for (std::int16_t s : sound.samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        // Loud enough to be heard, and no sample at (or cut off by) full scale.
        EXPECT_GT(peak, design::kFullScale / 4);
        EXPECT_LT(peak, design::kFullScale * 9 / 10);
    }
}

TEST(BuiltInSoundsTest, SoundsLongEnoughForTheirUse) {
    // The distress tone lasts through the key's 4-s countdown; the key beep is short; the
    // star beep ends well before the 5 s that a hold takes with the sounds off.
    EXPECT_GE(load(SoundId::Distress).length_ms(), 4000);
    EXPECT_LE(load(SoundId::KeyBeep).length_ms(), 100);
    EXPECT_LT(load(SoundId::SternBeep).length_ms(), 5000);
    EXPECT_GE(load(SoundId::Noise).length_ms(), 1000);
}

// A sound that is started again once it has ended joins its repetition in silence, so
// neither the start, the end nor the join clicks.
TEST(BuiltInSoundsTest, SoundsThatAreNotSeamlessBeginAndEndInSilence) {
    constexpr int kSilent = design::kFullScale / 100;
    for (const design::BuiltInSound& d : design::kBuiltInSounds) {
        if (d.seamlessLoop) continue;
        SCOPED_TRACE(std::string(d.resource));
        const std::vector<std::int16_t> s = load(d.id).samples;
        ASSERT_GT(s.size(), 2u);
        EXPECT_LE(std::abs(s.front()), kSilent);
        EXPECT_LE(std::abs(s.back()), kSilent);
    }
}

// The noise's last sample flows into its first: the step across the join is no bigger than
// the steps within the noise, and the sound is exactly one period of a band-limited signal,
// so its spectrum over its own length has nothing outside the band (a cut anywhere else in
// a noise would smear across the whole spectrum).
TEST(BuiltInSoundsTest, TheNoiseLoopsWithoutAJumpAndStaysInItsBand) {
    const std::vector<std::int16_t> s = load(SoundId::Noise).samples;
    ASSERT_GT(s.size(), 1000u);
    std::vector<int> steps;
    for (std::size_t i = 1; i < s.size(); ++i)
        steps.push_back(std::abs(s[i] - s[i - 1]));
    std::sort(steps.begin(), steps.end());
    const int typicalLargeStep = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(s.front() - s.back()), typicalLargeStep);

    const double binHz = static_cast<double>(design::kSampleRate) / static_cast<double>(s.size());
    auto mean_power = [&](double fromHz, double toHz) {
        double sum = 0.0;
        int bins = 0;
        for (double hz = fromHz; hz < toHz; hz += 97.0, ++bins)
            sum += bin_power(s, static_cast<std::size_t>(hz / binHz));
        return sum / bins;
    };
    const double inBand = mean_power(design::kNoiseLowHz + 200, design::kNoiseHighHz - 200);
    EXPECT_GT(inBand, 1e5 * mean_power(20, design::kNoiseLowHz - 50));
    EXPECT_GT(inBand, 1e5 * mean_power(design::kNoiseHighHz + 300, 7500));
}

TEST(BuiltInSoundsTest, TheAlarmAlternatesItsTwoTones) {
    const std::vector<std::int16_t> s = load(SoundId::Alarm).samples;
    for (int tone = 0; tone < 2 * design::kAlarmTonePairs; ++tone) {
        SCOPED_TRACE(tone);
        const double begin = tone * design::kAlarmToneMs;
        const double hz = measured_hz(s, begin + 20, begin + design::kAlarmToneMs - 20);
        const double expected = tone % 2 == 0 ? design::kAlarmHighHz : design::kAlarmLowHz;
        EXPECT_NEAR(hz, expected, expected * 0.005);
    }
}

TEST(BuiltInSoundsTest, TheBeepsSoundAtTheirTones) {
    struct Case {
        SoundId id;
        double fromMs, toMs, hz;
    };
    const Case cases[] = {
        {SoundId::KeyBeep, 10, 50, design::kKeyBeepHz},
        {SoundId::SternBeep, 10, 90, design::kSternBeepHz},
        {SoundId::SternBeep, 560, 940, design::kSternBeepHz},
        {SoundId::Distress, 10, 140, design::kDistressHz},
        {SoundId::Distress, 4100, 4900, design::kDistressHz},
        {SoundId::Aqua, 10, 400, design::kAquaBuzzHz},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(sound_file_name(c.id)) + " from " + std::to_string(c.fromMs));
        EXPECT_NEAR(measured_hz(load(c.id).samples, c.fromMs, c.toMs), c.hz, c.hz * 0.01);
    }
}

TEST(BuiltInSoundsTest, AWavFileIsReadOnlyAsFarAsItReaches) {
    const QByteArray good = [] {
        const std::vector<std::uint8_t> bytes = design::wav_bytes({1, -2, 3}, 8000);
        return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                          static_cast<qsizetype>(bytes.size()));
    }();
    const std::optional<PcmSound> sound = decode_wav(good);
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(sound->sampleRate, 8000);
    EXPECT_EQ(sound->samples, (std::vector<std::int16_t>{1, -2, 3}));

    QByteArray stereo = good;
    stereo[22] = 2;  // channel count
    QByteArray longData = good;
    longData[40] = 100;  // data length beyond the file
    QByteArray noFormat = good;
    noFormat.replace(12, 4, "junk");
    for (const QByteArray& bad : {QByteArray(), good.left(11), good.left(43), stereo, longData,
                                  noFormat, QByteArray("RIFF\xff\xff\xff\xffWAVE", 12)}) {
        EXPECT_FALSE(decode_wav(bad).has_value()) << bad.toHex().toStdString();
    }
}

}  // namespace
}  // namespace brelvan
