// The controller tick with the session journal listening, next to the same tick without: a
// key on the main channel screen that steps the channel (a key and a channel change reported
// on every pass), and a tick with nothing queued. The journal writes into a temporary folder
// once a simulated second, as the program's timer makes it; encoding a call's line alone.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench/bench_controller.h"
#include "controller/keys.h"
#include "journal/journal_json.h"
#include "journal/journal_writer.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;

// A folder of its own below the system's temporary folder, removed afterwards.
struct BenchFolder {
    BenchFolder() {
        std::string name = (fs::temp_directory_path() / "brelvan-bench-XXXXXX").string();
        if (::mkdtemp(name.data()) != nullptr) path = name;
    }
    ~BenchFolder() {
        std::error_code error;
        if (!path.empty()) fs::remove_all(path, error);
    }
    fs::path path;
};

// UP and DOWN in turn: every tick takes a key and changes the channel.
void key_ticks(benchmark::State& state, bool journal) {
    BenchController b;
    BenchFolder folder;
    JournalOptions options;
    options.dataFolder = folder.path;
    JournalWriter writer(b.clock, options, [](const std::string&) {});
    if (journal) b.controller.set_observer(&writer);
    bool up = true;
    for (auto _ : state) {
        b.clock.advance_seconds(0.01);
        b.controller.put_buffer(up ? KEY_UP : KEY_DOWN);
        up = !up;
        if (journal) writer.flush_if_due(b.clock.now());
    }
    writer.close();
    if (journal) state.counters["journal on"] = writer.is_on() ? 1 : 0;
}

void BM_KeyTick(benchmark::State& state) {
    key_ticks(state, false);
}
BENCHMARK(BM_KeyTick)->Unit(benchmark::kMicrosecond);

void BM_KeyTickWithJournal(benchmark::State& state) {
    key_ticks(state, true);
}
BENCHMARK(BM_KeyTickWithJournal)->Unit(benchmark::kMicrosecond);

void BM_IdleTickWithJournal(benchmark::State& state) {
    BenchController b;
    BenchFolder folder;
    JournalOptions options;
    options.dataFolder = folder.path;
    JournalWriter writer(b.clock, options, [](const std::string&) {});
    b.controller.set_observer(&writer);
    for (auto _ : state) {
        b.clock.advance_seconds(0.01);
        b.controller.SessionTimerTimer();
        writer.flush_if_due(b.clock.now());
    }
}
BENCHMARK(BM_IdleTickWithJournal)->Unit(benchmark::kMicrosecond);

void BM_CallLine(benchmark::State& state) {
    EtherRecord call;
    call.sender = "211234560";
    call.destination = "211111110";
    call.callType = 2;
    call.category = 1;
    call.channel = 72;
    JournalEvent event;
    event.kind = JournalEventKind::CallSent;
    event.record = encode_ether(call);
    for (auto _ : state)
        benchmark::DoNotOptimize(encode_journal_line(event));
}
BENCHMARK(BM_CallLine)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brelvan
