// One pass of each screen of a DSC call as the 10-ms tick runs it while the trainee looks at
// it: the station list, the category step, the channel step, the summary and the waiting
// screen.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_controller.h"
#include "controller/calls/category_step.h"
#include "controller/calls/channel_step.h"
#include "controller/calls/station_list.h"
#include "controller/calls/summary.h"
#include "controller/calls/waiting_screens.h"
#include "station/code_tables.h"

namespace brelvan {
namespace {

// An individual call to the third of twelve ships, on channel 72, composed up to path.
struct CallBench : BenchController {
    explicit CallBench(const std::string& path) {
        for (int i = 0; i < 12; ++i) {
            station.settings.individualBook[static_cast<std::size_t>(i)] = {
                "2111111" + std::to_string(10 + i), "SHIP " + std::to_string(10 + i)};
        }
        ScreenTexts& texts = controller.texts();
        texts.selectionTitle = "INDIVIDUAL CALL";
        texts.stationCount = 12;
        texts.stationTop = 1;
        texts.stationCursor = 3;
        texts.priorityVariant = 1;
        EtherRecord& call = station.outgoingCall;
        call.sender = station.ownMmsi;
        call.destination = "211111112";
        call.callType = CALL_INDIVIDUAL;
        call.category = CATEGORY_SAFETY;
        call.channel = 72;
        controller.path().set(path);
        if (path.ends_with("VBSC")) summary_prepare(controller);
        controller.state().calls.transmissionTime = clock.now();
    }
};

// One pass of the block of the screen the path shows, without a key.
void BM_CallScreenPass(benchmark::State& state, const char* path, StateRule block) {
    CallBench b(path);
    for (auto _ : state)
        b.pass(block);
}
BENCHMARK_CAPTURE(BM_CallScreenPass, StationList, "M0A1TS", station_list)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CallScreenPass, Category, "M0A1TSPR", category_step)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CallScreenPass, Channel, "M0A1TSPR|CH", channel_step)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CallScreenPass, Summary, "M0A1TSPR|CHVBSC", summary)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CallScreenPass, WaitingForAck, "WFA", waiting_for_acknowledgement)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brelvan
