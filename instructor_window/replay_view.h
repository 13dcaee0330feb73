// The step-through view of a trainee's run: the screens the journal's replay passed through,
// each at its recorded time, with play, pause, a time slider and the time shown; the LCD
// picture enlarged three times, pixel for pixel. The replay is computed on a thread of its
// own (replay_frames.h); until it is done the view says so and the window goes on. Playing
// follows the injected clock: each look of the 40-ms `ReplayTimer` (advance()) moves the
// position on by the time the clock went on since the look before.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "instructor_window/replay_frames.h"
#include "station/clock.h"

class QLabel;
class QPushButton;
class QSlider;
class QThread;
class QTimer;

namespace brelvan {

inline constexpr int kReplayScale = 3;
inline constexpr int kReplayTimerMs = 40;

class ReplayView final : public QWidget {
    Q_OBJECT
  public:
    explicit ReplayView(const Clock& clock, QWidget* parent = nullptr);
    ~ReplayView() override;  // a replay still being computed is stopped

    // Starts computing the frames; a replay still being computed is given up.
    void load_journal(const std::filesystem::path& journal);
    void load_events(std::vector<JournalEvent> events);

    bool ready() const { return ready_; }
    bool playing() const { return playing_; }
    std::int64_t position_ms() const { return positionMs_; }
    std::int64_t length_ms() const { return lengthMs_; }
    std::size_t frame_count() const { return frames_.size(); }
    // The frame shown at the position: its index, and its picture at the LCD's own size.
    int frame_index() const { return shownIndex_; }
    QImage picture() const { return picture_; }

  public slots:
    void play();
    void pause();
    void seek(qint64 ms);
    // The play timer's look at the clock.
    void advance();

  signals:
    void frames_ready();

  private:
    void start(std::function<ReplayFrames(const std::atomic<bool>&)> compute);
    void stop_worker();
    void take(unsigned generation, std::shared_ptr<ReplayFrames> frames);
    void show_position();
    std::int64_t clock_ms() const;

    const Clock& clock_;
    QThread* worker_ = nullptr;
    std::shared_ptr<std::atomic<bool>> cancel_;
    unsigned generation_ = 0;  // counts the loads: an answer to an earlier one is dropped
    std::vector<ReplayFrame> frames_;
    bool ready_ = false;
    bool playing_ = false;
    std::int64_t positionMs_ = 0;
    std::int64_t lengthMs_ = 0;
    std::int64_t lastLookMs_ = 0;
    int shownIndex_ = -1;
    QImage picture_;
    QLabel* screen_;
    QLabel* time_;
    QLabel* status_;
    QSlider* slider_;
    QPushButton* playButton_;
    QPushButton* pauseButton_;
    QTimer* timer_;
    bool moving_ = false;  // the slider is being set by the view itself
};

}  // namespace brelvan
