// The simulated remote stations: the record each menu item makes, byte for byte, how it
// reaches this station (the exchange file or the incoming call), and when an item does
// nothing (outside channel group DSC, no call of the trainee's to answer, no exchange folder).
#include <optional>
#include <set>
#include <string>

#include "ether/simulated_stations.h"
#include "ether/support/ether_fixture.h"
#include "station/code_tables.h"
#include "station/position.h"

namespace brelvan {
namespace {

using namespace test;

// The stations the trainee called, as the transmitted log holds them (newest first): a test
// call, then an individual call on intership channel 08, then an older individual call.
constexpr const char* kTestCalled = "211444440";
constexpr const char* kCalled = "211333330";

// The sender has to be filled in, because an entry without one counts as unused and would never be
// answered.
CallLogEntry sent(const std::string& destination, int callType, int category, int channel) {
    CallLogEntry entry;
    entry.call.destination = destination;
    entry.call.sender = kOwnMmsi;
    entry.call.callType = static_cast<std::uint8_t>(callType);
    entry.call.category = static_cast<std::uint8_t>(category);
    entry.call.channel = static_cast<std::uint8_t>(channel);
    entry.time = "----";
    return entry;
}

// The time stamp, minute and fractions are the same for every position made here. Hour, latitude
// and longitude are what tell one from another.
PositionRecord position_at(int hour, int latitude, int longitude) {
    PositionRecord p;
    p.timeStamp = "202512240000";
    p.hour = hour;
    p.minute = 12;
    p.latitude = latitude;
    p.latitudeFraction = 1234;
    p.longitude = longitude;
    p.longitudeFraction = 4321;
    return p;
}

// What the last call left in the incoming call's position part.
const PositionRecord kLeftOver = position_at(7, 5411, 733);
const PositionRecord kOwn = position_at(9, 5430, 710);
// The left-over, own and distress positions differ in hour, latitude and longitude, so a record
// that takes its position from the wrong place cannot pass.
const PositionRecord kInDistress = position_at(11, 5445, 755);

// The form is 211, then five digits from 1 to 9, then 0. 211333330 fits, while 211303330 does not
// because of the zero in the middle. The length is tested first, which keeps back() and substr()
// within the text.
bool has_random_mmsi_form(const std::string& mmsi) {
    if (mmsi.size() != 9 || !mmsi.starts_with("211") || mmsi.back() != '0') return false;
    return mmsi.substr(3, 5).find_first_not_of("123456789") == std::string::npos;
}

// Sets up a station on which every item can deliver: the DSC group, a transmitted log with
// something to answer and a distress log with an alert to acknowledge. The older entries behind
// the newest ones are there to be ignored; picking one gives a wrong sender, channel or nature.
class SimulatedStationsTest : public EtherTest {
  protected:
    SimulatedStationsTest() {
        station.settings.channelGroup = GROUP_DSC;
        station.ownPosition = kOwn;
        station.incomingCall.position = kLeftOver;
        station.txLog[0] = sent(kTestCalled, CALL_TEST, CATEGORY_SAFETY, 16);
        // Index 1, behind the test call, so an answer to an individual call must search by type
        // and not take the first entry. Channel 108 is expected back as 8.
        station.txLog[1] = sent(kCalled, CALL_INDIVIDUAL, CATEGORY_URGENCY, 108);
        station.txLog[2] = sent("211999990", CALL_INDIVIDUAL, CATEGORY_ROUTINE, 72);
        station.distressRxLog[0].call = call_to("", "211888880", CALL_DISTRESS);
        station.distressRxLog[0].call.nature = 5;  // Grounding
        station.distressRxLog[0].call.position = kInDistress;
        station.distressRxLog[1].call = call_to("", "211777770", CALL_DISTRESS);
        station.distressRxLog[1].call.nature = 7;
        // Makes local and UTC time differ, so a position stamped with the local hour would show 14
        // where 13 is expected.
        clock.set_utc_offset_minutes(60);  // the local time is an hour ahead of UTC
        open();
    }

