// The controller tick on the Qt surface: one pass of the main channel screen, and a whole tick
// with nothing queued (what the 10-ms timer costs while the trainee looks at the screen).
#include <benchmark/benchmark.h>

#include "bench/bench_controller.h"
#include "controller/main_screen.h"

namespace brelvan {
namespace {

void BM_MainScreenPass(benchmark::State& state) {
    BenchController b;
    for (auto _ : state) {
        b.clock.advance_seconds(0.01);
        main_channel_screen(b.controller);
    }
}
BENCHMARK(BM_MainScreenPass)->Unit(benchmark::kMicrosecond);

void BM_IdleTick(benchmark::State& state) {
    BenchController b;
    for (auto _ : state) {
        b.clock.advance_seconds(0.01);
        b.controller.SessionTimerTimer();
    }
}
BENCHMARK(BM_IdleTick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brelvan
