// The judge's rules, case by case: each kind of criterion met and missed, with within, after
// and before, at the boundaries of their windows (exactly at the limit still counts, one
// millisecond over does not).
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "exercise/judge.h"
#include "exercise/support/session_events.h"
#include "station/code_tables.h"

namespace brelvan {
namespace {

using namespace test;

// The exercise starts at 1 s of the session; every time below is counted from that start.
constexpr std::int64_t kStart = 1000;
const std::string kOwn = "211234560";
// The other ship: addressee of the calls the trainee sends and sender of those received.
const std::string kShip = "211456780";

// The criteria go last because they open tables of their own. The start channel 72 is what a state
// criterion sees before any channel change. The default limit of ten minutes, 600000 ms, lies
// beyond the windows in the table, so that a window and not the limit decides there. A text that
// does not parse fails the test and yields an empty exercise, since ASSERT cannot be used in a
// function with a return value.
Exercise exercise_with(const std::string& criteria, const std::string& limit = "10m") {
    const std::string text = "title = \"T\"\nlevel = \"SRC\"\ntime_limit = \"" + limit +
                             "\"\nbriefing = \"B\"\n[station]\nchannel = 72\n" + criteria;
    ParsedExercise parsed = parse_exercise(text, "rules.toml");
    if (!parsed.exercise) ADD_FAILURE() << parsed.error.text();
    return parsed.exercise.value_or(Exercise{});
}

// A criterion whose feedback is "fb " + its id unless given.
std::string criterion(const std::string& id, const std::string& body,
                      const std::string& feedback = "") {
    // Id, feedback and body go into the TOML text unescaped, so quotes in the body must already be
    // those TOML needs. The blank line break at the end lets criteria be joined with a plus.
    return "[[expect]]\nid = \"" + id + "\"\nfeedback = \"" +
           (feedback.empty() ? "fb " + id : feedback) + "\"\n" + body + "\n";
}

// Events at times from the exercise's start.
JournalEvent at(std::int64_t ms, JournalEvent event) {
    // Overwrites the time the event was built with, which is why the callers pass 0 to the
    // builders. An event at 5000 here gets the session time 6000.
    event.tMs = kStart + ms;
    return event;
}
// The channel is a parameter because some criteria ask for 8 and others for 16, so one call can be
// made to match or to miss.
JournalEvent sent_individual(std::int64_t ms, int channel = 8) {
    return at(ms, call_sent(0, individual_call(kShip, CATEGORY_ROUTINE, channel)));
}
// The builder is given the own station as addressee, and the sender is then replaced so that the
// call comes from the other ship.
JournalEvent received_individual(std::int64_t ms) {
    EtherRecord call = individual_call(kOwn, CATEGORY_ROUTINE, 6);
    call.sender = kShip;
    return at(ms, call_received(0, call));
}

// The time counts from the exercise's start, as the judge reports it, and is empty for a missed
// criterion.
struct Outcome {
    std::string id;
    bool passed;
    std::optional<std::int64_t> atMs;
};

// The name also becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
struct RuleCase {
    const char* name;
    std::string criteria;
    std::vector<JournalEvent> events;  // times from the start
    std::int64_t endMs;                // from the start
    std::vector<Outcome> outcomes;
};

// Failures name the case.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

class JudgeRule : public ::testing::TestWithParam<RuleCase> {};

// The start event goes in front of each case's events, and the end is shifted by the same start,
// so a case never has to mention the session time. The outcomes are compared in the order in which
// the exercise lists its criteria.
TEST_P(JudgeRule, DecidesEachCriterionAtItsMoment) {
    const RuleCase& c = GetParam();
    std::vector<JournalEvent> events{exercise_start(kStart)};
    events.insert(events.end(), c.events.begin(), c.events.end());
    const Assessment a = judge(exercise_with(c.criteria), events, kStart + c.endMs);
    // Must stop the test on a mismatch, because the loop indexes both lists by the same counter.
    ASSERT_EQ(a.criteria.size(), c.outcomes.size());
    for (std::size_t i = 0; i < c.outcomes.size(); ++i) {
        const Outcome& want = c.outcomes[i];
        const CriterionResult& got = a.criteria[i];
        EXPECT_EQ(got.id, want.id);
        EXPECT_EQ(got.passed, want.passed) << want.id;
        EXPECT_EQ(got.atMs, want.atMs) << want.id;
        // A met criterion carries no feedback. A missed one is expected to carry the default text,
        // so table cases must not give criterion() a feedback of their own.
        EXPECT_EQ(got.feedback, want.passed ? "" : "fb " + want.id) << want.id;
    }
}

// With no anchor the window opens at the exercise's start, so 60000 is its last moment and 60001
// is too late.
const std::string kSentWithin =
    criterion("a", "sent = { call = \"individual\" }\nwithin = \"60s\"");
// The window opens with the received call: received at 10000, it lasts up to and including 30000.
// Without that call it never opens, and nothing sent can meet the criterion.
const std::string kAfterReceived =
    criterion("a",
              "sent = { call = \"individual\" }\nafter = { received = \"individual\" }\n"
              "within = \"20s\"");
// A call on channel 8 fits both patterns, so the pair shows that a call which met "a" is used up
// and cannot meet "b" as well. With "a" met at 5000, "b" has until 15000. Calls on channel 16
// would fit "b" alone, but "b" stays closed as long as "a" is not met.
const std::string kChain = criterion("a", "sent = { call = \"individual\", channel = 8 }") +
                           criterion("b",
                                     "sent = { call = \"individual\" }\nafter = \"a\"\n"
                                     "within = \"10s\"");
// The first criterion is bounded by the second's moment, which is known only once the call is
// sent. With the call at 10000, a channel change at 10000 still counts, even when it is reported
// after the call, so the judge cannot close "a" as soon as it sees "b" met. If "b" is never met it
// sets no bound.
const std::string kBefore = criterion("a", "state = { channel = 16 }\nbefore = \"b\"") +
                            criterion("b", "sent = { call = \"individual\" }");
// The channel belongs to what is forbidden: an individual call on 8 leaves the criterion open, one
// on 16 breaks it. Being kept, it is met only at the end, here at 100000.
const std::string kNever = criterion("n", "never_sent = { call = \"individual\", channel = 16 }");
// Once the window has passed without the call, the criterion is met at the window's last moment,
// 30000, and not at the end of the exercise. A call exactly at 30000 still breaks it.
const std::string kNeverWithin =
    criterion("n", "never_sent = { call = \"individual\" }\nwithin = \"30s\"");
// Without a limit the ban runs from the received call to the end. A call sent at 5000, before the
// one received at 10000, does no harm; one sent in the same millisecond, but reported after it,
// breaks the ban.
const std::string kNeverAfter =
    criterion("n", "never_sent = { call = \"individual\" }\nafter = { received = \"individual\" }");
// Both fields must hold at the same time: channel 16 in another group does not meet the criterion.
const std::string kState = criterion("s",
                                     "state = { channel = 16, channel_group = \"DSC\" }\n"
                                     "within = \"20s\"");
// "X|M0A5A" meets the first because only its last part counts. "M0A5AB" merely begins with the
// mask, and "X|DISTRESS|WAITACK" merely ends with the whole path, so comparing by substring would
// wrongly pass both.
const std::string kPath =
    criterion("p", "path = \"M0A5A\"") + criterion("q", "path = \"DISTRESS|WAITACK\"");

// Limits are mostly tested in pairs, one event at the last moment that counts and one a
// millisecond later. The usual end at 100000 lies past the windows but before the time limit of
// 600000; the time-limit cases end at 700000, so that the limit and not the end of the journal
// cuts them off. A state needs no event of its own: it can be met at 0, or at the moment its
// anchor arrives. The function at the end turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Table, JudgeRule,
    ::testing::Values(
        // sent, within from the start
        RuleCase{"sent_at_the_limit",
                 kSentWithin,
                 {sent_individual(60'000)},
                 100'000,
                 {{"a", true, 60'000}}},
        RuleCase{"sent_one_ms_over",
                 kSentWithin,
                 {sent_individual(60'001)},
                 100'000,
                 {{"a", false, std::nullopt}}},
        RuleCase{"sent_never", kSentWithin, {}, 100'000, {{"a", false, std::nullopt}}},
        RuleCase{"sent_another_kind",
                 kSentWithin,
                 {at(5000, call_sent(0, test_call(kShip)))},
                 100'000,
                 {{"a", false, std::nullopt}}},
        // the time limit (10 min) ends the exercise
        RuleCase{"sent_at_the_time_limit",
                 criterion("a", "sent = { call = \"individual\" }"),
                 {sent_individual(600'000)},
                 700'000,
                 {{"a", true, 600'000}}},
        RuleCase{"sent_after_the_time_limit",
                 criterion("a", "sent = { call = \"individual\" }"),
                 {sent_individual(600'001)},
                 700'000,
                 {{"a", false, std::nullopt}}},
        RuleCase{"sent_after_the_end",
                 criterion("a", "sent = { call = \"individual\" }"),
                 {at(50'000, exercise_end(0)), sent_individual(60'000)},
                 700'000,
                 {{"a", false, std::nullopt}}},
        // after a received call, within from it
        RuleCase{"after_received_sent_before_it_does_not_count",
                 kAfterReceived,
                 {sent_individual(5000), received_individual(10'000)},
                 100'000,
                 {{"a", false, std::nullopt}}},
        RuleCase{"after_received_at_the_limit",
                 kAfterReceived,
                 {received_individual(10'000), sent_individual(30'000)},
                 100'000,
                 {{"a", true, 30'000}}},
        RuleCase{"after_received_one_ms_over",
                 kAfterReceived,
                 {received_individual(10'000), sent_individual(30'001)},
                 100'000,
                 {{"a", false, std::nullopt}}},
        RuleCase{"after_received_never_received",
                 kAfterReceived,
                 {sent_individual(30'000)},
                 100'000,
                 {{"a", false, std::nullopt}}},
        // after another criterion; one call meets one of them only
        RuleCase{"after_criterion_at_the_limit",
                 kChain,
                 {sent_individual(5000), sent_individual(15'000)},
                 100'000,
                 {{"a", true, 5000}, {"b", true, 15'000}}},
        RuleCase{"after_criterion_one_ms_over",
                 kChain,
                 {sent_individual(5000), sent_individual(15'001)},
                 100'000,
                 {{"a", true, 5000}, {"b", false, std::nullopt}}},
        RuleCase{"after_criterion_the_same_call_counts_once",
                 kChain,
                 {sent_individual(5000)},
                 100'000,
                 {{"a", true, 5000}, {"b", false, std::nullopt}}},
        RuleCase{"after_criterion_that_is_missed",
                 kChain,
                 {sent_individual(5000, 16), sent_individual(6000, 16)},
                 100'000,
                 {{"a", false, std::nullopt}, {"b", false, std::nullopt}}},
        // before another criterion
        RuleCase{"before_at_the_same_moment",
                 kBefore,
                 {sent_individual(10'000), at(10'000, channel_changed(0, 16))},
                 100'000,
                 {{"a", true, 10'000}, {"b", true, 10'000}}},
        RuleCase{"before_one_ms_late",
                 kBefore,
                 {sent_individual(10'000), at(10'001, channel_changed(0, 16))},
                 100'000,
                 {{"a", false, std::nullopt}, {"b", true, 10'000}}},
        RuleCase{"before_the_other_never_met",
                 kBefore,
                 {at(50'000, channel_changed(0, 16))},
                 100'000,
                 {{"a", true, 50'000}, {"b", false, std::nullopt}}},
        // never_sent
        RuleCase{"never_sent_met_at_the_end",
                 kNever,
                 {sent_individual(5000, 8)},
                 100'000,
                 {{"n", true, 100'000}}},
        RuleCase{"never_sent_missed_by_the_call",
                 kNever,
                 {sent_individual(5000, 16)},
                 100'000,
                 {{"n", false, std::nullopt}}},
        RuleCase{"never_sent_within_call_at_the_limit",
                 kNeverWithin,
                 {sent_individual(30'000)},
                 100'000,
                 {{"n", false, std::nullopt}}},
        RuleCase{"never_sent_within_call_one_ms_over",
                 kNeverWithin,
                 {sent_individual(30'001)},
                 100'000,
                 {{"n", true, 30'000}}},
        RuleCase{"never_sent_after_call_before_the_anchor",
                 kNeverAfter,
                 {sent_individual(5000), received_individual(10'000)},
                 100'000,
                 {{"n", true, 100'000}}},
        RuleCase{"never_sent_after_call_after_the_anchor",
                 kNeverAfter,
                 {received_individual(10'000), sent_individual(10'000)},
                 100'000,
                 {{"n", false, std::nullopt}}},
        // state
        RuleCase{"state_at_the_limit",
                 kState,
                 {at(20'000, channel_changed(0, 16))},
                 100'000,
                 {{"s", true, 20'000}}},
        RuleCase{"state_one_ms_over",
                 kState,
                 {at(20'001, channel_changed(0, 16))},
                 100'000,
                 {{"s", false, std::nullopt}}},
        RuleCase{"state_wrong_group",
                 kState,
                 {at(5000, channel_changed(0, 16, 2))},
                 100'000,
                 {{"s", false, std::nullopt}}},
        RuleCase{"state_true_at_the_start",
                 criterion("s", "state = { channel = 72 }"),
                 {},
                 100'000,
                 {{"s", true, 0}}},
        RuleCase{"state_true_when_the_anchor_comes",
                 criterion("s", "state = { channel = 16 }\nafter = { received = \"individual\" }"),
                 {at(3000, channel_changed(0, 16)), received_individual(9000)},
                 100'000,
                 {{"s", true, 9000}}},
        RuleCase{
            "state_power_and_books",
            criterion("s",
                      "state = { power = \"off\", individual_book = [{ mmsi = "
                      "\"211456780\", name = \"MEERKATZE\" }], group_book = { mmsi = "
                      "\"021100000\" } }"),
            {at(1000, book_changed(0, 0, {{"211456780", "MEERKATZE      "}})),
             at(2000, book_changed(0, 1, {{"021100000", "FLOTTE"}})), at(3000, power(0, false))},
            100'000,
            {{"s", true, 3000}}},
        RuleCase{"state_book_with_another_name",
                 criterion("s",
                           "state = { individual_book = [{ mmsi = \"211456780\", name = "
                           "\"MEERKATZE\" }] }"),
                 {at(1000, book_changed(0, 0, {{"211456780", "KATZE"}}))},
                 100'000,
                 {{"s", false, std::nullopt}}},
        // path: a mask is the path's last mask, a path with '|' the whole path
        RuleCase{"path_last_mask_and_whole_path",
                 kPath,
                 {at(1000, path(0, "X|M0A5A")), at(2000, path(0, "DISTRESS|WAITACK"))},
                 100'000,
                 {{"p", true, 1000}, {"q", true, 2000}}},
        RuleCase{"path_longer_masks_do_not_match",
                 kPath,
                 {at(1000, path(0, "M0A5AB")), at(2000, path(0, "X|DISTRESS|WAITACK"))},
                 100'000,
                 {{"p", false, std::nullopt}, {"q", false, std::nullopt}}}),
    [](const ::testing::TestParamInfo<RuleCase>& p) { return std::string(p.param.name); });

// One call is held against one pattern at a time, so a failure points to a single field. The rows
// that must not match matter as much as the others: a field that was parsed but never compared
// would let its pattern fit everything.
TEST(Judge, EachFieldOfASentCallIsCompared) {
    struct FieldCase {
        const char* pattern;
        bool matches;
    };
    // The call: individual, routine, to the ship, intership 08 (8 on the ether), able, with
    // a position 54 10.5 N 010 50.2 E at 10:15.
    EtherRecord call = individual_call(kShip, CATEGORY_ROUTINE, 8);
    // These two numbers are the call's side of the patterns comply = true and reason = "busy"
    // below.
    call.comply = 1;
    call.reason = 3;
    // Taken from the distress alert, whose builder supplies a position for the patterns below to
    // compare.
    call.position = distress_alert(kOwn, 1, true).position;
    // Channel 108 in a pattern and 8 both fit the one call, so the two ways of writing that
    // channel are treated as equal. A position pattern without a time ignores the call's time;
    // with one, 10:15 fits and 10:16 does not.
    const FieldCase cases[] = {
        {"call = \"individual\"", true},
        {"call = \"individual_ack\"", false},
        {"category = \"routine\"", true},
        {"category = \"safety\"", false},
        {"to = \"211456780\"", true},
        {"to = \"211456781\"", false},
        {"channel = 108", true},
        {"channel = 8", true},
        {"channel = 16", false},
        {"comply = true", true},
        {"comply = false", false},
        {"reason = \"busy\"", true},
        {"reason = \"congestion\"", false},
        {"nature = \"undesignated\"", false},
        {"position = \"given\"", true},
        {"position = \"none\"", false},
        {"position = { lat = \"54 10.5 N\", lon = \"010 50.2 E\" }", true},
        {"position = { lat = \"54 10.5 N\", lon = \"010 50.2 E\", time = \"10:15\" }", true},
        {"position = { lat = \"54 10.5 N\", lon = \"010 50.2 E\", time = \"10:16\" }", false},
        {"position = { lat = \"54 10.5 S\", lon = \"010 50.2 E\" }", false},
        {"distress_mmsi = \"211234560\"", false},
    };
    for (const FieldCase& c : cases) {
        const Exercise e =
            exercise_with(criterion("a", std::string("sent = { ") + c.pattern + " }"));
        // The exercise starts at 0 here, so times are given directly and not through at().
        const Assessment a = judge(e, {exercise_start(0), call_sent(10, call)}, 1000);
        ASSERT_EQ(a.criteria.size(), 1u) << c.pattern;
        EXPECT_EQ(a.criteria[0].passed, c.matches) << c.pattern;
    }
}

// Both runs score "1/2", yet only the one that met the essential criterion passes. The score alone
// therefore cannot tell whether an exercise was passed.
TEST(Judge, PassedNeedsEveryEssentialCriterionAndTheScoreCountsAll) {
    const std::string criteria = criterion("must", "sent = { call = \"individual\" }") +
                                 criterion("nice", "sent = { call = \"test\" }\nessential = false");
    const Exercise e = exercise_with(criteria);
    const Assessment onlyMust =
        judge(e, {exercise_start(kStart), sent_individual(500)}, kStart + 10'000);
    EXPECT_TRUE(onlyMust.passed);
    EXPECT_EQ(onlyMust.score(), "1/2");
    const Assessment onlyNice = judge(
        e, {exercise_start(kStart), at(500, call_sent(0, test_call(kShip)))}, kStart + 10'000);
    EXPECT_FALSE(onlyNice.passed);
    EXPECT_EQ(onlyNice.score(), "1/2");
}

// Feeds the judge step by step instead of handing it a finished journal. Events alone cannot close
// a window in which nothing happens; advance() has to tell the judge that time has passed.
TEST(Judge, LiveItIsDecidedWhenEveryCriterionIsAndTimePassingClosesWindows) {
    Judge judge(exercise_with(criterion("a", "sent = { call = \"individual\" }") +
                                  criterion("n",
                                            "never_sent = { call = \"distress\" }\n"
                                            "within = \"30s\""),
                              "2m"));
    // An event before the start neither starts the exercise nor sets a deadline.
    judge.on_event(path(0, "M0"));
    EXPECT_FALSE(judge.started());
    EXPECT_FALSE(judge.deadline_ms());
    judge.on_event(exercise_start(kStart));
    // The deadline is a session time, 1000 + 120000 = 121000, whereas the times in an assessment
    // count from the start.
    EXPECT_EQ(judge.deadline_ms(), kStart + 120'000);
    judge.on_event(sent_individual(5000));
    // The call has met "a", but "n" can still be broken until its 30 seconds are over.
    EXPECT_FALSE(judge.decided());
    judge.advance(kStart + 30'000);  // the window's last moment: still open
    EXPECT_FALSE(judge.decided());
    judge.advance(kStart + 30'001);
    EXPECT_TRUE(judge.decided());
    // Decided and ended are two things: nothing is open any more, although the limit of two
    // minutes has not been reached.
    EXPECT_FALSE(judge.ended());
    const Assessment a = judge.assessment(kStart + 40'000);
    EXPECT_TRUE(a.passed);
    // The window's last moment, not the 30001 of the advance that closed it nor the 40000 of the
    // question.
    EXPECT_EQ(a.criteria[1].atMs, 30'000);
}

TEST(Judge, HandingInDecidesWhatIsOpenAndTheTimeLimitEndsIt) {
    Judge judge(exercise_with(criterion("a", "sent = { call = \"individual\" }") +
                                  criterion("n", "never_sent = { call = \"distress\" }"),
                              "2m"));
    judge.on_event(exercise_start(kStart));
    // Asking at a moment decides as at the end then, without ending the live judge.
    const Assessment early = judge.assessment(kStart + 10'000);
    // Missed only as things stand at 10000: the same criterion is met later by the call at 20000.
    // An early assessment must therefore leave the judge's own state untouched, which the check of
    // decided() below confirms.
    EXPECT_FALSE(early.criteria[0].passed);
    EXPECT_EQ(early.criteria[1].atMs, 10'000);
    EXPECT_FALSE(judge.decided());
    judge.on_event(sent_individual(20'000));
    // One millisecond past the limit, since the limit itself still belongs to the exercise.
    judge.advance(kStart + 120'001);
    EXPECT_TRUE(judge.ended());
    EXPECT_TRUE(judge.decided());
    // Asked long after the limit, the judge still answers for the limit: the later moment must not
    // appear as the time of the second criterion.
    const Assessment late = judge.assessment(kStart + 500'000);
    EXPECT_EQ(late.criteria[0].atMs, 20'000);
    EXPECT_EQ(late.criteria[1].atMs, 120'000);  // met at the time limit
    EXPECT_EQ(late.score(), "2/2");
}

// Without a start event the session times are taken as they stand, so the window of 10 seconds
// ends at 10000 and the call at 10001 is late. Adding kStart here would shift both cases past the
// limit.
TEST(Judge, AJournalWithoutAStartCountsFromZero) {
    const Exercise e = exercise_with(criterion("a",
                                               "sent = { call = \"individual\" }\n"
                                               "within = \"10s\""));
    EXPECT_TRUE(judge(e, {call_sent(10'000, individual_call(kShip, 1, 8))}, 20'000).passed);
    EXPECT_FALSE(judge(e, {call_sent(10'001, individual_call(kShip, 1, 8))}, 20'000).passed);
}

// Compares the whole text, so the order of the keys, the indentation and the final line break are
// fixed too. The missed criterion has null as its time, the met one an empty feedback.
TEST(Judge, TheAssessmentAsJson) {
    const Exercise e = exercise_with(
        criterion("ruf", "sent = { call = \"individual\" }") +
        criterion("test", "sent = { call = \"test\" }", "Kein Testruf \u00fcber Kanal 70."));
    Assessment a = judge(e, {exercise_start(kStart), sent_individual(1234)}, kStart + 5000);
    // Set by hand so that the expected text does not depend on the name the parsed exercise
    // carries.
    a.exercise = "einzelruf_schiff";
    // The ü is expected as the letter itself, so the writer must put out UTF-8 and not an escape
    // sequence.
    EXPECT_EQ(assessment_json(a), R"({
  "exercise": "einzelruf_schiff",
  "passed": false,
  "score": "1/2",
  "criteria": [
    {
      "id": "ruf",
      "passed": true,
      "essential": true,
      "at_ms": 1234,
      "feedback": ""
    },
    {
      "id": "test",
      "passed": false,
      "essential": true,
      "at_ms": null,
      "feedback": "Kein Testruf über Kanal 70."
    }
  ]
}
)");
}

}  // namespace
}  // namespace brelvan
