// The distress alert waiting for its acknowledgement: one pass of "DISTRESS|WAITACK" without a
// key, what every 10-ms tick costs for as long as the alert repeats.
#include <benchmark/benchmark.h>

#include "bench/bench_controller.h"
#include "controller/distress/waiting_for_ack.h"

namespace brelvan {
namespace {

void BM_DistressWaitingPass(benchmark::State& state) {
    BenchController b;
    ControllerState& s = b.controller.state();
    b.controller.path().set("DISTRESS|WAITACK");
    s.distress.ringPosition = 2;
    // The next transmission is far enough ahead for every pass to stay on the screen.
    s.distressDeadline = b.clock.now() + days_from_seconds(1e6);
    for (auto _ : state)
        b.pass(distress_waiting);
}
BENCHMARK(BM_DistressWaitingPass)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brelvan
