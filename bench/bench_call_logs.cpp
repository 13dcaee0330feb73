// The call log lists with a full log of 50 entries: a pass of the list without a key (what
// every 10-ms tick costs while the list is shown) and the building pass that reads the log.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/bench_controller.h"
#include "controller/logs/received_log.h"
#include "station/code_tables.h"

namespace brelvan {
namespace {

void fill_other_log(Station& station) {
    for (int i = 0; i < kLogEntries; ++i) {
        CallLogEntry entry;
        entry.call.sender = "244123450";
        entry.call.callType = static_cast<std::uint8_t>(i % 2 == 0 ? CALL_TEST : CALL_INDIVIDUAL);
        entry.read = static_cast<std::uint8_t>(i % 3 == 0 ? 0 : 1);
        entry.time = "1015";
        insert_log_entry(station.otherRxLog, entry);
    }
}

// Halfway down the list, so that the window has scrolled.
void open_list(BenchController& b) {
    fill_other_log(b.station);
    b.controller.path().set("M0A6A1");
    b.controller.SessionTimerTimer();
    b.controller.state().menuView.cursor = kLogEntries / 2;
}

void BM_LogListPass(benchmark::State& state) {
    BenchController b;
    open_list(b);
    for (auto _ : state) {
        b.controller.state().passKey = KEY_NONE;
        received_log_list(b.controller);
    }
}
BENCHMARK(BM_LogListPass)->Unit(benchmark::kMicrosecond);

void BM_LogListBuildingPass(benchmark::State& state) {
    BenchController b;
    open_list(b);
    for (auto _ : state) {
        b.controller.path().set("M0A6A1");
        b.controller.state().passKey = KEY_NONE;
        other_log_prepare(b.controller);
        received_log_list(b.controller);
    }
}
BENCHMARK(BM_LogListBuildingPass)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brelvan
