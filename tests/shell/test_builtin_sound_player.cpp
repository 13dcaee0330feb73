// The built-in sound's play position and length on a fake clock, what it hands its output,
// and what a sound device reads from it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/builtin_sound_player.h"

namespace brelvan {
namespace {

// Records what the sound asks of its output.
struct RecordingOutput final : PcmOutput {
    struct Log {
        std::vector<std::string> calls;
    };
    explicit RecordingOutput(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    void start(std::size_t first, std::size_t count) override {
        log_->calls.push_back("start " + std::to_string(first) + " " + std::to_string(count));
    }
    void extend(std::size_t count) override {
        log_->calls.push_back("extend " + std::to_string(count));
    }
    void stop() override { log_->calls.push_back("stop"); }
    std::shared_ptr<Log> log_;
};

// 1 kHz samples, so a sample is a millisecond.
std::shared_ptr<const PcmSound> pcm(std::size_t samples, bool loop) {
    auto sound = std::make_shared<PcmSound>();
    sound->sampleRate = 1000;
    sound->samples.assign(samples, 0);
    for (std::size_t i = 0; i < samples; ++i)
        sound->samples[i] = static_cast<std::int16_t>(i);
    sound->seamlessLoop = loop;
    return sound;
}

class BuiltInSoundTest : public ::testing::Test {
  protected:
    BuiltInSound make(std::size_t samples, bool loop) {
        return BuiltInSound(
            pcm(samples, loop), [this] { return now_; }, std::make_unique<RecordingOutput>(log_));
    }
    std::vector<std::string>& calls() { return log_->calls; }

    std::int64_t now_ = 100000;
    std::shared_ptr<RecordingOutput::Log> log_ = std::make_shared<RecordingOutput::Log>();
};

TEST_F(BuiltInSoundTest, PlaysToItsExactEndAndStaysThereUntilPlayedAgain) {
    BuiltInSound sound = make(800, false);
    EXPECT_EQ(sound.length(), 800);
    EXPECT_EQ(sound.position(), 0);
    sound.play();
    now_ += 799;
    EXPECT_EQ(sound.position(), 799);
    sound.play();  // still playing: goes on
    now_ += 1;
    EXPECT_EQ(sound.position(), 800);
    now_ += 5000;
    EXPECT_EQ(sound.position(), 800);  // ended
    sound.play();                      // from the beginning
    EXPECT_EQ(sound.position(), 0);
    now_ += 30;
    EXPECT_EQ(sound.position(), 30);
    EXPECT_EQ(calls(), (std::vector<std::string>{"start 0 800", "start 0 800"}));
}

TEST_F(BuiltInSoundTest, StopAndRewindGoBackToTheStart) {
    BuiltInSound sound = make(800, false);
    sound.play();
    now_ += 300;
    sound.rewind();  // playing: plays on from the start
    EXPECT_EQ(sound.position(), 0);
    now_ += 100;
    EXPECT_EQ(sound.position(), 100);
    sound.stop();
    EXPECT_EQ(sound.position(), 0);
    now_ += 1000;
    EXPECT_EQ(sound.position(), 0);
    sound.play();
    now_ += 900;
    sound.rewind();  // ended: back to the start, silent
    now_ += 100;
    EXPECT_EQ(sound.position(), 0);
    EXPECT_EQ(calls(), (std::vector<std::string>{"start 0 800", "start 0 800", "stop",
                                                 "start 0 800", "stop"}));
}

// The noise is played again at the controller's next pass after its end: the output, which
// has gone on into the start, plays on, and the position follows it.
TEST_F(BuiltInSoundTest, ASeamlessLoopPlaysOnWhenPlayedAgainSoonAfterItsEnd) {
    BuiltInSound sound = make(2000, true);
    sound.play();
    now_ += 2010;
    EXPECT_EQ(sound.position(), 2000);
    sound.play();
    EXPECT_EQ(sound.position(), 10);
    now_ += 2000 + kLoopGraceMs;  // left alone past the grace: the output has stopped
    sound.play();
    EXPECT_EQ(sound.position(), 0);
    const std::string first = "start 0 " + std::to_string(2000 + kLoopGraceMs);
    EXPECT_EQ(calls(), (std::vector<std::string>{first, "extend 2000", first}));
}

TEST_F(BuiltInSoundTest, AnEmptySoundIsSilentWithLengthZero) {
    BuiltInSound sound = make(0, false);
    sound.play();
    now_ += 10;
    EXPECT_EQ(sound.length(), 0);
    EXPECT_EQ(sound.position(), 0);
    EXPECT_TRUE(calls().empty());
}

// The device reads the samples from where the play starts, round the end into the start, for
// as many samples as the stream was given, and then nothing.
TEST(PcmSourceTest, ReadsRoundTheEndForTheSamplesItWasGiven) {
    PcmSource source(pcm(5, true));
    source.reset_to(3, 4);
    EXPECT_EQ(source.bytesAvailable(), 8);
    std::int16_t got[8] = {};
    EXPECT_EQ(source.read(reinterpret_cast<char*>(got), 6), 6);
    EXPECT_EQ(source.read(reinterpret_cast<char*>(got + 3), 100), 2);
    EXPECT_EQ(source.read(reinterpret_cast<char*>(got + 4), 100), 0);
    EXPECT_EQ((std::vector<std::int16_t>(got, got + 4)), (std::vector<std::int16_t>{3, 4, 0, 1}));
    source.extend(3);
    EXPECT_EQ(source.read(reinterpret_cast<char*>(got), 100), 6);
    EXPECT_EQ((std::vector<std::int16_t>(got, got + 3)), (std::vector<std::int16_t>{2, 3, 4}));
    source.reset_to(7, 1);  // a start beyond the end counts round
    EXPECT_EQ(source.read(reinterpret_cast<char*>(got), 100), 2);
    EXPECT_EQ(got[0], 2);
}

}  // namespace
}  // namespace brelvan
