// One pass of the screens that answer a logged call or relay a distress alert, as the 10-ms
// tick runs them while the trainee looks at them: the INDIVIDUAL ACK list of twelve calls, the
// relay's To Station screen, its distress list of five alerts and its summary with a position.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_controller.h"
#include "controller/calls/acknowledgement_lists.h"
#include "controller/calls/relay_distress_list.h"
#include "controller/calls/relay_summary.h"
#include "controller/calls/relay_to_station.h"
#include "station/code_tables.h"

namespace brelvan {
namespace {

struct AnswersBench : BenchController {
    explicit AnswersBench(const std::string& path) {
        for (int i = 0; i < 12; ++i) {
            CallLogEntry entry;
            entry.call.callType = CALL_INDIVIDUAL;
            entry.call.sender = "2111111" + std::to_string(10 + i);
            entry.call.destination = station.ownMmsi;
            entry.call.channel = 72;
            entry.time = "0905";
            insert_log_entry(station.otherRxLog, entry);
            station.settings.individualBook[static_cast<std::size_t>(i)] = {
                entry.call.sender, "SHIP " + std::to_string(10 + i)};
        }
        for (int i = 0; i < 5; ++i) {
            CallLogEntry alert;
            alert.call.callType = CALL_DISTRESS;
            alert.call.sender = "2441111" + std::to_string(10 + i);
            alert.call.distressMmsi = alert.call.sender;
            alert.call.position = station.ownPosition;
            insert_log_entry(station.distressRxLog, alert);
        }
        EtherRecord& relay = station.outgoingCall;
        relay.callType = CALL_DISTRESS_RELAY;
        relay.distressMmsi = "244111110";
        relay.position = station.ownPosition;
        relay.nature = 3;
        // Each screen as the step before leaves it: a list or the summary is built by the
        // pass of the mask without its final "A".
        const bool built = path.ends_with("A") && path != "M0A0A";
        controller.path().set(built ? path.substr(0, path.size() - 1) : path);
        tick();
    }

    void tick() {
        clock.advance_seconds(0.01);
        controller.state().passKey = KEY_NONE;
        controller.SessionTimerTimer();
    }
};

// One pass of the block of the screen the path shows, without a key.
void BM_AnswerScreenPass(benchmark::State& state, const char* path, StateRule block) {
    AnswersBench b(path);
    b.controller.state().passKey = KEY_DOWN;  // the cursor or the page one row down
    block(b.controller);
    for (auto _ : state)
        b.pass(block);
    if (b.controller.path() != path) state.SkipWithError("the screen was left");
}
BENCHMARK_CAPTURE(BM_AnswerScreenPass, IndividualAckList, "M0A2A", acknowledgement_list)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AnswerScreenPass, RelayToStation, "M0A0A", relay_to_station)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AnswerScreenPass, RelayDistressList, "M0A0A|1|DISTRESSLISTA",
                  relay_distress_list)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AnswerScreenPass, RelaySummary,
                  "M0A0A|1|DISTRESSLISTA|DRREASONA|DRPOSITION|SHOWDRCALLA", relay_summary)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brelvan
