// One exercise as it runs on a set: its start conditions applied to the station, the judge
// listening to the session and the scenario telling which calls of the other stations go out
// now, until the time limit, every criterion decided or the hand-in ("Abgeben").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exercise/exercise_file.h"
#include "exercise/judge.h"
#include "exercise/scenario.h"
#include "journal/journal_event.h"
#include "station/station.h"

namespace brelvan {

// The station as the exercise starts it: controller version, own MMSI, position and GPS,
// channel group, the channel's slot, and the address books holding exactly the exercise's
// entries. What the exercise does not name stays as it is.
void apply_start_conditions(const Exercise& exercise, Station& station);

class ExerciseRun final : public SessionObserver {
  public:
    // The exercise starts at startMs of the session, on the set with that own MMSI.
    ExerciseRun(Exercise exercise, const std::string& ownMmsi, std::int64_t startMs);

    // Every event of the session goes to the judge and the scenario.
    void on_event(const JournalEvent& event) override;

    // Time passes: windows that closed are decided; returns the other stations' calls due now,
    // to go onto the exchange file.
    std::vector<EtherRecord> advance(std::int64_t nowMs);

    // The time limit is reached or every criterion is decided.
    bool over() const { return judge_.ended() || judge_.decided(); }
    // What is left of the time limit at nowMs; 0 once it is reached.
    std::int64_t remaining_ms(std::int64_t nowMs) const;
    // The result as at nowMs: what is still open is decided as at the end.
    Assessment assessment(std::int64_t nowMs) const { return judge_.assessment(nowMs); }

    const Exercise& exercise() const { return exercise_; }
    std::int64_t start_ms() const { return startMs_; }

  private:
    Exercise exercise_;
    Judge judge_;
    Scenario scenario_;
    std::int64_t startMs_;
};

}  // namespace brelvan
