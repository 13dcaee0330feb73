/*
 * Plays back the screens of a journal against a clock. A load starts a worker thread that computes
 * the frames and posts them to the widget's own thread, where take() stores them. From then on
 * play(), pause(), seek() and advance() change the position and playing state, and show_position()
 * brings picture, slider, buttons and time text in line with them. A load first stops the worker
 * before it, and a generation number tells a late answer from the current one.
 */
#include "instructor_window/replay_view.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "tools/screen_script/debrief_report.h"

namespace brelvan {

ReplayView::ReplayView(const Clock& clock, QWidget* parent) : QWidget(parent), clock_(clock) {
    setObjectName(QStringLiteral("ReplayView"));
    setWindowTitle(QCoreApplication::translate("brelvan::ReplayView", "Wiedergabe"));
    screen_ = new QLabel(this);
    screen_->setObjectName(QStringLiteral("ReplayPicture"));
    screen_->setAlignment(Qt::AlignCenter);
    screen_->setMinimumSize(201 * kReplayScale, 105 * kReplayScale);
    status_ = new QLabel(
        QCoreApplication::translate("brelvan::ReplayView", "Kein Journal geladen."), this);
    status_->setObjectName(QStringLiteral("ReplayStatus"));
    status_->setWordWrap(true);
    playButton_ =
        new QPushButton(QCoreApplication::translate("brelvan::ReplayView", "Abspielen"), this);
    playButton_->setObjectName(QStringLiteral("PlayButton"));
    pauseButton_ =
        new QPushButton(QCoreApplication::translate("brelvan::ReplayView", "Pause"), this);
    pauseButton_->setObjectName(QStringLiteral("PauseButton"));
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("ReplaySlider"));
    time_ = new QLabel(this);
    time_->setObjectName(QStringLiteral("ReplayTime"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(screen_, 1);
    auto* controls = new QHBoxLayout;
    controls->addWidget(playButton_);
    controls->addWidget(pauseButton_);
    controls->addWidget(slider_, 1);
    controls->addWidget(time_);
    layout->addLayout(controls);
    layout->addWidget(status_);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("ReplayTimer"));
    timer_->setInterval(kReplayTimerMs);
    connect(timer_, &QTimer::timeout, this, &ReplayView::advance);
    connect(playButton_, &QPushButton::clicked, this, &ReplayView::play);
    connect(pauseButton_, &QPushButton::clicked, this, &ReplayView::pause);
    // valueChanged also fires when show_position() sets the range or the value. Without the
    // moving_ check that would call seek() from inside show_position(), and a shrinking range
    // could move the position.
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        if (!moving_) seek(value);
    });
    show_position();
}

ReplayView::~ReplayView() {
    stop_worker();
}

// The clock counts in days, so half a day gives 43200000 ms. Differences between two readings are
// what the playback uses.
std::int64_t ReplayView::clock_ms() const {
    return static_cast<std::int64_t>(std::llround(clock_.now() * kSecondsPerDay * 1000.0));
}

// The flag has to be set before the wait, or the wait would last for the whole replay. The replay
// looks at it at its next screen, so the calling thread blocks until then. An answer already
// posted is not withdrawn here.
void ReplayView::stop_worker() {
    if (worker_ == nullptr) return;
    cancel_->store(true);
    worker_->wait();
    delete worker_;
    worker_ = nullptr;
}

void ReplayView::load_journal(const std::filesystem::path& journal) {
    start([journal](const std::atomic<bool>& cancel) {
        return replay_journal_file(journal, cancel);
    });
}

void ReplayView::load_events(std::vector<JournalEvent> events) {
    // std::function copies its callable, so the events sit behind a shared pointer: the copies
    // share one vector, which lives as long as the thread's callable needs it.
    auto shared = std::make_shared<const std::vector<JournalEvent>>(std::move(events));
    start([shared](const std::atomic<bool>& cancel) { return replay_frames(*shared, cancel); });
}

// stop_worker() comes first because it needs the old cancel_ flag, which is replaced further down.
// Clearing the frames makes show_position() drop the old picture and set the shown index to -1, so
// that frame 0 of the new replay is decoded even if frame 0 of the old one was on show.
void ReplayView::start(std::function<ReplayFrames(const std::atomic<bool>&)> compute) {
    stop_worker();
    pause();
    ready_ = false;
    frames_.clear();
    positionMs_ = lengthMs_ = 0;
    status_->setText(
        QCoreApplication::translate("brelvan::ReplayView", "Die Wiedergabe wird berechnet…"));
    show_position();
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    const std::shared_ptr<std::atomic<bool>> cancel = cancel_;
    const unsigned generation = ++generation_;
    // The thread works on its own copies of the flag and the number and does not read the members.
    // The queued call makes take() run on the widget's thread, where the labels and frames may be
    // touched. If load 1 has posted its answer when load 2 starts, that answer arrives with
    // generation 1 against 2 and is dropped.
    worker_ = QThread::create([this, compute, cancel, generation] {
        auto frames = std::make_shared<ReplayFrames>(compute(*cancel));
        if (frames->cancelled) return;
        QMetaObject::invokeMethod(
            this, [this, generation, frames] { take(generation, frames); }, Qt::QueuedConnection);
    });
    worker_->setObjectName(QStringLiteral("ReplayThread"));
    worker_->start();
}

