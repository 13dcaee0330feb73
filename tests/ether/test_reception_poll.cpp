// The reception poll: which records are for this station, one call a run, the channel
// group rule, and what a presented call leaves in the station.
#include <functional>
#include <string>
#include <vector>

#include "ether/support/ether_fixture.h"
#include "station/code_tables.h"

namespace brelvan {
namespace {

using namespace test;

// One case is a prepared station, the records in the file and the result of each poll. The length
// of runs also sets how many polls take place, so a trailing "" proves that nothing more comes
// after the last call.
struct PollCase {
    std::string name;
    std::function<void(Station&)> setup;
    std::vector<EtherRecord> records;  // appended after the ether is open
    // The caller name handed over in each run, "" when the run presented nothing.
    std::vector<std::string> runs;
    // Compared with the last menu state the poll reported. It is false in the cases that select
    // the ATIS group, even when the ether is closed.
    bool menuEnabled = true;
    // The default is the text for an own position that has no time yet, so only cases that set its
    // hour and minute need another value.
    std::string timeText = "----";  // of the last call presented
    bool pendingAfter = false;      // a direct call not yet presented
};

void PrintTo(const PollCase& c, std::ostream* out) {
    *out << c.name;
}

// The fixture already derives from the GoogleTest base class, so only the parameter interface is
// added. TestWithParam would bring in that base a second time.
class PollRuns : public EtherTest, public ::testing::WithParamInterface<PollCase> {};

TEST_P(PollRuns, PresentTheRightCallInTheRightRun) {
    const PollCase& c = GetParam();
    open();
    // Setup comes after open() so that a case can still change what opening left behind, as the
    // closed-ether case does with etherOpen. It comes before the records so that it is complete at
    // the first poll.
    if (c.setup) c.setup(station);
    for (const EtherRecord& record : c.records)
        append_bytes(dat(), bytes_of(record));

    std::vector<std::string> runs;
    for (std::size_t run = 0; run < c.runs.size(); ++run) {
        // The sink only collects, so growth of its list is what shows that this run presented
        // something. If one run presented both waiting calls, the last would be taken and the
        // two-call case would see 211222220 first, not 211111110.
        const std::size_t before = sink.presented.size();
        poll();
        runs.push_back(sink.presented.size() > before ? sink.presented.back() : "");
    }
    EXPECT_EQ(runs, c.runs);
    // An assertion that stops the test, because back() on an empty list is undefined behaviour.
    ASSERT_FALSE(sink.menuStates.empty());
    EXPECT_EQ(sink.menuStates.back(), c.menuEnabled);
    // One alarm goes with each presented call, whether it came from the file or directly; a
    // dropped call must stay silent.
    EXPECT_EQ(sink.alarms, static_cast<int>(sink.presented.size()));
    EXPECT_EQ(station.callPending, c.pendingAfter);
    // Nothing presented means nothing logged either. The first entry is enough to look at because
    // new calls are put in at index 0. The call time is not checked then, as no call has set it.
    if (sink.presented.empty()) {
        EXPECT_FALSE(station.otherRxLog[0].is_used());
        EXPECT_FALSE(station.distressRxLog[0].is_used());
        return;
    }
    EXPECT_EQ(station.callTimeText, c.timeText);
}

// Its sender differs from those of the records in the file, so the expected runs show which of the
// two ways a call came by.
EtherRecord direct_call() {
    return call_to(kOwnMmsi, "211666660", CALL_TEST);
}

// Where no individual book entry matches, the caller name handed over is the sender's number
// itself; that is why most expected runs hold plain numbers.
INSTANTIATE_TEST_SUITE_P(
    Cases, PollRuns,
    ::testing::Values(PollCase{"TwoCallsForThisStationComeOneRunApart",
                               nullptr,
                               {call_to(kOwnMmsi, "211111110"), call_to(kOwnMmsi, "211222220")},
                               {"211111110", "211222220", ""}},
                      PollCase{"AGroupOfEntrySixtyIsAccepted",
                               [](Station& s) { s.settings.groupBook[59].mmsi = "021100060"; },
                               {call_to("021100060", "211111110", CALL_GROUP)},
                               {"211111110"}},
                      PollCase{"AnotherShipsCallIsPassedOverAndTheAllShipsCallPresented",
                               nullptr,
                               {call_to("211999990"), call_to("", "211222220", CALL_ALL_SHIPS)},
                               {"211222220", ""}},
                      PollCase{"DestinationsAreComparedExactly",
                               [](Station& s) {
                                   // Both stored numbers are one digit short, so near misses can
                                   // be built around them. A comparison that trims blanks would
                                   // accept " 21100001", and one that looks only at the start
                                   // would accept "211000010". All six records must be passed over
                                   // in a single run.
                                   s.ownMmsi = "21100001";
                                   s.settings.groupBook[0].mmsi = "02110006";
                               },
                               {call_to(" 21100001"), call_to("21100001 "), call_to("211000010"),
                                call_to(" 02110006"), call_to("02110006 "), call_to("0211000")},
                               {""}},
                      PollCase{"AnEmptyGroupEntryDoesNotMakeEveryEmptyDestinationAGroupCall",
                               [](Station& s) { s.acceptAllShips = false; },
                               {call_to("", "211222220", CALL_ALL_SHIPS)},
                               {""}},
                      PollCase{"InTheAtisGroupAMatchingCallIsConsumedAndDropped",
                               [](Station& s) { s.settings.channelGroup = GROUP_ATIS; },
                               {call_to(kOwnMmsi, "211111110"), call_to(kOwnMmsi, "211222220")},
                               {"", ""},
                               false},
                      PollCase{"InTheIntGroupADirectCallIsDroppedWhileRecordsAreUnread",
                               [](Station& s) {
                                   // The unread record makes the poll apply the group rule, which
                                   // clears the waiting direct call in the first run. The second
                                   // run finds nothing left, so the call is lost and not merely
                                   // delayed.
                                   s.settings.channelGroup = GROUP_INT;
                                   s.incomingCall = direct_call();
                                   s.callPending = true;
                               },
                               {call_to("211999990")},
                               {"", ""}},
                      PollCase{"WithNothingUnreadADirectCallIsPresentedInAnyGroup",
                               [](Station& s) {
                                   // The same station as in the case above, but with an empty
                                   // file. Without unread records the group is not held against
                                   // the direct call, and it is presented.
                                   s.settings.channelGroup = GROUP_INT;
                                   s.incomingCall = direct_call();
                                   s.callPending = true;
                               },
                               {},
                               {"211666660"}},
                      PollCase{"ADirectCallGoesBeforeTheUnreadRecords",
                               [](Station& s) {
                                   // Both calls are ready at the first poll. The direct one is
                                   // taken, and the record stays unread until the second run,
                                   // which keeps to one call a run.
                                   s.incomingCall = direct_call();
                                   s.callPending = true;
                               },
                               {call_to(kOwnMmsi, "211111110")},
                               {"211666660", "211111110"}},
                      PollCase{"TheCallerNameIsTheHighestNumberedBookEntryOfTheSender",
                               [](Station& s) {
                                   // Entries 3 and 9 hold the same number and the later one wins.
                                   // Entry 12 differs only in its last digit, so a loose
                                   // comparison would wrongly hand over its name.
                                   s.settings.individualBook[3] = {"211111110", "Albatros"};
                                   s.settings.individualBook[9] = {"211111110", "Nordstern"};
                                   s.settings.individualBook[12] = {"211111111", "Other"};
                               },
                               {call_to(kOwnMmsi, "211111110")},
                               {"Nordstern"}},
                      PollCase{"TheCallTimeIsTheOwnPositionsHourAndMinute",
                               [](Station& s) {
                                   // Hour 7 and minute 5 give "0705", each padded to two digits.
                                   // The time comes from the position, not from the clock.
                                   s.ownPosition.hour = 7;
                                   s.ownPosition.minute = 5;
                               },
                               {call_to(kOwnMmsi, "211111110")},
                               {"211111110"},
                               true,
                               "0705"},
                      PollCase{"APositionTakenAtHourZeroHasItsTime",
                               [](Station& s) {
                                   // Hour 0 counts as known, so 0 and 9 give "0009". Testing the
                                   // hour for being non-zero would show "----" for any position
                                   // taken in the first hour of the day.
                                   s.ownPosition.hour = 0;
                                   s.ownPosition.minute = 9;
                               },
                               {call_to(kOwnMmsi, "211111110")},
                               {"211111110"},
                               true,
                               "0009"},
                      PollCase{"WithTheEtherClosedNothingIsReadButTheMenuFollowsTheGroup",
                               [](Station& s) {
                                   // This undoes the open() made by the test body. The record then
                                   // stays unread and the direct call stays pending, yet the menu
                                   // is still reported as disabled.
                                   s.etherOpen = false;
                                   s.settings.channelGroup = GROUP_ATIS;
                                   s.incomingCall = direct_call();
                                   s.callPending = true;
                               },
                               {call_to(kOwnMmsi, "211111110")},
                               {""},
                               false,
                               "----",
                               true}),
    [](const ::testing::TestParamInfo<PollCase>& param) { return param.param.name; });

// ---- what is a call ----

struct RecordCase {
    const char* name;
    std::function<void(EtherRecord&)> change;  // of an Individual Call from 211777770
    // Expected both of the check itself and of the poll, so the two cannot drift apart unnoticed.
    bool call;
};

void PrintTo(const RecordCase& c, std::ostream* out) {
    *out << c.name;
}

class Records : public EtherTest, public ::testing::WithParamInterface<RecordCase> {};

// The record is judged twice: as it stands, and after passing through its bytes, the file and the
// reader. It is addressed to this station, so a refusal comes from the record and not from its
// destination.
TEST_P(Records, OnlyARecordWithASenderOfDigitsAndACallTypeOfTheTableIsACall) {
    const RecordCase& c = GetParam();
    EtherRecord record = call_to(kOwnMmsi);
    c.change(record);
    EXPECT_EQ(is_call(record), c.call);
    open();
    // The zeroed records have an empty destination. With all-ships calls accepted, the address
    // does not rule them out, and the missing sender or type has to.
    station.acceptAllShips = true;
    append_bytes(dat(), bytes_of(record));
    PollTally tally;
    // Called directly to receive the tally, which tells a record that is no call from one that is
    // merely meant for someone else.
    poll_ether(station, reader, sink, clock, &tally);
    EXPECT_EQ(sink.presented.size(), c.call ? 1u : 0u);
    EXPECT_EQ(tally.notCalls, c.call ? 0u : 1u);
    // Either log may hold the call, since the distress alert among the cases goes to the distress
    // log.
    EXPECT_EQ(station.otherRxLog[0].is_used() || station.distressRxLog[0].is_used(), c.call);
}

// Types 0 and 9 lie just outside the accepted distress and test types, 1 and 8. The bad sender
// ends in the letter O, not a zero. A four-digit sender passes, so the rule is about digits and
// not about length.
INSTANTIATE_TEST_SUITE_P(
    Cases, Records,
    ::testing::Values(
        RecordCase{"AllZeroBytes", [](EtherRecord& r) { r = decode_ether(EtherBytes{}); }, false},
        RecordCase{"AllZeroBytesButTheCallType",
                   [](EtherRecord& r) {
                       r = decode_ether(EtherBytes{});
                       // With a valid type put in, the empty sender is the only thing left that
                       // can refuse the record.
                       r.callType = CALL_ALL_SHIPS;
                   },
                   false},
        RecordCase{"NoSender", [](EtherRecord& r) { r.sender.clear(); }, false},
        RecordCase{"ABlankSender", [](EtherRecord& r) { r.sender = "         "; }, false},
        RecordCase{"ALetterInTheSender", [](EtherRecord& r) { r.sender = "21177777O"; }, false},
        RecordCase{"CallTypeZero", [](EtherRecord& r) { r.callType = 0; }, false},
        RecordCase{"CallTypeNine", [](EtherRecord& r) { r.callType = 9; }, false},
        RecordCase{"CallType255", [](EtherRecord& r) { r.callType = 255; }, false},
        RecordCase{"ADistressAlert", [](EtherRecord& r) { r.callType = CALL_DISTRESS; }, true},
        RecordCase{"ATestCall", [](EtherRecord& r) { r.callType = CALL_TEST; }, true},
        RecordCase{"AShortSenderOfDigits", [](EtherRecord& r) { r.sender = "2117"; }, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(EtherTest, APresentedCallIsLoggedUnreadWithItsTime) {
    open();
    station.settings.otherBeeps = false;
    const EtherRecord call = call_to(kOwnMmsi, "211111110");
    append_bytes(dat(), bytes_of(call));
    // Time passes between writing and polling, so the reception time checked below has to be that
    // of the poll and not that of the append.
    clock.advance_seconds(30);
    poll();
    EXPECT_EQ(station.incomingCall, call);
    EXPECT_EQ(station.receptionTime, clock.now());
    const CallLogEntry& entry = station.otherRxLog[0];
    EXPECT_EQ(entry.call, call);
    EXPECT_EQ(entry.read, 0);
    EXPECT_EQ(entry.time, "----");
    EXPECT_EQ(sink.alarms, 0) << "other beeps are off";
}

TEST_F(EtherTest, ADistressAlertPushesTheOldestOfFiftyOutOfTheDistressLogOnly) {
    open();
    // Fills indexes 0 to 49 with senders 211000010 to 211000059. Starting the suffix at 10 keeps
    // every number nine digits long. After the insertion each entry moves down one: 211000058 ends
    // up at index 49, and 211000059 falls out.
    for (int i = 0; i < kLogEntries; ++i)
        station.distressRxLog[static_cast<std::size_t>(i)].call =
            call_to("", "2110000" + std::to_string(10 + i), CALL_DISTRESS);
    // Copied before the poll, so the whole other log can be compared afterwards.
    const CallLog other = station.otherRxLog;
    append_bytes(dat(), bytes_of(call_to("", "211555550", CALL_DISTRESS)));
    poll();
    EXPECT_EQ(station.distressRxLog[0].call.sender, "211555550");
    EXPECT_EQ(station.distressRxLog[0].read, 0);
    EXPECT_EQ(station.distressRxLog[1].call.sender, "211000010");
    EXPECT_EQ(station.distressRxLog[49].call.sender, "211000058") << "entry 50 was dropped";
    EXPECT_EQ(station.otherRxLog, other);
}

// The second record is read and passed over in its own poll. Copying a record into the incoming
// call before checking its destination would overwrite what the screens show.
TEST_F(EtherTest, ACallForAnotherStationLeavesTheIncomingCallAsItWas) {
    open();
    const EtherRecord shown = call_to(kOwnMmsi, "211111110");
    append_bytes(dat(), bytes_of(shown));
    poll();
    append_bytes(dat(), bytes_of(call_to("211999990", "211222220")));
    poll();
    EXPECT_EQ(station.incomingCall, shown) << "the reception screens still show their call";
    EXPECT_EQ(sink.presented.size(), 1u);
}

}  // namespace
}  // namespace brelvan
