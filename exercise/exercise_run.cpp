/*
 * Puts a station into an exercise's start conditions and runs the exercise by passing journal
 * events and time to a judge and a scenario. The judge assesses the trainee, the scenario supplies
 * the calls of other stations. Both get each event, and advance asks the scenario for due calls
 * only while the run is not over.
 */
#include "exercise/exercise_run.h"

#include <algorithm>
#include <utility>

#include "station/channel_table.h"

namespace brelvan {
namespace {

// Blanks the whole book first, so none of the trainee's own entries remain. Entries beyond the
// book's size are dropped.
void fill_book(AddressBook& book, const std::vector<AddressEntry>& entries) {
    book.fill(AddressEntry{});
    for (std::size_t i = 0; i < entries.size() && i < book.size(); ++i)
        book[i] = entries[i];
}

}  // namespace

void apply_start_conditions(const Exercise& exercise, Station& station) {
    const ExerciseStation& start = exercise.station;
    StationSettings& settings = station.settings;
    if (start.version) settings.controllerVersion = *start.version;
    if (start.mmsi) station.ownMmsi = *start.mmsi;
    station.ownPosition = start.position;
    if (start.gps) settings.gpsPresent = *start.gps;
    if (start.channelGroup) settings.channelGroup = *start.channelGroup;
    if (start.channel) {
        const int slot = slot_of_channel(*start.channel);
        // A channel whose slot lies outside 1 to kItuSlots leaves the last channel as it was.
        if (slot >= 1 && slot <= kItuSlots) settings.lastChannelSlot = slot;
    }
    fill_book(settings.individualBook, start.individualBook);
    fill_book(settings.groupBook, start.groupBook);
    compact_and_sort(station);
}

// judge_ and scenario_ are built from the member exercise_, since the parameter has been moved
// from by then. exercise_ must therefore be declared before them in the class.
ExerciseRun::ExerciseRun(Exercise exercise, const std::string& ownMmsi, std::int64_t startMs)
    : exercise_(std::move(exercise)),
      judge_(exercise_),
      scenario_(exercise_, ownMmsi, startMs),
      startMs_(startMs) {
    judge_.start(startMs);
}

void ExerciseRun::on_event(const JournalEvent& event) {
    judge_.on_event(event);
    scenario_.on_event(event);
}

std::vector<EtherRecord> ExerciseRun::advance(std::int64_t nowMs) {
    // The judge moves on first, so over() is asked for this moment and a call due just as the run
    // ends is no longer sent.
    judge_.advance(nowMs);
    if (over()) return {};
    return scenario_.due(nowMs);
}

// Never negative: with a deadline of 300000, 290000 gives 10000 and 305000 gives 0. Without a
// deadline the start time stands in, which gives 0 from the start on.
std::int64_t ExerciseRun::remaining_ms(std::int64_t nowMs) const {
    const std::int64_t deadline = judge_.deadline_ms().value_or(startMs_);
    return std::max<std::int64_t>(0, deadline - nowMs);
}

}  // namespace brelvan
