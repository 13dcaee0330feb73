// The sounds the controller plays: one player per sound. The shell provides players that
// really sound (the file of the sound's name when there is one, else the set's own built-in
// sound); tests and tools use silent ones. Errors of the sound device are never raised: a
// player that cannot sound simply stays silent.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace brelvan {

class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    // Opens the sound file; false when it cannot be opened (the player then keeps its
    // built-in sound, or stays silent when it has none).
    virtual bool open(const std::string& path) = 0;
    // Plays; a sound that had played to its end starts again from the beginning.
    virtual void play() = 0;
    // Back to the start without playing.
    virtual void rewind() = 0;
    virtual void stop() = 0;
    // Play position and length of the first track, in milliseconds; 0 for a closed player.
    virtual long position() const = 0;
    virtual long length() const = 0;
};

class SilentSoundPlayer final : public SoundPlayer {
  public:
    bool open(const std::string&) override { return false; }
    void play() override {}
    void rewind() override {}
    void stop() override {}
    long position() const override { return 0; }
    long length() const override { return 0; }
};

enum class SoundId : std::size_t { Noise, Alarm, KeyBeep, Aqua, SternBeep, Distress };
inline constexpr std::size_t kSoundCount = 6;

// The file of each sound, in the order of SoundId.
inline constexpr std::array<std::string_view, kSoundCount> kSoundFiles{
    "Rauschen.mp3", "alarm.mp3", "keybeep.mp3", "Aqua.mp3", "SternBeep.mp3", "distress1.mp3"};

inline std::string_view sound_file_name(SoundId id) {
    return kSoundFiles[static_cast<std::size_t>(id)];
}

// A sound has ended when its play position has reached the length of its first track.
inline bool has_ended(const SoundPlayer& player) {
    return player.length() > 0 && player.position() >= player.length();
}

// The set of players by name, and the noise player's mark: 1 while the receiver noise is
// meant to be audible (the squelch is open), 0 otherwise.
class Sounds {
  public:
    using Players = std::array<std::unique_ptr<SoundPlayer>, kSoundCount>;

    // Every sound silent.
    Sounds() { fill_silent(); }
    // Missing players are replaced by silent ones.
    explicit Sounds(Players players) : players_(std::move(players)) { fill_silent(); }

    SoundPlayer& player(SoundId id) { return *players_[static_cast<std::size_t>(id)]; }
    const SoundPlayer& player(SoundId id) const { return *players_[static_cast<std::size_t>(id)]; }
    SoundPlayer& noise() { return player(SoundId::Noise); }
    SoundPlayer& alarm() { return player(SoundId::Alarm); }
    SoundPlayer& key_beep() { return player(SoundId::KeyBeep); }
    SoundPlayer& aqua() { return player(SoundId::Aqua); }
    SoundPlayer& stern_beep() { return player(SoundId::SternBeep); }
    SoundPlayer& distress() { return player(SoundId::Distress); }

    int noise_mark() const { return noiseMark_; }
    void set_noise_mark(int mark) { noiseMark_ = mark; }

  private:
    void fill_silent() {
        for (auto& p : players_) {
            if (!p) p = std::make_unique<SilentSoundPlayer>();
        }
    }

    Players players_;
    int noiseMark_ = 0;
};

}  // namespace brelvan