    SimulationResult run(SimulatedCall call) { return simulate_call(call, station, random, clock); }

    // The fixed seed repeats the same senders, channels and positions on each run, so a failure
    // can be reproduced.
    SeededRandom random{4711};
};

// ---- every item: its record, its delivery ----

enum class Sender { Random, Called, TestCalled, CoastStation };
// Whose number the distress field carries: nobody's, the simulated sender's, or the trainee's own
// ship when a coast station acknowledges its alert.
enum class Distress { None, Sender, Own };
// Where the position part comes from. Zero belongs to records sent through the file; the others
// start from the incoming call, whose old position is kept, replaced, or emptied only in its hour
// and coordinates.
enum class Position { Zero, Unchanged, Simulated, Empty, OfTheAlert };
// Outside the range of a byte, so it cannot be confused with a real channel.
constexpr int kRandomChannel = -1;

struct ItemCase {
    SimulatedCall call;
    Delivery delivery;
    // Tells only whether the destination is empty. AllShipsSafety has it false: its type is 4, but
    // the record is still addressed to the trainee's number.
    bool toAllShips;
    Distress distress;
    Sender sender;
    // Plain numbers instead of the named codes, since they are compared with the encoded bytes. A
    // changed constant therefore fails here instead of moving along with the expectation.
    int type, category, channel, ack, comply, nature;
    Position position;
};

void PrintTo(const ItemCase& c, std::ostream* out) {
    *out << simulated_call_item(c.call).name;
}

class SimulatedItem : public SimulatedStationsTest,
                      public ::testing::WithParamInterface<ItemCase> {};

// A text field is a length byte followed by its characters. With the sender at offset 20, the
// length is in byte 20 and nine digits fill bytes 21 to 29. An empty field has length 0 and gives
// an empty string.
std::string text_at(const EtherBytes& bytes, std::size_t offset) {
    return std::string(reinterpret_cast<const char*>(&bytes[offset + 1]), bytes[offset]);
}

// Follows an item from the menu to the log: first the fields of the record it made, then the way
// it was delivered, and finally one poll that has to present and log that very record.
TEST_P(SimulatedItem, MakesItsRecordAndDeliversIt) {
    const ItemCase& c = GetParam();
    EXPECT_EQ(simulated_call_item(c.call).delivery, c.delivery);
    const SimulationResult result = run(c.call);
    // Stops here on failure, because the record is only worth checking once it was delivered.
    ASSERT_EQ(result.outcome, SimulationOutcome::Delivered);
    const EtherBytes bytes = encode_ether(result.record);

    EXPECT_EQ(text_at(bytes, 0), c.toAllShips ? "" : kOwnMmsi) << "destination";
    const std::string sender = text_at(bytes, 20);
    switch (c.sender) {
        case Sender::Random:
            EXPECT_TRUE(has_random_mmsi_form(sender)) << sender;
            break;
        case Sender::Called:
            EXPECT_EQ(sender, kCalled);
            break;
        case Sender::TestCalled:
            EXPECT_EQ(sender, kTestCalled);
            break;
        case Sender::CoastStation:
            EXPECT_EQ(sender, "002111240");
            break;
    }
    // Compared with the sender actually drawn, as a random number cannot be written into the case.
    const std::string distress = text_at(bytes, 10);
    EXPECT_EQ(distress, c.distress == Distress::None     ? ""
                        : c.distress == Distress::Sender ? sender
                                                         : kOwnMmsi);
    EXPECT_EQ(bytes[30], c.type);
    EXPECT_EQ(bytes[31], c.category);
    if (c.channel == kRandomChannel) {
        // The cast in the message makes the byte print as a number instead of a character.
        EXPECT_TRUE(bytes[32] == 10 || bytes[32] == 8 || bytes[32] == 6) << int{bytes[32]};
    } else {
        EXPECT_EQ(bytes[32], c.channel);
    }
    EXPECT_EQ(bytes[33], c.ack);
    EXPECT_EQ(bytes[34], c.comply);
    EXPECT_EQ(bytes[35], 0) << "reason";
    EXPECT_EQ(bytes[36], c.nature);

    const PositionRecord& p = result.record.position;
    switch (c.position) {
        case Position::Zero:
            // Through the ether every byte the item does not name is zero.
            for (std::size_t i = 0; i < bytes.size(); ++i) {
                // Bytes 0 to 9 hold the destination, and 20 to 36 the sender and the seven code
                // bytes. The rest, the distress number in 10 to 19 and everything from 37 on, must
                // be zero, so nothing of the previous incoming call leaks into the file.
                const bool named = i < 10 || (i >= 20 && i < 37);
                if (!named) {
                    EXPECT_EQ(bytes[i], 0) << "byte " << i;
                }
            }
            break;
        case Position::Unchanged:
            // Direct items write into the existing incoming call, so a position they do not set is
            // still that of the call before.
            EXPECT_EQ(p, kLeftOver);
            break;
        case Position::Simulated: {
            // 14:05 local an hour ahead of UTC, within radio range of the own ship.
            EXPECT_EQ(p.hour, 13);
            EXPECT_EQ(p.minute, 5);
            EXPECT_GE(p.latitude, kAreaLatitudeMin);
            EXPECT_LE(p.latitude, kAreaLatitudeMax);
            EXPECT_GE(p.longitude, kAreaLongitudeMin);
            EXPECT_LE(p.longitude, kAreaLongitudeMax);
            // The position must also lie near the own ship, not just inside the sea area, and
            // never right on top of it.
            const double range = range_and_bearing(kOwn, p).distance;
            EXPECT_GT(range, 0.2);
            EXPECT_LT(range, 40.0);
            break;
        }
        case Position::Empty:
            EXPECT_EQ(p.hour, -1);
            EXPECT_EQ(p.latitude, -1);
            EXPECT_EQ(p.longitude, -1);
            // Only hour, latitude and longitude become -1. Clearing the whole position would lose
            // the time stamp and fail here.
            EXPECT_EQ(p.timeStamp, kLeftOver.timeStamp) << "the rest stays as it was";
            break;
        case Position::OfTheAlert:
            EXPECT_EQ(p, kInDistress);
            break;
    }

    if (c.delivery == Delivery::Ether) {
        EXPECT_FALSE(station.callPending);
        const std::vector<std::uint8_t> file = read_all(dat());
        // The file holds exactly this one record, with nothing before or after it.
        EXPECT_EQ(file, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    } else {
        EXPECT_TRUE(station.callPending);
        EXPECT_EQ(station.incomingCall, result.record);
        EXPECT_EQ(size_of(dat()), 0u) << "nothing goes through the exchange file";
    }
    // Either way the next poll presents it and logs it unread.
    poll();
    // Has to stop the test, since the next line reads the first element.
    ASSERT_EQ(sink.presented.size(), 1u);
    EXPECT_EQ(sink.presented[0], sender);
    // Only type 1 goes to the distress log. The distress acknowledgement has type 7 and is
    // therefore expected in the other log, although it concerns a distress.
    const CallLog& log = c.type == CALL_DISTRESS ? station.distressRxLog : station.otherRxLog;
    EXPECT_EQ(log[0].call, result.record);
    EXPECT_EQ(log[0].read, 0);
}

using enum SimulatedCall;
constexpr Delivery kEther = Delivery::Ether;
constexpr Delivery kDirect = Delivery::Direct;

// The numbers after the sender are type, category, channel, acknowledgement, comply and nature.
// AckUnable reads 2, 3, 8, 1, 0, 0: an individual urgency call on channel 8, acknowledged, not
// complied with, no nature.
INSTANTIATE_TEST_SUITE_P(
    EveryItem, SimulatedItem,
    ::testing::Values(
        ItemCase{IndividualRoutine, kEther, false, Distress::None, Sender::Random, 2, 1,
                 kRandomChannel, 0, 1, 0, Position::Zero},
        ItemCase{IndividualSafety, kDirect, false, Distress::None, Sender::Random, 2, 2,
                 kRandomChannel, 0, 1, 0, Position::Unchanged},
        ItemCase{IndividualUrgency, kDirect, false, Distress::None, Sender::Random, 2, 3,
                 kRandomChannel, 0, 1, 0, Position::Unchanged},
        ItemCase{IndividualForbiddenChannel, kEther, false, Distress::None, Sender::Random, 2, 1,
                 24, 0, 1, 0, Position::Zero},
        ItemCase{AllShipsSafety, kDirect, false, Distress::None, Sender::Random, 4, 2, 6, 0, 0, 0,
                 Position::Unchanged},
        ItemCase{DistressUndesignated, kDirect, false, Distress::Sender, Sender::Random, 1, 4, 16,
                 0, 0, 1, Position::Simulated},
        ItemCase{DistressCancel, kDirect, false, Distress::Sender, Sender::Random, 1, 4, 16, 1, 0,
                 1, Position::Empty},
        ItemCase{Test, kDirect, false, Distress::None, Sender::Random, 8, 2, 16, 0, 1, 0,
                 Position::Unchanged},
        // The answers to the newest individual call (Urgency on intership 08, sent as 8).
        ItemCase{AckAble, kDirect, false, Distress::None, Sender::Called, 2, 3, 8, 1, 1, 0,
                 Position::Unchanged},
        ItemCase{AckUnable, kDirect, false, Distress::None, Sender::Called, 2, 3, 8, 1, 0, 0,
                 Position::Unchanged},
        ItemCase{AckNewChannel, kDirect, false, Distress::None, Sender::Called, 2, 3, 21, 1, 1, 0,
                 Position::Unchanged},
        // The answer to the newest test call (Safety, channel 16).
        ItemCase{TestAck, kDirect, false, Distress::None, Sender::TestCalled, 8, 2, 16, 1, 0, 0,
                 Position::Unchanged},
        // Nature and position of the newest distress alert received.
        ItemCase{DistressAck, kDirect, true, Distress::Own, Sender::CoastStation, 7, 4, 16, 1, 1, 5,
                 Position::OfTheAlert}));

// The set sizes equal the table size only if no call and no name occurs twice.
TEST_F(SimulatedStationsTest, TheTableHoldsEveryItemOnceUnderItsMenu) {
    std::set<SimulatedCall> calls;
    std::set<std::string_view> names;
    for (const SimulatedCallItem& item : kSimulatedCalls) {
        calls.insert(item.call);
        names.insert(item.name);
        // Compares addresses, so the lookup must return the table's own entry and not an equal
        // copy or an earlier one of the same name.
        EXPECT_EQ(simulated_call_named(item.name), &item);
        EXPECT_TRUE(item.menu == "&Rufe" || item.menu == "&Antworten") << item.name;
    }
    EXPECT_EQ(calls.size(), kSimulatedCalls.size());
    EXPECT_EQ(names.size(), kSimulatedCalls.size());
    EXPECT_EQ(simulated_call_named("no-such-item"), nullptr);
}

// ---- when an item does nothing ----

bool needs_group_dsc(SimulatedCall call) {
    // The way of delivery does not decide this: IndividualSafety, IndividualUrgency, Test and
    // DistressAck are direct as well, yet they work in every group.
    switch (call) {
        case AllShipsSafety:
        case DistressUndesignated:
        case DistressCancel:
        case AckAble:
        case AckUnable:
        case AckNewChannel:
        case TestAck:
            return true;
        default:
            return false;
    }
}

TEST_F(SimulatedStationsTest, OutsideGroupDscOnlyTheItemsThatNeedItDoNothing) {
    for (int group : {GROUP_INT, GROUP_ATIS}) {
        for (const SimulatedCallItem& item : kSimulatedCalls) {
            SCOPED_TRACE(std::string(item.name) + " in group " + std::to_string(group));
            station.settings.channelGroup = group;
            // Reset for each item, because a direct item that delivered leaves the flag set and
            // would spoil the check of the next one. The incoming call is copied anew for the same
            // reason.
            station.callPending = false;
            const EtherRecord before = station.incomingCall;
            const SimulationOutcome outcome = run(item.call).outcome;
            if (needs_group_dsc(item.call)) {
                EXPECT_EQ(outcome, SimulationOutcome::NotInGroupDsc);
                EXPECT_FALSE(station.callPending);
                EXPECT_EQ(station.incomingCall, before);
            } else {
                EXPECT_EQ(outcome, SimulationOutcome::Delivered);
            }
        }
    }
}

// The item itself does not look at the group, and the poll applies its group rule only while
// records are unread. As direct delivery leaves the file empty, the call gets through.
TEST_F(SimulatedStationsTest, ADirectCallStillRingsInGroupIntWhenTheEtherHasNothingUnread) {
    station.settings.channelGroup = GROUP_INT;
    ASSERT_EQ(run(IndividualSafety).outcome, SimulationOutcome::Delivered);
    poll();
    EXPECT_EQ(sink.presented.size(), 1u);
    EXPECT_EQ(station.otherRxLog[0].call.category, CATEGORY_SAFETY);
}

TEST_F(SimulatedStationsTest, TheAnswersNeedACallOfTheirTypeInTheTransmittedLog) {
    // Saved before the log is emptied, so it can be put back alone further down.
    const CallLogEntry testCall = station.txLog[0];
    station.txLog = empty_call_log(false);
    for (SimulatedCall answer : {AckAble, AckUnable, AckNewChannel, TestAck}) {
        EXPECT_EQ(run(answer).outcome, SimulationOutcome::NoTransmittedCall);
    }
    // A test call answers only the test item; an unused entry counts for nothing.
    station.txLog[0] = testCall;
    station.txLog[1].call.callType = CALL_INDIVIDUAL;  // without a sender: unused
    EXPECT_EQ(run(AckAble).outcome, SimulationOutcome::NoTransmittedCall);
    EXPECT_EQ(run(TestAck).outcome, SimulationOutcome::Delivered);
}

// The folder is taken away after the ether was opened, so it is the item's own writing that fails.
// The error code must be non-zero, and the call must not be delivered directly instead.
TEST_F(SimulatedStationsTest, WithoutTheExchangeFolderTheEtherItemsDoNothing) {
    station.exchangeDirectory = (folder() / "missing").string();
    for (SimulatedCall call : {IndividualRoutine, IndividualForbiddenChannel}) {
        const SimulationResult result = run(call);
        EXPECT_EQ(result.outcome, SimulationOutcome::EtherFailed);
        EXPECT_NE(result.error, 0);
    }
    EXPECT_FALSE(station.callPending);
    poll();
    EXPECT_TRUE(sink.presented.empty());
}

// ---- the answers' channel and the distress acknowledgement's fall-back ----

struct ChannelCase {
    // An intership channel is logged with 100 added, such as 106 for 6. The answers take the 100
    // off again.
    int sentChannel;  // as the transmitted log holds it
    int answered;     // Able and Unable to comply
    int proposed;     // Propose New Channel
};

void PrintTo(const ChannelCase& c, std::ostream* out) {
    *out << "sent on " << c.sentChannel;
}

class AnswerChannel : public SimulatedStationsTest,
                      public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(AnswerChannel, IsTheChannelAsSentOrTheProposal) {
    // Index 1 is the newest individual call, the one the three answers look up. Changing the test
    // call at index 0 would have no effect.
    station.txLog[1].call.channel = static_cast<std::uint8_t>(GetParam().sentChannel);
    EXPECT_EQ(run(AckAble).record.channel, GetParam().answered);
    EXPECT_EQ(run(AckUnable).record.channel, GetParam().answered);
    EXPECT_EQ(run(AckNewChannel).record.channel, GetParam().proposed);
}

// The proposal depends on the channel without the added 100: 6 gives 5, 8 gives 21, and the rest
// give 2. Channels 5 and 21, themselves proposals, also get 2, so a new channel always differs
// from the one sent in these cases.
INSTANTIATE_TEST_SUITE_P(Channels, AnswerChannel,
                         ::testing::Values(ChannelCase{6, 6, 5}, ChannelCase{106, 6, 5},
                                           ChannelCase{8, 8, 21}, ChannelCase{108, 8, 21},
                                           ChannelCase{72, 72, 2}, ChannelCase{172, 72, 2},
                                           ChannelCase{16, 16, 2}, ChannelCase{5, 5, 2},
                                           ChannelCase{21, 21, 2}));

// The search covers indexes 0 to 19. With the only alert at index 20, the record falls back to
// nature 1 and the own position; copied to index 19, the same alert is found and gives nature 5
// and its own position.
TEST_F(SimulatedStationsTest, ADistressAckWithoutAnAlertAmongTheFirstTwentyCarriesTheOwnShip) {
    station.distressRxLog = empty_call_log(true);
    station.distressRxLog[20].call = call_to("", "211888880", CALL_DISTRESS);  // entry 21
    station.distressRxLog[20].call.nature = 5;
    station.distressRxLog[20].call.position = kInDistress;
    const EtherRecord record = run(DistressAck).record;
    EXPECT_EQ(record.nature, 1);
    EXPECT_EQ(record.position, kOwn);

    station.distressRxLog[19] = station.distressRxLog[20];  // entry 20 is still looked at
    const EtherRecord last = run(DistressAck).record;
    EXPECT_EQ(last.nature, 5);
    EXPECT_EQ(last.position, kInDistress);
}

// Without an own position there is no point to measure the range from, so the area limits are all
// that can be checked. Fifty draws are made because one random position could fall inside by
// chance.
TEST_F(SimulatedStationsTest, ADistressAlertOfAShipWithoutOwnPositionLiesInTheSeaArea) {
    station.ownPosition = PositionRecord{};
    for (int i = 0; i < 50; ++i) {
        const PositionRecord p = run(DistressUndesignated).record.position;
        ASSERT_GE(p.latitude, kAreaLatitudeMin);
        ASSERT_LE(p.latitude, kAreaLatitudeMax);
        ASSERT_GE(p.longitude, kAreaLongitudeMin);
        ASSERT_LE(p.longitude, kAreaLongitudeMax);
        // The hour still comes from the clock, so a missing own position must not leave the alert
        // without a time.
        ASSERT_EQ(p.hour, 13);
    }
}

// ---- the random working channel ----

class OneDraw final : public RandomSource {
  public:
    explicit OneDraw(int value) : value_(value) {}
    // Reduces the fixed value to 0 to n - 1, the range a caller expects of a draw. The test of n
    // avoids a division by zero.
    int random(int n) override { return n > 0 ? value_ % n : 0; }

  private:
    int value_;
};

// Goes through all four possible draws, so the shares are proved without statistics: 0 and 1 give
// channel 10, 2 gives 8 and 3 gives 6.
TEST(RandomChannel, TenHalfTheTimeThenEightAndSix) {
    const int expected[] = {10, 10, 8, 6};
    for (int draw = 0; draw < 4; ++draw) {
        OneDraw random(draw);
        EXPECT_EQ(random_channel(random), expected[draw]) << "Random(4) = " << draw;
    }
}

}  // namespace
}  // namespace brelvan
