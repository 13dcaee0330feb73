// The scheduler of an exercise's events: when each call is due, and the bytes of the call it
// puts on the ether for each kind.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "exercise/scenario.h"
#include "exercise/support/session_events.h"
#include "station/code_tables.h"

namespace brelvan {
namespace {

using namespace test;

// Not zero, so that a time counted from the exercise's start can be told from an absolute one: at
// = "20s" must fall due at 25000, not at 20000.
constexpr std::int64_t kStart = 5000;
const std::string kOwn = "211234560";

// The smallest exercise that can carry the given events. The top-level keys must stand before the
// events, because in TOML a key after a [[event]] header belongs to that event. The events must
// end with a newline, or the [[expect]] header would run into their last line.
Exercise exercise_with_events(const std::string& events) {
    const std::string text =
        "title = \"T\"\nlevel = \"SRC\"\ntime_limit = \"10m\"\nbriefing = \"B\"\n" + events +
        "[[expect]]\nid = \"x\"\nfeedback = \"f\"\npath = \"M0\"\n";
    ParsedExercise parsed = parse_exercise(text, "scenario.toml");
    // ADD_FAILURE marks the test as failed without leaving the function, which still has to return
    // a value; the caller then goes on with an empty exercise.
    if (!parsed.exercise) ADD_FAILURE() << parsed.error.text();
    return parsed.exercise.value_or(Exercise{});
}

// The byte at the offset is the text's length and the characters follow it: with 9 at offset 20,
// the text is bytes 21 to 29.
std::string text_at(const EtherBytes& bytes, std::size_t offset) {
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(offset) + 1,
                       bytes.begin() + static_cast<std::ptrdiff_t>(offset) + 1 + bytes[offset]);
}

std::int32_t le32(const EtherBytes& bytes, std::size_t offset) {
    // Gathered in an unsigned value, so that shifting the fourth byte up to bit 31 cannot overflow
    // a signed one. Four bytes of 0xFF come out as -1.
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i)
        bits |= std::uint32_t{bytes[offset + i]} << (8 * i);
    return static_cast<std::int32_t>(bits);
}

// The senders of the calls due, to tell events apart.
std::vector<std::string> senders(const std::vector<EtherRecord>& calls) {
    // Keeps the order of the calls, so a comparison with a list checks the order as well as the
    // set.
    std::vector<std::string> list;
    for (const EtherRecord& call : calls)
        list.push_back(call.sender);
    return list;
}

