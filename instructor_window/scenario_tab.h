// The "Szenario" tab: an exercise or scenario file run for the whole class. The list shows each
// event with its time, its station(s) and its kind; Start, Pause, Fortsetzen and Neustart
// drive a ClassTimeline from a 100-ms timer on a steady clock, and each event is marked with
// its time when it goes out (or with the failure when its append failed). Events for each
// trainee are listed once a trainee of the class list; the trainees' calls the channel view
// reads start the events that wait for them.
#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "instructor/class_list.h"
#include "instructor/class_timeline.h"
#include "instructor_window/call_sender.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace brelvan {

class ScenarioTab final : public QWidget {
    Q_OBJECT

  public:
    enum Column { Due, Target, Kind, Sent, ColumnCount };

    // `nowMs`: milliseconds of a steady clock. `classList` must outlive the tab.
    ScenarioTab(std::function<std::int64_t()> nowMs, const ClassList& classList,
                QWidget* parent = nullptr);

    // The calls go to the exchange folder's file, or (set_sender) wherever the sender puts
    // them; each setter replaces the other.
    void set_exchange_folder(const QString& folder) {
        folder_ = folder;
        sender_ = nullptr;
    }
    void set_sender(CallSender sender) {
        folder_.clear();
        sender_ = std::move(sender);
    }
    // Reads an exercise or scenario file; false (and the file's problems shown) when it is
    // neither. A file read replaces the one before and stops its run.
    bool load_file(const QString& path);
    // The class list changed: the events for each trainee listed anew (a running timeline
    // keeps the class it was started with).
    void class_changed();

    void start();
    void pause();
    void resume();
    void restart();
    // One pass of the timer: the calls due now go out.
    void tick();
    // Calls read from the exchange file.
    void heard(const std::vector<EtherRecord>& calls);

    QTableWidget* events() const { return events_; }
    QString message() const;
    QPushButton* start_button() const { return start_; }
    QPushButton* pause_button() const { return pause_; }
    QPushButton* resume_button() const { return resume_; }
    QPushButton* restart_button() const { return restart_; }
    bool running() const { return timeline_ && timeline_->running(); }

  private:
    struct Row {
        std::string trainee;  // the part of the timeline: empty for the events sent once
        CallKind kind = CallKind::Individual;
        bool sent = false;
    };
    void list_events();
    void mark(const TimelineCall& call, int error);
    void update_buttons();

    std::function<std::int64_t()> nowMs_;
    const ClassList& classList_;
    QString folder_;
    CallSender sender_;
    std::optional<Exercise> exercise_;
    std::unique_ptr<ClassTimeline> timeline_;
    std::vector<Row> rows_;
    QTimer timer_;
    QLabel* file_ = nullptr;
    QLabel* message_ = nullptr;
    QTableWidget* events_ = nullptr;
    QPushButton* load_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* pause_ = nullptr;
    QPushButton* resume_ = nullptr;
    QPushButton* restart_ = nullptr;
};

// "mm:ss" of a time on the timeline.
QString timeline_text(std::int64_t ms);

}  // namespace brelvan
