// A scenario run for a whole class: the [[event]]s of an exercise or scenario file on one
// timeline that can be started, paused, resumed and restarted. An event without `to` (or with
// `to = "each"`) goes to every trainee of the class list, each with the scheduler of its own;
// an event that names its station or goes to all ships goes out once. The trainees' calls read
// from the exchange file start the `after = { sent / received }` events of the trainee they
// came from or went to.
//
// Times are milliseconds of whatever clock the caller runs on (the window's tick, the command
// line's loop, a test's fake clock); the timeline counts only the time it was running.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exercise/exercise_file.h"
#include "exercise/scenario.h"

namespace brelvan {

struct TimelineCall {
    std::int64_t atMs = 0;  // on the timeline: running time since the start
    std::string trainee;    // the trainee it was scheduled for; empty: sent once
    EtherRecord record;
};

// Whether an event goes to every trainee (each with a scheduler of its own): one that names no
// station of its own, or an acknowledgement of a distress alert that names no station in
// distress. Any other event goes out once.
bool goes_to_each_trainee(const ExerciseEvent& event);

class ClassTimeline {
  public:
    ClassTimeline(Exercise exercise, std::vector<std::string> trainees);

    void start(std::int64_t nowMs);  // from the beginning; also a restart
    void pause(std::int64_t nowMs);
    void resume(std::int64_t nowMs);
    bool running() const { return running_; }
    bool started() const { return started_; }
    // The running time since the start.
    std::int64_t elapsed_ms(std::int64_t nowMs) const;

    // A call read from the exchange file (the instructor's own calls included).
    void heard(const EtherRecord& call, std::int64_t nowMs);

    // The calls due by now and not yet given, in the order of their times; none while paused.
    std::vector<TimelineCall> due(std::int64_t nowMs);
    // When (on the caller's clock) the next call with a time is due; none while paused.
    std::optional<std::int64_t> next_due_at(std::int64_t nowMs) const;
    // Whether every event has gone out.
    bool finished() const;

  private:
    struct Part {
        std::string trainee;  // empty: the events that go out once
        Exercise events;
        std::unique_ptr<Scenario> scenario;
        int given = 0;
    };

    std::vector<Part> parts_;
    std::vector<std::string> trainees_;
    bool started_ = false;
    bool running_ = false;
    std::int64_t startMs_ = 0;     // the caller's time of the start
    std::int64_t pausedMs_ = 0;    // time spent paused before the current pause
    std::int64_t pausedAtMs_ = 0;  // when the current pause began
};

}  // namespace brelvan
