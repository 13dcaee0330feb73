// The debrief page of a busy 10-minute exercise: its journal replayed on the headless station
// (60,000 ticks), a PNG for every screen passed through, the judge, the page put together.
// The journal is made once by driving the headless station: a key every half second through
// the menus, the knob and the volume screen, and a received call answered every minute.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "exercise/exercise_file.h"
#include "journal/journal_reader.h"
#include "tools/screen_script/debrief_report.h"
#include "tools/screen_script/headless_station.h"
#include "tools/screen_script/key_script.h"
#include "tools/screen_script/received_call.h"

namespace brelvan {
namespace {

class Collect final : public SessionObserver {
  public:
    void on_event(const JournalEvent& event) override { events.push_back(event); }
    std::vector<JournalEvent> events;
};

const char* const kMinute[] = {
    "MENU",  "ENT",  "DOWN",       "ENT",   "SOFT2",   "SOFT2", "SOFT1", "turn-left",
    "wait",  "wait", "turn-right", "SOFT1", "receive", "SOFT1", "SOFT4", "wait",
    "SOFT1", "MENU", "DOWN",       "DOWN",  "ENT",     "SOFT1", "CH16",  "wait",
};

JournalContents busy_ten_minutes() {
    HeadlessOptions options;
    options.startTime = 46377.4375;
    HeadlessStation radio(options);
    radio.activate();
    Collect collect;
    radio.controller.set_observer(&collect);
    radio.controller.report_session_start("Brelvan-Sim bench");
    JournalEvent start;
    start.kind = JournalEventKind::ExerciseStart;
    start.text = "bench";
    radio.controller.report(start);
    ReceivedCallStep call;
    call.callType = 0;
    call.from = "211111110";
    while (radio.controller.session_ms() < 10 * 60 * 1000) {
        for (const char* step : kMinute) {
            const std::string name = step;
            if (name == "turn-left" || name == "turn-right") {
                radio.turn(name == "turn-left");
            } else if (name == "receive") {
                radio.receive(received_call_record(call, radio.station));
            } else if (name != "wait") {
                const PanelKey key = *panel_key_of(name);
                radio.press(key);
                radio.release(key);
            }
            radio.wait(0.5);
        }
    }
    JournalContents contents;
    contents.events = std::move(collect.events);
    return contents;
}

Exercise bench_exercise() {
    ParsedExercise parsed = parse_exercise(R"(title = "Übung"
level = "SRC"
time_limit = "10m"
briefing = "Einmal durch die Menüs."
[[expect]]
id = "menu"
feedback = "Das Menü wurde nicht geöffnet."
path = "M"
[[expect]]
id = "kanal"
feedback = "Kanal 16"
state = { channel = 16 }
)",
                                           "bench.toml");
    return *parsed.exercise;
}

void BM_DebriefOfTenBusyMinutes(benchmark::State& state) {
    const JournalContents journal = busy_ten_minutes();
    const Exercise exercise = bench_exercise();
    std::size_t screens = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const DebriefPage page = debrief_page(journal, &exercise, {}, 3);
        screens = page.screens;
        bytes = page.html.size();
        benchmark::DoNotOptimize(page.html.data());
    }
    state.counters["events"] = static_cast<double>(journal.events.size());
    state.counters["screens"] = static_cast<double>(screens);
    state.counters["page_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DebriefOfTenBusyMinutes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace brelvan
