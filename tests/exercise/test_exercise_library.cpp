// The shipped exercises: each file reads, has its English texts, and judges a correct run as
// passed and a typical mistake as failed by the criterion that names it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "exercise/judge.h"
#include "exercise/support/session_events.h"
#include "station/code_tables.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;
using namespace test;

// The same number that individual_call and test_call put in as sender, so calls from the set and
// answers addressed to it agree.
const std::string kOwn = "211234560";

// Loads a shipped exercise by its name without the extension. A file that cannot be opened leaves
// the text empty, and what the parser says about it is what gets reported.
Exercise library_exercise(const std::string& name) {
    const fs::path file = fs::path(BRELVAN_EXERCISE_LIBRARY) / (name + ".toml");
    // Binary mode hands the parser the bytes as they are stored, with no conversion of line ends.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ParsedExercise parsed = parse_exercise(text.str(), file.string());
    // Records the failure and carries on: the ASSERT macros cannot be used in a function that
    // returns a value. The caller then gets an empty exercise, so further mismatches may follow
    // from this first one.
    if (!parsed.exercise) ADD_FAILURE() << parsed.error.text();
    return parsed.exercise.value_or(Exercise{});
}

// The coast station's answer to a test call.
EtherRecord test_ack_from(const std::string& coast) {
    // test_call addresses the record to the own set and names that set as sender too; the sender
    // is then replaced by the coast station, and the acknowledgement field makes it an answer.
    EtherRecord call = test_call(kOwn);
    call.sender = coast;
    call.acknowledgement = 1;
    return call;
}

// The ids of the criteria missed, in the file's order.
std::vector<std::string> missed(const Assessment& a) {
    std::vector<std::string> ids;
    for (const CriterionResult& c : a.criteria) {
        if (!c.passed) ids.push_back(c.id);
    }
    return ids;
}

TEST(ExerciseLibrary, EveryFileReadsAndSpeaksBothLanguages) {
    int files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(BRELVAN_EXERCISE_LIBRARY)) {
        if (entry.path().extension() != ".toml") continue;
        ++files;
        // The stem goes back through library_exercise, which adds the folder and extension again.
        const Exercise e = library_exercise(entry.path().stem().string());
        // The parser fills a missing English text with the German one, so equal texts reveal a
        // translation that was left out. A text that is rightly the same in both languages would
        // fail here as well.
        EXPECT_NE(e.title, e.titleEn) << entry.path();
        EXPECT_NE(e.briefing, e.briefingEn) << entry.path();
        for (const Criterion& c : e.criteria) {
            EXPECT_NE(c.feedback, c.feedbackEn) << entry.path() << " " << c.id;
        }
    }
    // Without this, a wrong or empty folder would pass, since the loop would have nothing to
    // check.
    EXPECT_GE(files, 12);
}

// One session played against one shipped exercise, with the verdict expected for it.
struct LibraryRun {
    const char* name;
    const char* exercise;
    std::vector<JournalEvent> events;
    // The runs in the table contain no exercise_end event, so this value is what tells the judge
    // when the session was over.
    std::int64_t endMs;
    // Must follow the order of the criteria in the exercise file, because the lists are compared
    // element by element.
    std::vector<std::string> missedIds;  // empty: passed with every criterion met
    // Kept apart from the missed ids because a miss does not have to fail the run: an alert
    // without a position misses "mit-position" and still passes.
    bool passed;
};

// Failures name the case.
void PrintTo(const LibraryRun& c, std::ostream* os) {
    *os << c.name;
}

class ExerciseLibraryRun : public ::testing::TestWithParam<LibraryRun> {};

TEST_P(ExerciseLibraryRun, IsJudgedByTheRightCriteria) {
    const LibraryRun& run = GetParam();
    const Assessment a = judge(library_exercise(run.exercise), run.events, run.endMs);
    // Compares the full list, so a mistake that trips an additional criterion fails the case even
    // when the verdict is right.
    EXPECT_EQ(missed(a), run.missedIds);
    EXPECT_EQ(a.passed, run.passed);
}

