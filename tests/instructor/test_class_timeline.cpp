// A scenario run for a class of three on a fake clock: every event reaches each named station
// at its time, and the timeline pauses, resumes and restarts.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "exercise/exercise_file.h"
#include "instructor/class_timeline.h"
#include "station/code_tables.h"

namespace brelvan {
namespace {

// Kept in ascending order, because a test sorts the stations reached and compares them with this
// list.
const std::vector<std::string> kClass = {"211000001", "211000002", "211000003"};

// For the class of three the timed events make 3 + 1 + 1 = 5 calls: the one to "each" goes out per
// trainee, the other two once. They are not in order of time (10, 30, 20 s), so the timeline has
// to sort them out. The last event has no time of its own and waits for a trainee's
// acknowledgement.
constexpr const char* kScenario = R"(
title = "Harbour morning"

[[event]]
at = "10s"
call = "individual"
from = "002111240"
to = "each"
channel = 72

[[event]]
at = "30s"
call = "all_ships"
from = "002111240"
category = "safety"

[[event]]
at = "20s"
call = "test"
from = "002111240"
to = "211000002"

[[event]]
after = { sent = "individual_ack" }
delay = "5s"
call = "individual"
from = "002111240"
channel = 6
)";

Exercise scenario() {
    ParsedExercise parsed = parse_scenario(kScenario, "harbour.toml");
    EXPECT_TRUE(parsed.exercise) << parsed.error.text();
    return *parsed.exercise;
}

struct Sent {
    // Running time of the scenario, not the clock's reading.
    std::int64_t atMs;
    std::string to;
    int callType;
};

// Runs the clock from `from` to `to` in steps of 1 s, collecting what goes out.
void run(ClassTimeline& t, std::int64_t from, std::int64_t to, std::vector<Sent>& sent) {
    // Both ends are included, so from == to is a single look at the clock. atMs is the time of the
    // step that found the call, which equals the event's own time only when that falls on a step.
    for (std::int64_t now = from; now <= to; now += 1000) {
        for (const TimelineCall& c : t.due(now)) {
            sent.push_back({t.elapsed_ms(now), c.record.destination, c.record.callType});
        }
    }
}

TEST(ClassTimeline, EveryEventReachesEachNamedStationAtItsTime) {
    ClassTimeline t(scenario(), kClass);
    // A start far from 0 keeps clock time and running time apart: the 10-s event is due at
    // 1,000,000 + 10,000.
    t.start(1'000'000);
    EXPECT_EQ(t.next_due_at(1'000'000), 1'010'000);
    std::vector<Sent> sent;
    run(t, 1'000'000, 1'040'000, sent);
    ASSERT_EQ(sent.size(), 5u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sent[i].atMs, 10'000);
        EXPECT_EQ(sent[i].callType, CALL_INDIVIDUAL);
    }
    std::vector<std::string> each{sent[0].to, sent[1].to, sent[2].to};
    // Three calls fall due at the same moment, and the test doesn't rely on their order among
    // themselves.
    std::sort(each.begin(), each.end());
    EXPECT_EQ(each, kClass);
    EXPECT_EQ(sent[3].atMs, 20'000);
    EXPECT_EQ(sent[3].to, "211000002") << "an event naming its station goes out once";
    EXPECT_EQ(sent[4].atMs, 30'000);
    EXPECT_EQ(sent[4].to, "") << "all ships once, not once a trainee";
    EXPECT_FALSE(t.finished()) << "the answer to an acknowledgement is still waiting";
}

TEST(ClassTimeline, ATraineesCallStartsTheEventsOfThatTraineeOnly) {
    ClassTimeline t(scenario(), kClass);
    t.start(0);
    std::vector<Sent> sent;
    // Lets all timed events go out first, so that whatever comes later can only be the answer.
    run(t, 0, 40'000, sent);
    sent.clear();
    EtherRecord ack;
    ack.sender = "211000003";
    ack.destination = "002111240";
    ack.callType = CALL_INDIVIDUAL;
    ack.category = CATEGORY_ROUTINE;
    // An acknowledgement has the call type of the call it answers; this flag is what makes it an
    // individual_ack.
    ack.acknowledgement = 1;
    ack.comply = 1;
    t.heard(ack, 41'000);
    // Heard at 41,000 plus the delay of 5 s. The event names no station, so it goes to the one
    // that sent the acknowledgement and not to the whole class.
    EXPECT_EQ(t.next_due_at(41'000), 46'000);
    run(t, 41'000, 50'000, sent);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].to, "211000003");
    EXPECT_EQ(sent[0].atMs, 46'000);
}

TEST(ClassTimeline, PauseHoldsTheTimeAndRestartBeginsAgain) {
    ClassTimeline t(scenario(), kClass);
    t.start(0);
    std::vector<Sent> sent;
    run(t, 0, 5'000, sent);
    t.pause(5'000);
    EXPECT_FALSE(t.running());
    // By the clock the 10-s, 20-s and 30-s events would all be overdue here.
    EXPECT_TRUE(t.due(60'000).empty()) << "nothing goes out while paused";
    EXPECT_FALSE(t.next_due_at(60'000));
    t.resume(65'000);
    EXPECT_EQ(t.elapsed_ms(65'000), 5'000);
    // The pause lasted from 5,000 to 65,000, so every later time moves by 60,000 and the 10-s
    // event lands on 70,000.
    EXPECT_EQ(t.next_due_at(65'000), 70'000) << "the 10-s event 5 s of running time later";
    run(t, 65'000, 69'000, sent);
    EXPECT_TRUE(sent.empty());
    run(t, 70'000, 70'000, sent);
    EXPECT_EQ(sent.size(), 3u);

    // The same object is started again without a resume or reset; calls already sent must become
    // due once more, counted from the new start.
    t.start(100'000);  // restart
    sent.clear();
    run(t, 100'000, 130'000, sent);
    EXPECT_EQ(sent.size(), 5u) << "every event once more";
    EXPECT_EQ(sent[0].atMs, 10'000);
}

// "each" must leave the event's `to` unset, so that the timeline has one case to handle and not
// two. The two further texts are refused: one has no event, the other carries a level key beside
// its event.
TEST(ClassTimeline, EachIsTheSameAsNoStation) {
    ParsedExercise parsed = parse_scenario(
        "[[event]]\nat = \"1s\"\ncall = \"individual\"\nfrom = \"002111240\"\nto = \"each\"\n"
        "channel = 72\n",
        "one.toml");
    ASSERT_TRUE(parsed.exercise) << parsed.error.text();
    EXPECT_FALSE(parsed.exercise->events[0].to);
    const ParsedExercise none = parse_scenario("title = \"x\"\n", "none.toml");
    EXPECT_FALSE(none.exercise);
    const ParsedExercise extra = parse_scenario(
        "title = \"x\"\nlevel = \"SRC\"\n[[event]]\nat = \"1s\"\ncall = \"test\"\nfrom = "
        "\"002111240\"\n",
        "extra.toml");
    EXPECT_FALSE(extra.exercise) << "a scenario file holds events only";
}

}  // namespace
}  // namespace brelvan
