// The judge of an exercise: weighs the events of a session against the exercise's criteria.
// The same code judges live (fed event by event inside the program or the screen tool) and
// after the fact (a whole journal read back).
//
// Rules, all times in milliseconds of the session's clock:
// - The exercise starts with the ExerciseStart event (or `start()`); it ends at the time
//   limit, with the ExerciseEnd event or when the assessment is asked for at a moment
//   ("Abgeben"). Every criterion still open then is decided: sent, state and path are missed,
//   never_sent is met.
// - A criterion watches from its anchor on: the start; the first received call of the kind
//   `after = { received = ... }` names; or the moment the criterion `after = "<id>"` names is
//   met (a missed one decides this one at once, as the end would).
// - It closes at the earliest of anchor + `within` and the moment the criterion `before`
//   names is met. Being met exactly at that moment still counts; one millisecond later the
//   criterion is decided as at the end.
// - sent: met by the first call the set transmits that matches every field named. never_sent:
//   missed by the first such call. state: met the first moment the set's state (channel,
//   channel group, power, books, tracked from the events) matches. path: met the first
//   moment the mask path matches: a whole path when the criterion holds '|', else the path's
//   last mask.
// - A state or path that already holds when the watch begins is met at that moment.
// - A call that meets a criterion is not taken again for one anchored on that criterion.
// - passed: every essential criterion met; the non-essential ones count in the score only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exercise/exercise_file.h"
#include "journal/journal_event.h"

namespace brelvan {

struct CriterionResult {
    std::string id;
    bool passed = false;
    bool essential = true;
    std::optional<std::int64_t> atMs;  // met: the moment, from the exercise's start
    std::string feedback;              // missed: what the trainee is told; met: empty
    std::string feedbackEn;
};

struct Assessment {
    std::string exercise;  // the exercise's id
    bool passed = false;
    int met = 0;
    int total = 0;
    std::vector<CriterionResult> criteria;  // in the file's order
    std::string score() const;              // "met/total"
};

class Judge : public SessionObserver {
  public:
    explicit Judge(Exercise exercise);

    void on_event(const JournalEvent& event) override;
    // Starts the exercise at that moment (the ExerciseStart event does the same).
    void start(std::int64_t nowMs);
    // Time passes without an event: windows that closed before now are decided, and at the
    // time limit the exercise ends.
    void advance(std::int64_t nowMs);

    bool started() const { return startMs_.has_value(); }
    bool ended() const { return ended_; }
    // Every criterion is decided.
    bool decided() const;
    // The start plus the time limit; nothing before the start.
    std::optional<std::int64_t> deadline_ms() const;
    // The result as if the exercise ended now (or when it ended, if earlier).
    Assessment assessment(std::int64_t nowMs) const;

  private:
    enum class Status { Open, Met, Missed };
    struct Watch {
        Status status = Status::Open;
        std::optional<std::int64_t> anchorMs;  // watching since
        std::optional<std::int64_t> closeMs;   // from `before` once that criterion is met
        std::int64_t decidedMs = 0;
        std::size_t anchorEvent = 0;   // the event that set the anchor (not taken again)
        std::size_t decidedEvent = 0;  // the event that decided it
    };
    struct SetState {
        int channel = 0;
        int channelGroup = 1;
        bool on = true;
        std::vector<AddressEntry> individualBook;
        std::vector<AddressEntry> groupBook;
        std::string path;
    };

    void track(const JournalEvent& event);
    void evaluate(const JournalEvent* event, std::int64_t nowMs);
    void close_until(std::int64_t nowMs);
    void finish(std::int64_t endMs);
    void decide(std::size_t i, Status status, std::int64_t atMs);
    void decide_as_at_end(std::size_t i, std::int64_t atMs);
    std::optional<std::int64_t> close_of(std::size_t i) const;
    // `sent`: the call of a CallSent event, else null.
    bool matches(std::size_t i, const EtherRecord* sent) const;
    int index_of(const std::string& id) const;

    Exercise exercise_;
    std::vector<Watch> watches_;
    std::vector<int> afterIndex_;   // -1: none
    std::vector<int> beforeIndex_;  // -1: none
    SetState set_;
    std::optional<std::int64_t> startMs_;
    bool ended_ = false;
    std::size_t eventCount_ = 0;
};

// Judges a whole session after the fact: the events in order, the exercise ended at endMs
// at the latest. Without an ExerciseStart event the exercise counts from 0.
Assessment judge(const Exercise& exercise, const std::vector<JournalEvent>& events,
                 std::int64_t endMs);

// {"exercise": ..., "passed": bool, "score": "n/m", "criteria": [{"id", "passed", "essential",
// "at_ms" (null when missed), "feedback"}]}
std::string assessment_json(const Assessment& assessment);

}  // namespace brelvan
