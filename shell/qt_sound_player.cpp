#include "shell/qt_sound_player.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace brelvan {

QtSoundPlayer::QtSoundPlayer() = default;

QtSoundPlayer::~QtSoundPlayer() {
    close();
}

namespace {

// The file has been looked at and can be played.
bool loaded(const QMediaPlayer& player) {
    switch (player.mediaStatus()) {
        case QMediaPlayer::LoadedMedia:
        case QMediaPlayer::BufferingMedia:
        case QMediaPlayer::BufferedMedia:
        case QMediaPlayer::StalledMedia:
        case QMediaPlayer::EndOfMedia:
            return true;
        default:
            return false;
    }
}

// Qt 6.4's FFmpeg back end crashes when it plays a file without a sound device to play it
// on, so a file is played only while the system has one.
bool has_sound_device() {
    return !QMediaDevices::defaultAudioOutput().isNull();
}

}  // namespace

void QtSoundPlayer::close() {
    pendingPlay_ = false;
    if (player_) {
        player_->disconnect(this);
        if (player_->playbackState() != QMediaPlayer::StoppedState) player_->stop();
    }
    player_.reset();
    output_.reset();
}

bool QtSoundPlayer::open(const std::string& path) {
    close();
    failed_ = false;
    const QString file = QString::fromStdString(path);
    const QFileInfo info(file);
    if (!info.isFile() || !info.isReadable()) {
        failed_ = true;
        return false;
    }
    output_ = std::make_unique<QAudioOutput>();
    player_ = std::make_unique<QMediaPlayer>();
    player_->setAudioOutput(output_.get());
    connect(player_.get(), &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error error, const QString&) {
                if (error != QMediaPlayer::NoError) fail();
            });
    connect(player_.get(), &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) {
                if (status == QMediaPlayer::InvalidMedia) fail();
                if (pendingPlay_ && !failed_ && loaded(*player_)) {
                    if (!has_sound_device()) {
                        fail();
                        return;
                    }
                    pendingPlay_ = false;
                    player_->play();
                }
            });
    player_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    // The back end looks at the file even without a sound device, but cannot play it then.
    if (!has_sound_device()) fail();
    return !failed_;
}

bool QtSoundPlayer::examining() const {
    return has_file() && !loaded(*player_);
}

void QtSoundPlayer::fail() {
    if (failed_) return;
    failed_ = true;
    const bool playWanted =
        pendingPlay_ || (player_ && player_->playbackState() == QMediaPlayer::PlayingState);
    pendingPlay_ = false;
    if (onFailure_) onFailure_(playWanted);
}

// A file still being looked at is played once it has loaded: a player that is asked to play
// or stop while the back end still examines a file it cannot use may hold up the window.
void QtSoundPlayer::play() {
    if (!player_ || failed_) return;
    if (!loaded(*player_)) {
        pendingPlay_ = true;
        return;
    }
    if (!has_sound_device()) {
        pendingPlay_ = true;  // for whoever takes over
        fail();
        return;
    }
    const bool ended = player_->mediaStatus() == QMediaPlayer::EndOfMedia ||
                       (player_->duration() > 0 && player_->position() >= player_->duration());
    if (ended) player_->setPosition(0);
    player_->play();
}

void QtSoundPlayer::rewind() {
    if (!player_ || failed_ || !loaded(*player_)) return;
    player_->setPosition(0);
}

void QtSoundPlayer::stop() {
    pendingPlay_ = false;
    if (!player_ || failed_) return;
    if (player_->playbackState() != QMediaPlayer::StoppedState) player_->stop();
}

long QtSoundPlayer::position() const {
    if (!player_ || failed_) return 0;
    return static_cast<long>(player_->position());
}

long QtSoundPlayer::length() const {
    if (!player_ || failed_) return 0;
    return static_cast<long>(player_->duration());
}

}  // namespace brelvan
