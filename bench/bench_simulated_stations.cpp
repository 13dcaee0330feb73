// One item of the simulated stations' menus: the record of a distress alert (its position
// searched within radio range of the own ship, or for the whole bounded search when the own
// ship lies far outside the sea area) and of an answer, which looks up the transmitted log.
#include <benchmark/benchmark.h>

#include "ether/simulated_stations.h"
#include "station/clock.h"
#include "station/code_tables.h"
#include "station/random.h"
#include "station/station.h"

namespace brelvan {
namespace {

Station station_at(int latitude, int longitude) {
    Station station;
    station.ownMmsi = "211000010";
    station.ownPosition.hour = 9;
    station.ownPosition.latitude = latitude;
    station.ownPosition.longitude = longitude;
    return station;
}

void run_item(benchmark::State& state, const Station& station, SimulatedCall call) {
    SeededRandom random(17);
    FakeClock clock(encode_date_time({2025, 12, 24, 14, 5, 0, 0}));
    for (auto _ : state) {
        benchmark::DoNotOptimize(simulated_call_record(call, station, random, clock));
    }
}

void BM_SimulatedDistressInTheArea(benchmark::State& state) {
    run_item(state, station_at(5430, 710), SimulatedCall::DistressUndesignated);
}
BENCHMARK(BM_SimulatedDistressInTheArea);

// No point of the area lies within 40 nm: the search runs to its bound.
void BM_SimulatedDistressFarAway(benchmark::State& state) {
    run_item(state, station_at(4000, 100), SimulatedCall::DistressUndesignated);
}
BENCHMARK(BM_SimulatedDistressFarAway);

// The only individual call is the oldest of the 50 transmitted calls.
void BM_SimulatedAnswerToTheOldestCall(benchmark::State& state) {
    Station station = station_at(5430, 710);
    for (CallLogEntry& entry : station.txLog) {
        entry.call.sender = station.ownMmsi;
        entry.call.callType = CALL_TEST;
    }
    station.txLog.back().call.callType = CALL_INDIVIDUAL;
    station.txLog.back().call.destination = "211333330";
    run_item(state, station, SimulatedCall::AckAble);
}
BENCHMARK(BM_SimulatedAnswerToTheOldestCall);

}  // namespace
}  // namespace brelvan
