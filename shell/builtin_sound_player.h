// A built-in sound as the controller uses it: play, rewind, stop, and an exact play position
// and length. The play position runs on a steady clock from the moment the sound is played,
// so the rules that wait for a sound's end (the alarm repeated, the noise loop, the star-beep
// hold) work the same with a sound device, without one, and in tests with a fake clock. The
// samples go to the system's default sound device when there is one.
#pragma once

#include <QIODevice>
#include <QObject>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "shell/builtin_sounds.h"

class QAudioSink;

namespace brelvan {

// Milliseconds of a steady clock.
using MillisecondClock = std::function<std::int64_t()>;
std::int64_t steady_milliseconds();

// Where the samples sound. A stream plays samples from a first one on, going round to the
// start of the sound at its end, for as many samples as it is given.
class PcmOutput {
  public:
    virtual ~PcmOutput() = default;
    virtual void start(std::size_t firstSample, std::size_t sampleCount) = 0;
    // A running stream plays on for that many samples more.
    virtual void extend(std::size_t sampleCount) = 0;
    virtual void stop() = 0;
};

// After a seamless loop has reached its end it plays on into its start for this long, so a
// play asked for in that time continues without a break (the controller asks once it sees
// the end, at its next 10-ms pass, and the sound device reads ahead).
inline constexpr long kLoopGraceMs = 500;

class BuiltInSound {
  public:
    BuiltInSound(std::shared_ptr<const PcmSound> sound, MillisecondClock now,
                 std::unique_ptr<PcmOutput> output);

    // Plays; a sound that had played to its end starts again from the beginning (a seamless
    // loop plays on where its output already is).
    void play();
    // Back to the start; a sound that is playing plays on from there.
    void rewind();
    // Silent, and back to the start.
    void stop();
    long position() const;
    long length() const { return length_; }

  private:
    long elapsed() const;
    void start_from(long ms);

    std::shared_ptr<const PcmSound> sound_;
    MillisecondClock now_;
    std::unique_ptr<PcmOutput> output_;
    long length_ = 0;
    bool playing_ = false;
    std::int64_t startMs_ = 0;  // the clock at position 0 of the current play
};

// What a sound device reads: the samples of a sound from a first one on, going round to the
// start at its end, for as many samples as it was given; then nothing more.
class PcmSource final : public QIODevice {
  public:
    explicit PcmSource(std::shared_ptr<const PcmSound> sound);

    void reset_to(std::size_t firstSample, std::size_t sampleCount);
    void extend(std::size_t sampleCount) { left_ += sampleCount; }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

  protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    std::shared_ptr<const PcmSound> sound_;
    std::size_t next_ = 0;
    std::size_t left_ = 0;
};

// The system's default sound device, looked up when the first stream starts; without one
// (or when the device refuses the stream) the sound stays silent.
class DevicePcmOutput final : public QObject, public PcmOutput {
    Q_OBJECT

  public:
    explicit DevicePcmOutput(std::shared_ptr<const PcmSound> sound);
    ~DevicePcmOutput() override;

    void start(std::size_t firstSample, std::size_t sampleCount) override;
    void extend(std::size_t sampleCount) override;
    void stop() override;

  private:
    bool make_sink();

    std::shared_ptr<const PcmSound> sound_;
    PcmSource source_;
    std::unique_ptr<QAudioSink> sink_;
    bool unavailable_ = false;
};

// The built-in sound with its output on the default sound device.
std::unique_ptr<BuiltInSound> make_device_sound(PcmSound sound, MillisecondClock now);

}  // namespace brelvan
