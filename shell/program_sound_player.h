// One sound of the program: the file of its name when one was found and the player can use
// it, else the set's own built-in sound. A file that turns out not to play (the decoder gives
// up on it, which may be known only a moment after it was opened) hands over to the built-in
// sound, which also takes over a play that was asked for meanwhile.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "controller/sound.h"
#include "shell/builtin_sound_player.h"
#include "shell/builtin_sounds.h"
#include "shell/qt_sound_player.h"

namespace brelvan {

class ProgramSoundPlayer final : public SoundPlayer {
  public:
    // Without a built-in sound the player is silent until a file is opened.
    explicit ProgramSoundPlayer(std::unique_ptr<BuiltInSound> builtIn);

    // False when the file cannot be used; the built-in sound plays then.
    bool open(const std::string& path) override;
    void play() override;
    void rewind() override;
    void stop() override;
    long position() const override;
    long length() const override;

    // The file plays (not the built-in sound).
    bool plays_file() const { return file_.has_file(); }
    const QtSoundPlayer& file() const { return file_; }

  private:
    QtSoundPlayer file_;
    std::unique_ptr<BuiltInSound> builtIn_;
};

// The six players of the program with their built-in sounds, on the default sound device;
// the clock runs their play positions.
Sounds::Players make_program_sound_players(MillisecondClock now = steady_milliseconds);

}  // namespace brelvan
