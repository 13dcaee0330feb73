/*
 * Times a PCM sound by a clock and streams its samples to the default audio device. BuiltInSound
 * works out position and end from the clock alone and tells its optional PcmOutput which samples
 * to stream, so timing does not depend on the output. DevicePcmOutput creates its sink at the
 * first start and lets it pull from a PcmSource, which goes round the shared samples until its
 * count is used up.
 */
#include "shell/builtin_sound_player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <algorithm>
#include <chrono>
#include <cstring>

namespace brelvan {

std::int64_t steady_milliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

BuiltInSound::BuiltInSound(std::shared_ptr<const PcmSound> sound, MillisecondClock now,
                           std::unique_ptr<PcmOutput> output)
    : sound_(std::move(sound)),
      now_(std::move(now)),
      output_(std::move(output)),
      length_(sound_ ? sound_->length_ms() : 0) {}

long BuiltInSound::elapsed() const {
    return static_cast<long>(now_() - startMs_);
}

// A play that has run out still reports length_ until stop() or a new play: 1200 ms into a 1000 ms
// sound gives 1000.
long BuiltInSound::position() const {
    if (!playing_) return 0;
    return std::clamp(elapsed(), 0L, length_);
}

void BuiltInSound::start_from(long ms) {
    const std::size_t total = sound_->samples.size();
    // At 8000 samples a second, 250 ms gives sample 2000; min keeps a start beyond the end at
    // total.
    const std::size_t first =
        std::min(total, static_cast<std::size_t>(ms) * sound_->sampleRate / 1000);
    std::size_t count = total - first;
    if (sound_->seamlessLoop)
        count += static_cast<std::size_t>(kLoopGraceMs) * sound_->sampleRate / 1000;
    playing_ = true;
    // Setting the start back by ms makes elapsed() begin at ms instead of 0.
    startMs_ = now_() - ms;
    if (output_ && total > 0) output_->start(first, count);
}

void BuiltInSound::play() {
    if (length_ <= 0) return;
    if (!playing_) {
        start_from(0);
        return;
    }
    const long at = elapsed();
    if (at < length_) return;  // still playing
    // With a length of 2000 ms, a play asked for at 2010 moves startMs_ on by 2000, so elapsed()
    // becomes 10. One more full round of samples keeps the reserve as long as before. From 2500 on
    // the sound starts afresh.
    if (sound_->seamlessLoop && at - length_ < kLoopGraceMs) {
        // The output has gone on into the start already: the new play is where it is.
        startMs_ += length_;
        if (output_) output_->extend(sound_->samples.size());
        return;
    }
    start_from(0);
}

void BuiltInSound::rewind() {
    if (playing_ && elapsed() < length_) {
        start_from(0);
        return;
    }
    stop();
}

void BuiltInSound::stop() {
    playing_ = false;
    if (output_) output_->stop();
}

PcmSource::PcmSource(std::shared_ptr<const PcmSound> sound) : sound_(std::move(sound)) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void PcmSource::reset_to(std::size_t firstSample, std::size_t sampleCount) {
    const std::size_t total = sound_ ? sound_->samples.size() : 0;
    // A first sample equal to total wraps to 0, and an empty sound must not reach the modulo.
    next_ = total == 0 ? 0 : firstSample % total;
    left_ = total == 0 ? 0 : sampleCount;
}

qint64 PcmSource::bytesAvailable() const {
    return static_cast<qint64>(left_ * 2) + QIODevice::bytesAvailable();
}

// Copies whole samples in runs that break at the end of the sound. With 10 samples, next_ 8 and
// left_ 5, it copies 2, then 3 from the start, and leaves next_ at 3. Once left_ is 0 it returns
// 0, even though the sound could go round again.
qint64 PcmSource::readData(char* data, qint64 maxSize) {
    if (!sound_ || sound_->samples.empty() || maxSize < 2) return 0;
    const std::vector<std::int16_t>& samples = sound_->samples;
    const std::size_t given = std::min(static_cast<std::size_t>(maxSize / 2), left_);
    for (std::size_t wanted = given; wanted > 0;) {
        const std::size_t run = std::min(wanted, samples.size() - next_);
        std::memcpy(data, samples.data() + next_, run * 2);
        data += run * 2;
        wanted -= run;
        next_ = (next_ + run) % samples.size();
    }
    left_ -= given;
    return static_cast<qint64>(given * 2);
}

DevicePcmOutput::DevicePcmOutput(std::shared_ptr<const PcmSound> sound)
    : sound_(sound), source_(std::move(sound)) {}

DevicePcmOutput::~DevicePcmOutput() {
    // Disconnecting first keeps the state handler from running while stop() takes the sink down.
    if (sink_) {
        sink_->disconnect(this);
        sink_->stop();
    }
    sink_.reset();
}

bool DevicePcmOutput::make_sink() {
    // A refusal is final for this object: later starts return here without looking for a device
    // again.
    if (unavailable_) return false;
    if (sink_) return true;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    QAudioFormat format;
    format.setSampleRate(sound_->sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (device.isNull() || !device.isFormatSupported(format)) {
        unavailable_ = true;
        return false;
    }
    sink_ = std::make_unique<QAudioSink>(device, format);
    connect(sink_.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        if (!sink_) return;
        const QAudio::Error error = sink_->error();
        if (state == QAudio::IdleState) {
            // The stream has no more samples: give the device back until the next play.
            sink_->stop();
        } else if (state == QAudio::StoppedState &&
                   (error == QAudio::OpenError || error == QAudio::FatalError)) {
            unavailable_ = true;
        }
    });
    return true;
}

void DevicePcmOutput::start(std::size_t firstSample, std::size_t sampleCount) {
    if (!make_sink()) return;
    // The old stream ends before the source is reset, so it cannot take samples meant for the new
    // one.
    if (sink_->state() != QAudio::StoppedState) sink_->stop();
    source_.reset_to(firstSample, sampleCount);
    sink_->start(&source_);
}

void DevicePcmOutput::extend(std::size_t sampleCount) {
    source_.extend(sampleCount);
}

void DevicePcmOutput::stop() {
    if (sink_ && sink_->state() != QAudio::StoppedState) sink_->stop();
}

std::unique_ptr<BuiltInSound> make_device_sound(PcmSound sound, MillisecondClock now) {
    auto samples = std::make_shared<const PcmSound>(std::move(sound));
    return std::make_unique<BuiltInSound>(samples, std::move(now),
                                          std::make_unique<DevicePcmOutput>(samples));
}

}  // namespace brelvan
