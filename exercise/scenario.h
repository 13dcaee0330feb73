// What the other stations of an exercise do: its [[event]]s, each one call put on the ether
// once, at its time after the exercise's start or a delay after the first call of a kind the
// trainee's set sent or received. The scheduler holds nothing of a station but the MMSI it is
// given, so one scheduler a trainee serves a whole class.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exercise/exercise_file.h"
#include "journal/journal_event.h"

namespace brelvan {

// The record of an event's call, filled field by field as the set fills such a call. An
// absent `to` is `ownMmsi`; an answer (individual_ack, test_ack) takes what the event does not
// give (its sender, channel and category) from `answered`, the trainee's call it answers.
EtherRecord event_call_record(const ExerciseEvent& event, const std::string& ownMmsi,
                              const EtherRecord* answered);

class Scenario : public SessionObserver {
  public:
    Scenario(const Exercise& exercise, std::string ownMmsi, std::int64_t startMs);

    // The trainee's set sent (CallSent) or received (CallReceived) a call: the events that
    // wait for the first call of that kind get their time.
    void on_event(const JournalEvent& event) override;

    // The calls due by now and not yet given, in the order of their times (the file's order
    // among equal times); each event is given once. An answer whose call the trainee has not
    // sent yet is not due.
    std::vector<EtherRecord> due(std::int64_t nowMs);

    // The time of the next call still to come, when one has its time.
    std::optional<std::int64_t> next_due_ms() const;

  private:
    struct Pending {
        ExerciseEvent event;
        std::optional<std::int64_t> dueMs;
        bool given = false;
    };
    const EtherRecord* answered_by(const ExerciseEvent& event) const;

    std::vector<Pending> pending_;
    std::string ownMmsi_;
    std::int64_t startMs_ = 0;
    std::optional<EtherRecord> lastIndividual_;  // the newest individual call the set sent
    std::optional<EtherRecord> lastTest_;        // the newest test call the set sent
};

}  // namespace brelvan
