// A sound of the program on Qt Multimedia. The player is made when a file is opened, so a
// program without sound files never touches the sound system. Nothing it does is ever an
// error for the user: a missing file, a file the decoder refuses, a missing sound device or a
// failing back end leave the sound silent and the program running.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "controller/sound.h"

class QAudioOutput;
class QMediaPlayer;

namespace brelvan {

class QtSoundPlayer final : public QObject, public SoundPlayer {
    Q_OBJECT

  public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;

    bool open(const std::string& path) override;
    void play() override;
    void rewind() override;
    void stop() override;
    long position() const override;
    long length() const override;

    // The player has given up on its file (it stays silent from then on).
    bool failed() const { return failed_; }
    // A file is open and has not failed.
    bool has_file() const { return player_ && !failed_; }
    // The back end is still looking at the open file (it has neither taken nor refused it).
    bool examining() const;
    // Told once when an open file fails, with whether it was playing or meant to play.
    void on_failure(std::function<void(bool playWanted)> handler) {
        onFailure_ = std::move(handler);
    }

  private:
    void close();
    void fail();

    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QMediaPlayer> player_;
    bool failed_ = false;
    bool pendingPlay_ = false;  // asked to play before the file had loaded
    std::function<void(bool)> onFailure_;
};

}  // namespace brelvan
