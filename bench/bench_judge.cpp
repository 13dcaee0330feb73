// Judging an exercise after the fact: one busy hour of a session (ten events a second: keys
// and mask paths, a channel change every minute, a call sent and one received every half
// minute) against an exercise with a criterion of every kind.
#include <benchmark/benchmark.h>

#include <vector>

#include "exercise/judge.h"
#include "station/code_tables.h"

namespace brelvan {
namespace {

// Criteria refer to each other by id: "kanal" counts from "ruf" to "ende", so renaming an id means
// changing it there too.
constexpr const char* kExercise = R"(title = "T"
level = "SRC"
time_limit = "1h"
briefing = "B"
[[expect]]
id = "ruf"
feedback = "f"
sent = { call = "individual", to = "211456780", category = "routine", channel = 108 }
[[expect]]
id = "antwort"
feedback = "f"
sent = { call = "individual_ack", comply = true }
after = { received = "individual" }
within = "2m"
[[expect]]
id = "kein-notalarm"
feedback = "f"
never_sent = { call = "distress" }
[[expect]]
id = "kanal"
feedback = "f"
state = { channel = 16, channel_group = "DSC", power = "on" }
after = "ruf"
before = "ende"
[[expect]]
id = "menue"
feedback = "f"
path = "M0A5A"
[[expect]]
id = "ende"
feedback = "f"
path = "DISTRESS|WAITACK"
)";

// Sets time and kind only; the caller fills the field that goes with the kind, and the others keep
// their defaults.
JournalEvent event_at(std::int64_t tMs, JournalEventKind kind) {
    JournalEvent event;
    event.tMs = tMs;
    event.kind = kind;
    return event;
}

// Builds the events in order of time, those of one tick sharing its tMs. The 35,999 ticks give
// 71,998 keys and paths, 59 channel changes and 238 calls; with the start that makes 72,296
// events.
std::vector<JournalEvent> busy_hour() {
    std::vector<JournalEvent> events;
    events.push_back(event_at(0, JournalEventKind::ExerciseStart));
    EtherRecord sent;
    // A near miss for "ruf": the type fits, but the destination differs in its last digit, and
    // category and channel differ too.
    sent.destination = "211456781";
    sent.sender = "211234560";
    sent.callType = CALL_INDIVIDUAL;
    sent.category = CATEGORY_SAFETY;
    sent.channel = 72;
    EtherRecord received = sent;
    // The received call goes to the own station and keeps category and channel of the sent one. As
    // a test call it is not the individual call that "antwort" waits for.
    received.destination = sent.sender;
    received.sender = "211999990";
    received.callType = CALL_TEST;
    const std::vector<std::string> paths{"M", "M0", "M0A1", "M0A1TS", "M0A1TS|CH"};
    for (std::int64_t t = 100; t < 3'600'000; t += 100) {
        JournalEvent key = event_at(t, JournalEventKind::Key);
        key.key = 'E';
        events.push_back(key);
        JournalEvent path = event_at(t, JournalEventKind::Path);
        // The five paths take turns, starting with "M0" at 100 ms and reaching "M" at 500 ms.
        // Neither "M0A5A" nor "DISTRESS|WAITACK" is among them.
        path.text = paths[static_cast<std::size_t>(t / 100) % paths.size()];
        events.push_back(path);
        if (t % 60'000 == 0) {
            JournalEvent channel = event_at(t, JournalEventKind::Channel);
            channel.channel = 72;
            channel.channelGroup = 1;
            events.push_back(channel);
        }
        if (t % 30'000 == 0) {
            JournalEvent out = event_at(t, JournalEventKind::CallSent);
            out.record = encode_ether(sent);
            events.push_back(out);
            JournalEvent in = event_at(t, JournalEventKind::CallReceived);
            in.record = encode_ether(received);
            events.push_back(in);
        }
    }
    return events;
}

void BM_JudgeBusyHour(benchmark::State& state) {
    // The result is dereferenced unchecked, so kExercise must stay a text that parses.
    const Exercise exercise = *parse_exercise(kExercise, "bench.toml").exercise;
    const std::vector<JournalEvent> events = busy_hour();
    // The time handed to judge is the loop bound of busy_hour, 100 ms after the last event.
    for (auto _ : state)
        benchmark::DoNotOptimize(judge(exercise, events, 3'600'000));
    state.counters["events"] = static_cast<double>(events.size());
}
BENCHMARK(BM_JudgeBusyHour)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brelvan