// The events stand in the text out of time order, with the latest first. The two at 20 s share a
// due time and must come out in the order they were written.
TEST(Scenario, EventsAtTheirTimeAfterTheStartEachOnceInTimeOrder) {
    Scenario scenario(exercise_with_events(R"(
[[event]]
at = "30s"
from = "211000003"
call = "all_ships"
[[event]]
at = "20s"
from = "211000002"
call = "all_ships"
[[event]]
at = "20s"
from = "211000004"
call = "all_ships"
)"),
                      kOwn, kStart);
    EXPECT_EQ(scenario.next_due_ms(), kStart + 20'000);
    EXPECT_TRUE(scenario.due(kStart + 19'999).empty());
    EXPECT_EQ(senders(scenario.due(kStart + 20'000)),
              (std::vector<std::string>{"211000002", "211000004"}));
    // Asking again at the same time gives nothing, since a call is handed out once.
    EXPECT_TRUE(scenario.due(kStart + 20'000).empty());
    EXPECT_EQ(scenario.next_due_ms(), kStart + 30'000);
    // Asked 69 s late, the scheduler still hands out the event instead of dropping it.
    EXPECT_EQ(senders(scenario.due(kStart + 99'000)), (std::vector<std::string>{"211000003"}));
    EXPECT_FALSE(scenario.next_due_ms());
}

TEST(Scenario, EventsAfterTheFirstCallOfAKindSentOrReceivedWithTheirDelay) {
    Scenario scenario(exercise_with_events(R"(
[[event]]
after = { sent = "individual" }
delay = "10s"
from = "211000001"
call = "all_ships"
[[event]]
after = { received = "all_ships" }
delay = "5s"
from = "211000002"
call = "all_ships"
[[event]]
after = { sent = "distress" }
from = "211000003"
call = "all_ships"
)"),
                      kOwn, kStart);
    // None of the three events has an "at", so there is no due time until a call starts one of
    // them.
    EXPECT_FALSE(scenario.next_due_ms());
    // A call before the exercise's start does not count.
    scenario.on_event(call_sent(kStart - 1, individual_call("211456780", 1, 8)));
    scenario.on_event(call_sent(kStart + 7000, individual_call("211456780", 1, 8)));
    // If this call started the delay anew, the event would move to 18 s after the start; it must
    // stay at 7 + 10 = 17 s.
    scenario.on_event(call_sent(kStart + 8000, individual_call("211456780", 1, 8)));  // not again
    scenario.on_event(call_sent(kStart + 8000, test_call("211456780")));  // another kind
    EXPECT_EQ(scenario.next_due_ms(), kStart + 17'000);
    EXPECT_TRUE(scenario.due(kStart + 16'999).empty());
    const std::vector<EtherRecord> first = scenario.due(kStart + 17'000);
    EXPECT_EQ(senders(first), (std::vector<std::string>{"211000001"}));
    // Its own call coming back through the reception poll starts the next one.
    scenario.on_event(call_received(kStart + 18'000, first[0]));
    // Received at 18 s with a delay of 5 s, so due at 23 s and not a millisecond sooner.
    EXPECT_TRUE(scenario.due(kStart + 22'999).empty());
    EXPECT_EQ(senders(scenario.due(kStart + 23'000)), (std::vector<std::string>{"211000002"}));
    // The third event has no delay, so it is due at the very time of the call that starts it.
    scenario.on_event(call_sent(kStart + 30'000, distress_alert(kOwn, 1, true)));
    EXPECT_EQ(senders(scenario.due(kStart + 30'000)), (std::vector<std::string>{"211000003"}));
}

// An acknowledgement without "from" takes its sender from the call it answers, so reaching its
// "at" time is not enough. In the table below, acknowledgements with a "from" go out without any
// such call.
TEST(Scenario, AnAnswerWithoutASenderWaitsForTheCallItAnswers) {
    Scenario scenario(exercise_with_events(R"(
[[event]]
at = "10s"
call = "individual_ack"
[[event]]
at = "10s"
call = "test_ack"
)"),
                      kOwn, kStart);
    EXPECT_TRUE(scenario.due(kStart + 20'000).empty());
    scenario.on_event(call_sent(kStart + 25'000, individual_call("211456780", 1, 72)));
    // Only one of the two waiting answers is released: the individual call does not set off the
    // test acknowledgement.
    const std::vector<EtherRecord> acks = scenario.due(kStart + 25'000);
    ASSERT_EQ(acks.size(), 1u);
    // The roles are swapped: the station that was called becomes the sender, and this station the
    // destination. The channel is that of the call.
    EXPECT_EQ(acks[0].sender, "211456780");
    EXPECT_EQ(acks[0].destination, kOwn);
    EXPECT_EQ(acks[0].channel, 72);
    EXPECT_EQ(acks[0].acknowledgement, 1);
    scenario.on_event(call_sent(kStart + 26'000, test_call("002111240")));
    EXPECT_EQ(senders(scenario.due(kStart + 26'000)), (std::vector<std::string>{"002111240"}));
}

struct CallBytes {
    // Also the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    std::string event;  // the lines after "at" of one [[event]]
    std::string destination;
    std::string distressMmsi;
    std::string sender;
    int callType;
    int category;
    // As the record's single byte holds it: the table expects 72 for channel 172 and 8 for channel
    // 108.
    int channel;
    int acknowledgement;
    int comply;
    int reason;
    int nature;
    int hour;  // of the position; -1: none
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CallBytes. Failures then show the row's name instead of a dump of the struct.
void PrintTo(const CallBytes& c, std::ostream* os) {
    *os << c.name;
}

class ScenarioCall : public ::testing::TestWithParam<CallBytes> {};

TEST_P(ScenarioCall, IsTheRecordTheSetSendsForSuchACall) {
    const CallBytes& c = GetParam();
    // The newline added after the event ends its last line, which most rows leave open, before
    // [[expect]] follows.
    Scenario scenario(exercise_with_events("[[event]]\nat = \"1s\"\n" + c.event + "\n"), kOwn,
                      kStart);
    const std::vector<EtherRecord> calls = scenario.due(kStart + 1000);
    // Fatal, because calls[0] is read next.
    ASSERT_EQ(calls.size(), 1u);
    const EtherBytes bytes = encode_ether(calls[0]);
    EXPECT_EQ(text_at(bytes, 0), c.destination);
    EXPECT_EQ(text_at(bytes, 10), c.distressMmsi);
    EXPECT_EQ(text_at(bytes, 20), c.sender);
    EXPECT_EQ(bytes[30], c.callType);
    EXPECT_EQ(bytes[31], c.category);
    EXPECT_EQ(bytes[32], c.channel);
    EXPECT_EQ(bytes[33], c.acknowledgement);
    EXPECT_EQ(bytes[34], c.comply);
    EXPECT_EQ(bytes[35], c.reason);
    EXPECT_EQ(bytes[36], c.nature);
    // Checked for rows without a position too: their -1 must really stand in the record.
    EXPECT_EQ(le32(bytes, 56), c.hour);
    if (c.hour >= 0) {
        EXPECT_EQ(le32(bytes, 60), 15);      // minute
        // Degrees times 100 plus whole minutes: 54 10.5 N gives 54 * 100 + 10 = 5410, and the .5
        // follows as 5000 ten-thousandths of a minute.
        EXPECT_EQ(le32(bytes, 64), 5410);    // latitude
        EXPECT_EQ(le32(bytes, 68), 5000);    // its fraction
        EXPECT_EQ(text_at(bytes, 72), "N");  // hemisphere
        EXPECT_EQ(le32(bytes, 76), 1050);    // longitude
        EXPECT_EQ(le32(bytes, 80), 2000);    // its fraction
        EXPECT_EQ(text_at(bytes, 84), "E");
    } else {
        // Without a position, only the sign of latitude and longitude is fixed, not the exact
        // value.
        EXPECT_LT(le32(bytes, 64), 0);
        EXPECT_LT(le32(bytes, 76), 0);
    }
}

// Every row with a position uses this one, so the test can hold its minute, latitude and longitude
// as constants.
const std::string kPosition =
    "position = { lat = \"54 10.5 N\", lon = \"010 50.2 E\", time = \"10:15\" }\n";
const std::string kFrom = "from = \"211000001\"\n";
const std::string kCoast = "from = \"002111240\"\n";

// Many rows leave keys out to pin down the defaults: an individual call goes to this station, an
// all-ships call has an empty destination and channel 16, a distress call without a nature gets 1,
// and an acknowledgement that cannot comply and names no reason gets reason 1.
INSTANTIATE_TEST_SUITE_P(
    Table, ScenarioCall,
    ::testing::Values(
        CallBytes{"individual",
                  kFrom + "call = \"individual\"\ncategory = \"urgency\"\nchannel = 172", kOwn, "",
                  "211000001", 2, 3, 72, 0, 0, 0, 0, -1},
        CallBytes{"individual_to_another",
                  kFrom + "call = \"individual\"\nto = \"211999990\"\n"
                          "channel = 6",
                  "211999990", "", "211000001", 2, 1, 6, 0, 0, 0, 0, -1},
        CallBytes{"group", kFrom + "call = \"group\"\nto = \"021100000\"\nchannel = 72",
                  "021100000", "", "211000001", 3, 1, 72, 0, 0, 0, 0, -1},
        CallBytes{"all_ships", kFrom + "call = \"all_ships\"", "", "", "211000001", 4, 2, 16, 0, 0,
                  0, 0, -1},
        CallBytes{"all_ships_urgency",
                  kFrom + "call = \"all_ships\"\ncategory = \"urgency\"\n"
                          "channel = 6",
                  "", "", "211000001", 4, 3, 6, 0, 0, 0, 0, -1},
        CallBytes{"test", kCoast + "call = \"test\"", kOwn, "", "002111240", 8, 2, 8, 0, 0, 0, 0,
                  -1},
        CallBytes{"distress", kFrom + "call = \"distress\"\nnature = \"sinking\"\n" + kPosition, "",
                  "211000001", "211000001", 1, 4, 16, 0, 0, 0, 7, 10},
        CallBytes{"distress_undesignated_without_position", kFrom + "call = \"distress\"", "",
                  "211000001", "211000001", 1, 4, 16, 0, 0, 0, 1, -1},
        CallBytes{"distress_cancel", kFrom + "call = \"distress_cancel\"\n" + kPosition, "",
                  "211000001", "211000001", 1, 4, 16, 1, 0, 0, 1, 10},
        CallBytes{"distress_ack_of_this_station",
                  kCoast +
                      "call = \"distress_ack\"\n"
                      "nature = \"fire\"\n" +
                      kPosition,
                  "", kOwn, "002111240", 7, 4, 16, 1, 1, 0, 2, 10},
        CallBytes{"distress_relay_to_this_station",
                  kCoast +
                      "call = \"distress_relay\"\ndistress_mmsi = \"211999990\"\n"
                      "nature = \"man_overboard\"\n" +
                      kPosition,
                  kOwn, "211999990", "002111240", 7, 4, 16, 0, 0, 0, 11, 10},
        CallBytes{"distress_relay_to_all_ships",
                  kCoast + "call = \"distress_relay\"\nto = \"all_ships\"\n"
                           "distress_mmsi = \"211999990\"",
                  "", "211999990", "002111240", 7, 4, 16, 0, 0, 0, 1, -1},
        CallBytes{"individual_ack_able", kFrom + "call = \"individual_ack\"\nchannel = 108", kOwn,
                  "", "211000001", 2, 1, 8, 1, 1, 0, 0, -1},
        CallBytes{"individual_ack_unable",
                  kFrom + "call = \"individual_ack\"\nchannel = 108\ncomply = false", kOwn, "",
                  "211000001", 2, 1, 8, 1, 0, 1, 0, -1},
        CallBytes{"individual_ack_unable_busy",
                  kFrom + "call = \"individual_ack\"\nchannel = 108\ncomply = false\n"
                          "reason = \"busy\"",
                  kOwn, "", "211000001", 2, 1, 8, 1, 0, 3, 0, -1},
        CallBytes{"test_ack", kCoast + "call = \"test_ack\"\nchannel = 108", kOwn, "", "002111240",
                  8, 2, 8, 1, 0, 0, 0, -1}),
    [](const ::testing::TestParamInfo<CallBytes>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace brelvan
