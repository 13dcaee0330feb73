// An exercise as it runs on a set: the start conditions on the station, the other stations'
// calls at their times, and the end at the time limit or once everything is decided.
#include <gtest/gtest.h>

#include "exercise/exercise_run.h"
#include "station/code_tables.h"

namespace brelvan {
namespace {

// EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
// that returns one. On a parse error the test is marked failed and goes on with an empty exercise
// instead of reading an empty optional.
Exercise exercise_from(const std::string& text) {
    ParsedExercise parsed = parse_exercise(text, "uebung.toml");
    EXPECT_TRUE(parsed.exercise) << parsed.error.text();
    return parsed.exercise ? *parsed.exercise : Exercise{};
}

// The top-level keys must come first in the text: in TOML, a key after a table header belongs to
// that table. Tests therefore join the head, their own tables and then the expectation.
const std::string kHead = R"(title = "T"
level = "SRC"
time_limit = "1m"
briefing = "B"
)";

// The single criterion has no window of its own, so only an individual call or the time limit
// decides it.
const std::string kExpectCall = R"(
[[expect]]
id = "ruf"
feedback = "kein Ruf"
sent = { call = "individual" }
)";

// Each value differs from what the exercise below sets, so that a value left over from the trainee
// cannot pass for one the exercise set.
Station trainee_station() {
    Station station;
    station.ownMmsi = "211000010";
    station.settings.controllerVersion = 6;
    station.settings.gpsPresent = true;
    station.settings.lastChannelSlot = 10;
    station.settings.individualBook[0] = {"211777770", "NORDSTERN"};
    station.settings.groupBook[0] = {"021100000", "FLOTTE"};
    station.ownPosition.hour = 9;
    return station;
}

// The exercise names one individual entry and no group. The first replaces the trainee's entry,
// and the group book still ends up empty, so books are replaced as a whole and not merged.
TEST(StartConditions, TheExerciseSetsWhatItNamesAndTheBooksHoldExactlyItsEntries) {
    Station station = trainee_station();
    apply_start_conditions(exercise_from(kHead + R"(
[station]
version = 3
mmsi = "211999990"
gps = false
channel = 72
channel_group = "INT"

[[station.individual]]
mmsi = "211456780"
name = "MEERKATZE"
)" + kExpectCall),
                           station);
    EXPECT_EQ(station.ownMmsi, "211999990");
    EXPECT_EQ(station.settings.controllerVersion, 3);
    EXPECT_FALSE(station.settings.gpsPresent);
    EXPECT_EQ(station.settings.channelGroup, GROUP_INT);
    // The setting holds a slot and not a channel number, so 72 has to go through the table first.
    EXPECT_EQ(station.settings.lastChannelSlot, slot_of_channel(72));
    EXPECT_EQ(station.settings.individualBook[0], (AddressEntry{"211456780", "MEERKATZE"}));
    EXPECT_TRUE(station.settings.individualBook[1].mmsi.empty());
    EXPECT_TRUE(station.settings.groupBook[0].mmsi.empty());
    EXPECT_LT(station.ownPosition.hour, 0) << "a file without a position leaves none";
}

TEST(StartConditions, WhatTheExerciseDoesNotNameStaysTheTrainees) {
    Station station = trainee_station();
    apply_start_conditions(exercise_from(kHead + kExpectCall), station);
    EXPECT_EQ(station.ownMmsi, "211000010");
    EXPECT_EQ(station.settings.controllerVersion, 6);
    EXPECT_TRUE(station.settings.gpsPresent);
    EXPECT_EQ(station.settings.lastChannelSlot, 10);
}

// The start at 5000 plus one minute puts the limit at 65000. The remaining time stops at 0: at
// 70000 it would otherwise be -5000.
TEST(ExerciseRunTime, TheTimeLimitEndsTheRunToTheMillisecond) {
    ExerciseRun run(exercise_from(kHead + kExpectCall), "211999990", 5000);
    EXPECT_EQ(run.remaining_ms(5000), 60000);
    run.advance(64999);
    EXPECT_EQ(run.remaining_ms(64999), 1);
    // A call at the very moment of the limit still counts; one millisecond later it is over.
    run.advance(65000);
    EXPECT_FALSE(run.over());
    EXPECT_EQ(run.remaining_ms(65000), 0);
    run.advance(65001);
    EXPECT_TRUE(run.over());
    EXPECT_EQ(run.remaining_ms(70000), 0);
    const Assessment assessment = run.assessment(65001);
    EXPECT_FALSE(assessment.passed);
    EXPECT_EQ(assessment.score(), "0/1");
}

// Event times count from the run's start at 1000, so "5s" falls due at 6000 and "50s" at 51000.
// The first advance that reaches a call hands it out, and later ones return nothing for it.
TEST(ExerciseRunTime, TheOtherStationsCallsAreDueAtTheirTimesEachOnce) {
    ExerciseRun run(exercise_from(kHead + R"(
[[event]]
at = "5s"
from = "211456780"
call = "individual"
category = "routine"
channel = 108

[[event]]
at = "50s"
from = "211456780"
call = "individual"
category = "routine"
channel = 108
)" + kExpectCall),
                    "211999990", 1000);
    EXPECT_TRUE(run.advance(5999).empty());
    const std::vector<EtherRecord> due = run.advance(6000);
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].sender, "211456780");
    // The event names no addressee; the call goes to the MMSI the run was constructed with.
    EXPECT_EQ(due[0].destination, "211999990");
    EXPECT_TRUE(run.advance(7000).empty());
    EXPECT_TRUE(run.advance(50999).empty());
    EXPECT_EQ(run.advance(51000).size(), 1u);
    EXPECT_TRUE(run.advance(52000).empty());
}

// The run starts at 0, so the session time 1234 is also the criterion's time. Its only criterion
// is then met, which ends the run long before the limit of 60000.
TEST(ExerciseRunTime, ACallSentDecidesTheRunAndTheJudgeHearsItThroughTheRun) {
    ExerciseRun run(exercise_from(kHead + kExpectCall), "211999990", 0);
    JournalEvent sent;
    sent.kind = JournalEventKind::CallSent;
    sent.tMs = 1234;
    EtherRecord call;
    call.callType = CALL_INDIVIDUAL;
    call.category = CATEGORY_ROUTINE;
    call.sender = "211999990";
    call.destination = "211456780";
    sent.record = encode_ether(call);
    run.on_event(sent);
    run.advance(1234);
    EXPECT_TRUE(run.over());
    const Assessment assessment = run.assessment(1234);
    EXPECT_TRUE(assessment.passed);
    ASSERT_EQ(assessment.criteria.size(), 1u);
    EXPECT_EQ(assessment.criteria[0].atMs, 1234);
}

}  // namespace
}  // namespace brelvan