void ReplayView::take(unsigned generation, std::shared_ptr<ReplayFrames> frames) {
    // The answer to a load given up meanwhile (its thread is gone already).
    if (generation != generation_) return;
    // Posting the answer is the worker's last step, but the thread may not have ended yet, and a
    // QThread must not be deleted while it runs.
    if (worker_ != nullptr) {
        worker_->wait();
        delete worker_;
        worker_ = nullptr;
    }
    frames_ = std::move(frames->frames);
    lengthMs_ = frames->endMs;
    positionMs_ = 0;
    ready_ = true;
    // A journal with a problem also ends up ready, but without frames, so the controls stay
    // disabled; frames_ready is emitted in this case too.
    if (!frames->problem.isEmpty()) {
        status_->setText(frames->problem);
    } else {
        status_->setText(QCoreApplication::translate("brelvan::ReplayView", "%1 Bildschirme, %2")
                             .arg(frames_.size())
                             .arg(QString::fromStdString(session_time_text(lengthMs_))));
    }
    show_position();
    emit frames_ready();
}

void ReplayView::play() {
    if (!ready_ || frames_.empty()) return;
    if (positionMs_ >= lengthMs_) positionMs_ = 0;  // from the start again
    playing_ = true;
    // Starts the measuring afresh, so that the time spent paused is not added to the position.
    lastLookMs_ = clock_ms();
    timer_->start();
    show_position();
}

void ReplayView::pause() {
    playing_ = false;
    timer_->stop();
    show_position();
}

// With a length of 8000, a seek to 9500 lands on 8000 and one to -5 on 0. Resetting the last look
// keeps a running playback from adding the time before the seek.
void ReplayView::seek(qint64 ms) {
    positionMs_ = std::clamp<std::int64_t>(ms, 0, lengthMs_);
    lastLookMs_ = clock_ms();
    show_position();
}

void ReplayView::advance() {
    if (!playing_) return;
    const std::int64_t now = clock_ms();
    // A clock set back (a changed time zone) does not run the replay backwards.
    positionMs_ += std::max<std::int64_t>(0, now - lastLookMs_);
    lastLookMs_ = now;
    if (positionMs_ >= lengthMs_) {
        positionMs_ = lengthMs_;
        playing_ = false;
        timer_->stop();
    }
    show_position();
}

void ReplayView::show_position() {
    // The last screen reached at or before the position.
    const auto after =
        std::upper_bound(frames_.begin(), frames_.end(), positionMs_,
                         [](std::int64_t t, const ReplayFrame& frame) { return t < frame.tMs; });
    const int index = after == frames_.begin() ? (frames_.empty() ? -1 : 0)
                                               : static_cast<int>(after - frames_.begin()) - 1;
    // The PNG is decoded again just when the frame changes, not at each timer tick.
    if (index != shownIndex_) {
        shownIndex_ = index;
        picture_ = index < 0 ? QImage() : frame_picture(frames_[static_cast<std::size_t>(index)]);
        if (picture_.isNull()) {
            screen_->clear();
        } else {
            // Enlarged pixel for pixel: no smoothing blurs the LCD's dots.
            screen_->setPixmap(QPixmap::fromImage(picture_.scaled(
                picture_.size() * kReplayScale, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
        }
    }
    moving_ = true;
    // The slider holds an int, so lengths beyond INT32_MAX ms, about 24.8 days, are capped for it;
    // positionMs_ itself keeps the full value.
    slider_->setRange(0, static_cast<int>(std::min<std::int64_t>(lengthMs_, INT32_MAX)));
    slider_->setValue(static_cast<int>(std::min<std::int64_t>(positionMs_, INT32_MAX)));
    slider_->setEnabled(ready_ && !frames_.empty());
    moving_ = false;
    playButton_->setEnabled(ready_ && !frames_.empty() && !playing_);
    pauseButton_->setEnabled(playing_);
    time_->setText(QString::fromStdString(session_time_text(positionMs_) + " / " +
                                          session_time_text(lengthMs_)));
}

}  // namespace brelvan
