// An exercise file: any text through the reader. A file it takes is run through the judge and
// the scheduler with a short session of every kind of call: nothing may crash, every
// criterion is decided at the end, and the scheduler gives each event at most once.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "exercise/judge.h"
#include "exercise/scenario.h"
#include "fuzz/support/record_check.h"
#include "station/code_tables.h"

using namespace brelvan;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ParsedExercise parsed = parse_exercise(text, "fuzz.toml");
    if (!parsed.exercise) {
        FUZZ_CHECK(!parsed.error.message.empty(), "a refusal without a message");
        return 0;
    }
    const Exercise& exercise = *parsed.exercise;
    Judge judge(exercise);
    Scenario scenario(exercise, "211234560", 1000);
    std::vector<JournalEvent> events;
    JournalEvent start;
    start.tMs = 1000;
    start.kind = JournalEventKind::ExerciseStart;
    events.push_back(start);
    for (int type = 1; type <= 8; ++type) {
        for (int ack = 0; ack <= 1; ++ack) {
            EtherRecord call;
            call.sender = "211234560";
            call.distressMmsi = ack != 0 ? "211234560" : "";
            call.callType = static_cast<std::uint8_t>(type);
            call.acknowledgement = static_cast<std::uint8_t>(ack);
            JournalEvent event;
            event.tMs = 1000 + type * 7000 + ack * 3000;
            event.kind = ack != 0 ? JournalEventKind::CallReceived : JournalEventKind::CallSent;
            event.record = encode_ether(call);
            events.push_back(event);
        }
    }
    std::size_t given = 0;
    for (const JournalEvent& event : events) {
        judge.on_event(event);
        scenario.on_event(event);
        given += scenario.due(event.tMs).size();
    }
    given += scenario.due(INT64_MAX / 2).size();
    FUZZ_CHECK(given <= exercise.events.size(), "%zu calls of %zu events", given,
               exercise.events.size());
    const Assessment a = judge.assessment(200'000);
    FUZZ_CHECK(a.criteria.size() == exercise.criteria.size(), "%zu results", a.criteria.size());
    FUZZ_CHECK(a.met >= 0 && a.met <= a.total, "score %s", a.score().c_str());
    FUZZ_CHECK(!assessment_json(a).empty(), "no JSON");
    return 0;
}
