/*
 * Routes each call to the sound file while it is usable and to the built-in sound otherwise. The
 * choice is made anew at every call through plays_file(), so a file that fails later changes the
 * route without further bookkeeping.
 */
#include "shell/program_sound_player.h"

namespace brelvan {

ProgramSoundPlayer::ProgramSoundPlayer(std::unique_ptr<BuiltInSound> builtIn)
    : builtIn_(std::move(builtIn)) {
    // The file is already marked as failed when this runs, so later calls reach the built-in sound
    // too.
    file_.on_failure([this](bool playWanted) {
        if (playWanted && builtIn_) builtIn_->play();
    });
}

bool ProgramSoundPlayer::open(const std::string& path) {
    // Once a file is open, stop() reaches only the file, so a built-in sound still playing must be
    // ended before.
    if (builtIn_) builtIn_->stop();
    return file_.open(path);
}

void ProgramSoundPlayer::play() {
    if (plays_file()) {
        file_.play();
    } else if (builtIn_) {
        builtIn_->play();
    }
}

void ProgramSoundPlayer::rewind() {
    if (plays_file()) {
        file_.rewind();
    } else if (builtIn_) {
        builtIn_->rewind();
    }
}

void ProgramSoundPlayer::stop() {
    if (plays_file()) {
        file_.stop();
    } else if (builtIn_) {
        builtIn_->stop();
    }
}

long ProgramSoundPlayer::position() const {
    if (plays_file()) return file_.position();
    return builtIn_ ? builtIn_->position() : 0;
}

long ProgramSoundPlayer::length() const {
    if (plays_file()) return file_.length();
    return builtIn_ ? builtIn_->length() : 0;
}

Sounds::Players make_program_sound_players(MillisecondClock now) {
    Sounds::Players players;
    for (std::size_t i = 0; i < kSoundCount; ++i) {
        std::optional<PcmSound> sound = load_builtin_sound(static_cast<SoundId>(i));
        std::unique_ptr<BuiltInSound> builtIn;
        if (sound) builtIn = make_device_sound(std::move(*sound), now);
        players[i] = std::make_unique<ProgramSoundPlayer>(std::move(builtIn));
    }
    return players;
}

}  // namespace brelvan