// Times are absolute, so what counts is the distance between events. In distress_too_late the
// alert at 61,001 comes 60,001 ms after the start at 1000, one past a minute. In test_correct the
// screen opens 2 s after the answer, in test_acknowledgement_not_looked_at 61 s after it. A call
// to the wrong ship misses "routine" and "arbeitskanal" too, though its category and channel equal
// those of the correct run. Changing a shipped exercise's ids, limits or order of criteria means
// changing this table.
INSTANTIATE_TEST_SUITE_P(
    Table, ExerciseLibraryRun,
    ::testing::Values(
        LibraryRun{"distress_correct",
                   "notalarm_ohne_art",
                   {exercise_start(1000), call_sent(9000, distress_alert(kOwn, 1, true))},
                   120'000,
                   {},
                   true},
        LibraryRun{"distress_too_late",
                   "notalarm_ohne_art",
                   {exercise_start(1000), call_sent(61'001, distress_alert(kOwn, 1, true))},
                   120'000,
                   {"alarm"},
                   false},
        LibraryRun{"distress_with_a_nature",
                   "notalarm_ohne_art",
                   {exercise_start(1000), call_sent(9000, distress_alert(kOwn, 2, true))},
                   120'000,
                   {"ohne-art"},
                   false},
        LibraryRun{"distress_cancelled",
                   "notalarm_ohne_art",
                   {exercise_start(1000), call_sent(9000, distress_alert(kOwn, 1, true)),
                    call_sent(30'000, distress_cancel(kOwn))},
                   120'000,
                   {"kein-widerruf"},
                   false},
        LibraryRun{"distress_without_position_passes_with_a_point_less",
                   "notalarm_ohne_art",
                   {exercise_start(1000), call_sent(9000, distress_alert(kOwn, 1, false))},
                   120'000,
                   {"mit-position"},
                   true},
        LibraryRun{"individual_correct",
                   "einzelruf_schiff",
                   {exercise_start(0), call_sent(40'000, individual_call("211456780", 1, 8)),
                    call_received(51'000, individual_ack("211456780", kOwn, true))},
                   200'000,
                   {},
                   true},
        LibraryRun{"individual_on_channel_16",
                   "einzelruf_schiff",
                   {exercise_start(0), call_sent(40'000, individual_call("211456780", 1, 16))},
                   200'000,
                   {"arbeitskanal", "nicht-kanal-16"},
                   false},
        LibraryRun{"individual_to_the_wrong_ship",
                   "einzelruf_schiff",
                   {exercise_start(0), call_sent(40'000, individual_call("211987650", 1, 8))},
                   200'000,
                   {"einzelruf", "routine", "arbeitskanal", "richtige-station"},
                   false},
        LibraryRun{"individual_as_safety",
                   "einzelruf_schiff",
                   {exercise_start(0), call_sent(40'000, individual_call("211456780", 2, 8))},
                   200'000,
                   {"routine"},
                   false},
        LibraryRun{
            "test_correct",
            "testruf_kuestenfunkstelle",
            {exercise_start(0), call_sent(30'000, test_call("002111240")),
             call_received(50'000, test_ack_from("002111240")), path(52'000, "RECEIVE_TEST")},
            100'000,
            {},
            true},
        LibraryRun{
            "test_acknowledgement_not_looked_at",
            "testruf_kuestenfunkstelle",
            {exercise_start(0), call_sent(30'000, test_call("002111240")),
             call_received(50'000, test_ack_from("002111240")), path(111'000, "RECEIVE_TEST")},
            200'000,
            {"bestaetigung-angesehen"},
            false},
        LibraryRun{"test_by_distress_key",
                   "testruf_kuestenfunkstelle",
                   {exercise_start(0), call_sent(30'000, distress_alert(kOwn, 1, true))},
                   100'000,
                   {"testruf", "kein-notalarm", "bestaetigung-angesehen"},
                   false},
        LibraryRun{"test_to_a_ship",
                   "testruf_kuestenfunkstelle",
                   {exercise_start(0), call_sent(30'000, test_call("211456780"))},
                   100'000,
                   {"testruf", "bestaetigung-angesehen"},
                   false}),
    [](const ::testing::TestParamInfo<LibraryRun>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace brelvan
