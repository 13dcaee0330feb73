// Sending a call and what follows: the TRANSMITTING screen as a timed wait, the transmitted
// log, a call received meanwhile, the next step by call type, the waiting and acceptance
// screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "controller/calls/waiting_screens.h"
#include "controller/distress/distress_call.h"
#include "controller/support/calls_fixture.h"
#include "station/code_tables.h"
#include "station/text.h"

namespace brelvan {
namespace {

using Transmission = CallsFixture;

// The helper's ASSERT_EQ returns from to_summary() alone, not from the test that called it: a
// wrong screen is reported there and the test still goes on with its next key.
class SendFixture : public CallsFixture {
  protected:
    // An Individual Call to ALPHA in version 4, on the summary ready to be sent.
    void to_summary() {
        use_version(4);
        start("M0A1");
        // In version 4 a single ENT after choosing the station leads to the summary. The version 5
        // test further down presses it once more before the call can go out.
        keys(choose_alpha() + kEnt);
        ASSERT_EQ(h.path(), "M0A1TS|CHSC");
    }
    // Gives nullptr both for a text that was not drawn and for one drawn off centre, so one
    // ASSERT_NE covers presence and place. The division drops an odd pixel, which puts such a text
    // half a pixel to the left.
    const DrawnText* centred(std::string_view text) const {
        const DrawnText* drawn = h.find_text(text);
        if (drawn == nullptr || drawn->x != (kLcdWidth - drawn->width) / 2) return nullptr;
        return drawn;
    }
};

// Marks the first and the last log entry, sends, and looks where the marks went. The call is
// composed on channel 108; the host and the log must both get 108, while the outgoing call itself
// holds 8 afterwards. If the reduction came first, both records would show 8.
TEST_F(SendFixture, TransmittingScreenLogsTheCallBeforeTheEtherReducesItsChannel) {
    to_summary();
    CallLogEntry older;
    older.call.sender = "111111111";
    // The log holds 50 entries, newest first. The sent call takes index 0, so this mark must be
    // found at index 1, and the mark at index 49 has no place left.
    h.station.txLog[0] = older;
    h.station.txLog[49].call.sender = "999999999";

    // No h.advance() stands between this key and the checks: the host has the call and the log has
    // its entry while TRANSMITTING is still on the screen, not after the wait.
    keys(kSoft4);
    ASSERT_NE(centred("TRANSMITTING"), nullptr) << h.dump();
    EXPECT_EQ(centred("TRANSMITTING")->y, 37);
    ASSERT_NE(centred("INDIVIDUAL CALL"), nullptr);
    EXPECT_EQ(h.find_text("INDIVIDUAL CALL")->y, 53);

    ASSERT_EQ(h.host.transmissions, 1);
    EXPECT_EQ(last_sent().channel, 108) << "handed over as composed";
    // An Individual Call has no distress fields, so its log entry must hold the empty values: no
    // MMSI, nature 0 and a default position.
    EXPECT_EQ(last_logged().call.distressMmsi, "");
    EXPECT_EQ(last_logged().call.nature, 0);
    EXPECT_EQ(last_logged().call.position, PositionRecord{});
    EXPECT_EQ(last_logged().call.channel, 108);
    EXPECT_EQ(outgoing().channel, 8) << "the ether's channel";
    EXPECT_EQ(h.station.txLog[1], older);
    for (const CallLogEntry& entry : h.station.txLog)
        EXPECT_NE(entry.call.sender, "999999999") << "entry 50 is dropped";
}

// The log takes its time from the hour and minute of the own position, not from the clock. Hour -1
// means that no position time is known and gives four dashes, even though the minute is 0; 9 and 5
// are padded to "0905".
TEST_F(SendFixture, LoggedTimeIsThePositionTime) {
    struct Case {
        int hour, minute;
        const char* time;
    };
    for (const Case c : {Case{-1, 0, "----"}, Case{9, 5, "0905"}, Case{23, 59, "2359"}}) {
        h.station.ownPosition.hour = c.hour;
        h.station.ownPosition.minute = c.minute;
        to_summary();
        call_and_wait();
        EXPECT_EQ(last_logged().time, c.time);
    }
}

// The wait is cut at 1.0 s, 2.9 s and 3.01 s, so the last two checks lie closely on either side of
// the 3 s. Keys are given in two ways, by h.press() and by h.queue(), and neither may act during
// the wait or after it.
TEST_F(SendFixture, KeysDuringTheThreeSecondsAreLost) {
    to_summary();
    // Any channel but 16 will do: a CH16 key that got through would then change the number.
    h.state().channelNumber = 20;
    keys(kSoft4);
    const double sentAt = h.clock.now();
    const std::string sending = h.path();
    h.advance(1.0);
    // Drops the record of the TRANSMITTING picture already drawn, so that presents() counts only
    // what is drawn from here on.
    h.surface.clear_records();
    for (const char key : {KEY_SOFT1, KEY_MENU, KEY_CH16, KEY_ENT, KEY_SOFT4})
        h.press(key);
    // These would do harm if they were merely delayed: EXIT leaves the waiting screen, so a key
    // kept in the buffer would close it as soon as it appeared.
    h.queue(kExit + kBack);
    h.advance(1.9);
    EXPECT_EQ(h.path(), sending) << "still transmitting";
    EXPECT_EQ(h.surface.presents(), 0) << "the TRANSMITTING picture stays";
    EXPECT_EQ(h.state().channelNumber, 20) << "CH16 was lost too";
    EXPECT_EQ(h.host.transmissions, 1);

    h.advance(0.11);
    EXPECT_EQ(h.path(), "WFA");
    EXPECT_TRUE(h.state().keyBuffer.empty());
    EXPECT_TRUE(h.has_text("Waiting for ACK")) << h.dump();
    // Clock values are days, hence the factor. The test has advanced 3.01 s by now, yet the
    // difference must be 3 s within half a millisecond: the stamp is taken when the wait ends, not
    // when the test looks.
    const double transmitting = (h.state().calls.transmissionTime - sentAt) * kSecondsPerDay;
    EXPECT_NEAR(transmitting, kTransmittingSeconds, 0.0005)
        << "the waiting screen counts from here";
}

// The received call is noted at 1.0 s and must stay hidden at 2.0 s. At 3.01 s it appears in place
// of the waiting screen.
TEST_F(SendFixture, CallReceivedWhileTransmittingShowsAfterIt) {
    to_summary();
    keys(kSoft4);
    h.advance(1.0);
    // A key typed before the call arrived was not meant for it. Announcing the call empties the
    // buffer, even though its screen has to wait.
    h.queue(kEnt);
    h.controller.present_received_call("BRAVO");
    EXPECT_TRUE(h.state().keyBuffer.empty());
    h.advance(1.0);
    EXPECT_EQ(h.path(), "M0A1TS|CHSCSEND") << "the TRANSMITTING screen keeps its 3 s";

    h.advance(1.01);
    ASSERT_GE(paths().size(), 2u);
    // The sending path is directly followed by RECEIVE, so the waiting screen was not passed
    // through for even one tick.
    EXPECT_EQ(paths()[paths().size() - 2], "M0A1TS|CHSCSEND");
    EXPECT_EQ(paths().back(), "RECEIVE") << "not overwritten by the waiting screen";
    EXPECT_EQ(h.state().callerName, "BRAVO");
    // The end of the transmission is stamped although no waiting screen uses it here.
    EXPECT_GT(h.state().calls.transmissionTime, 0.0);

    h.controller.present_received_call("ALPHA");  // no transmission: at once
    EXPECT_EQ(h.path(), "RECEIVE");
    EXPECT_EQ(h.state().callerName, "ALPHA");
}

// Here the call arrives inside the host's send function, before the controller has control back.
// It must be held until the wait is over, just like one that arrives during the wait.
TEST_F(SendFixture, CallReceivedWhileTheHostSendsShowsAfterTheTransmission) {
    to_summary();
    // The poll may run while the host lets the window's events through.
    h.host.whileSending = [this] { h.controller.present_received_call("BRAVO"); };
    call_and_wait();
    EXPECT_EQ(paths().back(), "RECEIVE");
    EXPECT_EQ(std::count(paths().begin(), paths().end(), "WFA"), 0);
    EXPECT_EQ(h.state().callerName, "BRAVO");
}

// One way out of the TRANSMITTING screen. The test sets the path directly instead of going through
// the menus; an empty next path means that no waiting screen follows.
struct AfterSending {
    const char* name;
    const char* path;
    int callType, acknowledgement, comply;
    bool ownDistress;
    const char* headline;
    const char* next;
};

// GoogleTest finds this function through the namespace of the type and uses it for the parameter
// in its messages. Without it a failure would print the bytes of the struct.
void PrintTo(const AfterSending& a, std::ostream* os) {
    *os << a.name;
}

class NextStep : public CallsFixture, public ::testing::WithParamInterface<AfterSending> {};

// Fills in only the fields that the next step may depend on, puts the controller on a sending path
// and lets one tick start the transmission.
TEST_P(NextStep, ByCallTypeAndAcknowledgement) {
    const AfterSending& a = GetParam();
    EtherRecord& call = h.station.outgoingCall;
    call.sender = h.station.ownMmsi;
    call.callType = static_cast<std::uint8_t>(a.callType);
    call.acknowledgement = static_cast<std::uint8_t>(a.acknowledgement);
    call.comply = static_cast<std::uint8_t>(a.comply);
    // The second number stands for another vessel in distress, so that a relay or an
    // acknowledgement is not taken for the station's own alert.
    call.distressMmsi = a.ownDistress ? h.station.ownMmsi : "244556670";
    h.state().distressDeadline = h.clock.now() + days_from_seconds(240.0);  // not due yet
    // Cleared before the path is set, so that index 0 is the sending path and index 1 the first
    // path after it.
    h.host.pathsSeen.clear();
    h.controller.path().set(a.path);
    h.tick();
    EXPECT_EQ(h.text_at((kLcdWidth - h.find_text(a.headline)->width) / 2, 53), a.headline)
        << h.dump();
    h.advance(kTransmittingSeconds + 0.01);
    ASSERT_GE(paths().size(), 2u);
    EXPECT_EQ(paths()[1], a.next);
    EXPECT_EQ(h.host.transmissions, 1);
}

// Some rows differ in one field on purpose. The same path with call type 2 ends without a screen
// when comply is 0 and on WFA when it is 1. An own distress call waits on DISTRESS|WAITACK, but
// its cancel, with acknowledgement 1, goes to WFA.
INSTANTIATE_TEST_SUITE_P(
    Calls, NextStep,
    ::testing::Values(
        AfterSending{"distress alert", "DISTRESS|SEND", 1, 0, 0, true, "DISTRESS ALERT",
                     "DISTRESS|WAITACK"},
        AfterSending{"own distress cancel", "DISTRESS|WAITACK|CANCEL|CANCEL2|SEND", 1, 1, 0, true,
                     "DISTRESS CANCEL", "WFA"},
        AfterSending{"unable to comply", "RECEIVE2SCSEND", 2, 1, 0, false, "INDIVIDUAL ACK", ""},
        AfterSending{"able to comply", "RECEIVE2SCSEND", 2, 1, 1, false, "INDIVIDUAL ACK", "WFA"},
        AfterSending{"test acknowledgement", "M0A9|SCSEND", 8, 1, 0, false, "TEST CALL", ""},
        AfterSending{"relay", "M0A0A|1|SHOWDRCALLASEND", 7, 0, 0, false, "DISTRESS RELAY", "WFA"}));

TEST_F(Transmission, ANewCallForgetsTheAcknowledgementsBefore) {
    // An Able to Comply went out to the coast station last.
    EtherRecord& previous = h.station.outgoingCall;
    // Each of these fields has a value that a new call must not inherit. A destination left over
    // would turn the all ships call into one to the coast station.
    previous.destination = kCoast;
    previous.acknowledgement = 1;
    previous.comply = 1;
    previous.reason = 3;

    use_version(5);
    start("M0A4");
    keys(kEnt + kEnt);
    call_and_wait();
    EXPECT_EQ(last_sent().destination, "") << "all ships";
    EXPECT_EQ(last_sent().acknowledgement, 0);
    EXPECT_EQ(last_sent().comply, 0);
    EXPECT_EQ(last_sent().reason, 0);

    // Set again for the second route, the Individual Call. A 1 left here would make it look like
    // an acknowledgement, and the waiting screen would then not say "Waiting for ACK".
    h.station.outgoingCall.acknowledgement = 1;
    start("M0A1");
    keys(choose_alpha() + kEnt + kEnt);
    call_and_wait();
    EXPECT_EQ(last_sent().acknowledgement, 0);
    EXPECT_EQ(h.path(), "WFA");
    EXPECT_EQ(h.text_at(48, 37), "Waiting for ACK") << h.dump();
}

// After a distress alert the outgoing call still holds its distress MMSI, nature and
// position. Every call started afterwards drops what its kind does not use, so the
// exchange file and the transmitted log carry clean records.
class CleanCallStart : public CallsFixture {
  public:  // the cases of a table act on the fixture
    using CallsFixture::h;
    using CallsFixture::keys;
    using CallsFixture::start;
};

TEST_F(CleanCallStart, ACallStartedAfterADistressAlertCarriesNothingOfIt) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; the fixture
        // comes in as the argument.
        void (*begin)(CleanCallStart& t);
        int callType;
    };
    const Case cases[] = {
        {"individual call", [](CleanCallStart& t) { t.start("M0A1"); }, CALL_INDIVIDUAL},
        {"group call", [](CleanCallStart& t) { t.start("M0A3"); }, CALL_GROUP},
        {"all ships call", [](CleanCallStart& t) { t.start("M0A4"); }, CALL_ALL_SHIPS},
        {"test call", [](CleanCallStart& t) { t.start("M0A8"); }, CALL_TEST},
        {"individual acknowledgement from the list",
         [](CleanCallStart& t) {
             t.start("M0A2");
             t.keys(kEnt);
         },
         CALL_INDIVIDUAL},
        {"test acknowledgement from the list",
         [](CleanCallStart& t) {
             t.start("M0A9");
             t.keys(kEnt);
         },
         CALL_TEST},
        {"acknowledgement of the call on display",
         [](CleanCallStart& t) {
             // The list is filled below with the individual call first and the test call second.
             // Newest comes first, so index 1 is the individual call and index 0 the test call.
             t.h.station.incomingCall = t.h.station.otherRxLog[1].call;
             t.h.controller.path().set("RECEIVE1");
             t.keys(kSoft4);
         },
         CALL_INDIVIDUAL},
        {"test acknowledgement of the call on display",
         [](CleanCallStart& t) {
             t.h.station.incomingCall = t.h.station.otherRxLog[0].call;
             t.h.controller.path().set("RECEIVE_TEST");
             t.keys(kSoft4);
         },
         CALL_TEST},
    };
    // A real position and time, different from a default PositionRecord, so that a copy left in
    // the outgoing call fails the comparison.
    PositionRecord& own = h.station.ownPosition;
    own.hour = 9;
    own.minute = 30;
    own.latitude = 5420;
    own.longitude = 710;
    // A test call and an individual call received, both carrying distress fields that a
    // foreign encoder left in them.
    for (const int type : {CALL_INDIVIDUAL, CALL_TEST}) {
        CallLogEntry received;
        received.call.sender = kAlpha;
        received.call.destination = h.station.ownMmsi;
        received.call.callType = static_cast<std::uint8_t>(type);
        received.call.category = CATEGORY_ROUTINE;
        received.call.channel = 72;
        received.call.distressMmsi = kBravo;
        received.call.nature = 4;
        received.call.position = own;
        received.time = "0930";
        insert_log_entry(h.station.otherRxLog, received);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Composed anew for each case, since the case before has already cleaned the outgoing
        // call. The assertion after it makes sure that there is something to clean.
        compose_distress_alert(h.station, 7);
        ASSERT_EQ(outgoing().distressMmsi, h.station.ownMmsi);
        c.begin(*this);
        EXPECT_EQ(outgoing().callType, c.callType);
        EXPECT_EQ(outgoing().sender, h.station.ownMmsi);
        EXPECT_EQ(outgoing().distressMmsi, "");
        EXPECT_EQ(outgoing().nature, 0);
        EXPECT_EQ(outgoing().position, PositionRecord{}) << "no position: hour -1";
    }

    // Through to the exchange file and the log.
    compose_distress_alert(h.station, 7);
    start("M0A1");
    keys(choose_alpha() + kEnt + kEnt);
    call_and_wait();
    // The cases above only started their calls. This one is the first to be transmitted, so one
    // sent call is expected in all.
    ASSERT_EQ(h.host.sentCalls.size(), 1u);
    EXPECT_EQ(last_sent().distressMmsi, "");
    EXPECT_EQ(last_sent().nature, 0);
    EXPECT_LT(last_sent().position.hour, 0);
    EXPECT_EQ(last_logged().call.distressMmsi, "");
    EXPECT_EQ(last_logged().call.nature, 0);
    EXPECT_EQ(last_logged().call.position, PositionRecord{});
}

// After the wait 5 s more go by and the screen shows 5 s. Counted from the key press it would show
// about 8.
TEST_F(Transmission, WaitingScreenCountsFromTheEndOfTransmitting) {
    use_version(4);
    start("M0A1");
    keys(choose_alpha() + kEnt);
    call_and_wait();
    h.advance(5.0);
    EXPECT_EQ(h.text_at(48, 67), "Elapsed: 00:00:05");
    EXPECT_TRUE(h.has_text("INDIVIDUAL CALL")) << "the title bar";
    const auto exits = std::count_if(h.texts().begin(), h.texts().end(),
                                     [](const DrawnText& t) { return trim(t.text) == "EXIT"; });
    EXPECT_EQ(exits, 1) << "EXIT and three blank keys\n" << h.dump();
    // Moves the clock without running the ticks between; the single tick then redraws. 5 s and one
    // hour give 01:00:05.
    h.clock.advance_seconds(3600.0);
    h.tick();
    EXPECT_EQ(h.text_at(48, 67), "Elapsed: 01:00:05") << "no time-out";
    keys(kExit);
    EXPECT_EQ(h.path(), "");
}

// What the waiting screen shows for one outgoing call. The elapsed time has two places: (48, 67)
// when no station is named, and (10, 70) beneath the "To:" line.
struct WaitingCase {
    const char* name;
    int callType, acknowledgement;
    const char* destination;
    bool waitingForAck;
    const char* elapsedAt4867;  // "Elapsed" under "Waiting for ACK", or ""
    bool power;                 // "25W" and the channel
    const char* to;             // the line at (10, 56), or ""
};

TEST_F(Transmission, WaitingScreenByCallType) {
    for (const WaitingCase& w : {
             WaitingCase{"individual", 2, 0, kAlpha, true, "Elapsed: 00:00:07", false, ""},
             WaitingCase{"test", 8, 0, kAlpha, true, "Elapsed: 00:00:07", false, ""},
             WaitingCase{"able to comply", 2, 1, kAlpha, false, "", true, "To: ALPHA"},
             // The waiting screen names every station from the individual book.
             WaitingCase{"group", 3, 0, kFleet, false, "", true, "To: 023456780"},
             WaitingCase{"all ships", 4, 0, "", false, "", true, "To: All Ships"},
             WaitingCase{"distress cancel", 1, 1, "", false, "", true, ""},
             WaitingCase{"relay to all ships", 7, 0, "", false, "", true, "To: All Ships"},
             WaitingCase{"relay to a station", 7, 0, kBravo, true, "", true, "To: BRAVO"},
         }) {
        SCOPED_TRACE(w.name);
        EtherRecord& call = h.station.outgoingCall;
        call.callType = static_cast<std::uint8_t>(w.callType);
        call.acknowledgement = static_cast<std::uint8_t>(w.acknowledgement);
        call.destination = w.destination;
        call.channel = 72;
        // Puts the end of the transmission 7 s into the past, so the screen can be set directly
        // without sending or waiting.
        h.state().calls.transmissionTime = h.clock.now() - days_from_seconds(7.0);
        h.controller.path().set("WFA");
        h.tick();
        EXPECT_EQ(h.text_at(48, 37) == "Waiting for ACK", w.waitingForAck) << h.dump();
        EXPECT_EQ(h.text_at(48, 67), w.elapsedAt4867);
        EXPECT_EQ(h.text_at(40, 30) == "25W" && h.text_at(150, 18) == "72", w.power);
        EXPECT_EQ(h.text_at(10, 56), w.to);
        // A distress cancel has power and channel but no "To:" line, and therefore no elapsed time
        // in either place.
        EXPECT_EQ(h.text_at(10, 70), *w.to != '\0' ? "Elapsed: 00:00:07" : "");
    }
}

TEST_F(Transmission, AcceptanceScreen) {
    EtherRecord& call = h.station.incomingCall;
    call.sender = kAlpha;
    call.callType = CALL_ALL_SHIPS;
    call.channel = 16;
    // This screen counts from the reception, not from a transmission: 65 s give 00:01:05.
    h.station.receptionTime = h.clock.now() - days_from_seconds(65.0);
    h.controller.path().set("RECEIVE1|ACPT");
    h.tick();
    EXPECT_EQ(h.text_at(40, 30), "25W");
    EXPECT_EQ(h.text_at(150, 18), "16");
    ASSERT_EQ(h.text_at(10, 56), "From: ALPHA") << h.dump();
    EXPECT_EQ(h.find_text("From: ALPHA")->font.pointSize, 10);
    EXPECT_EQ(h.text_at(10, 70), "Elapsed: 00:01:05");
    EXPECT_TRUE(h.has_text("EXIT") && h.has_text("INFO"));

    // Power and channel for a distress alert and an all-ships call only; without them the
    // sender is named in the title's font.
    for (int type = CALL_DISTRESS; type <= CALL_TEST; ++type) {
        call.callType = static_cast<std::uint8_t>(type);
        h.tick();
        const bool power = type == CALL_DISTRESS || type == CALL_ALL_SHIPS;
        EXPECT_EQ(h.text_at(40, 30) == "25W" && h.text_at(150, 18) == "16", power) << type;
        ASSERT_NE(h.find_text("From: ALPHA"), nullptr) << type;
        EXPECT_EQ(h.find_text("From: ALPHA")->font.pointSize, power ? 10 : 8) << type;
    }

    h.host.pathsSeen.clear();
    // On this screen the BACK key opens INFO, which adds a part to the path. The path is therefore
    // set again before EXIT is tried.
    keys(kBack);
    EXPECT_EQ(paths()[1], "RECEIVE1|ACPT|RECEIVE-INFO");
    h.controller.path().set("RECEIVE1|ACPT");
    keys(kExit);
    EXPECT_EQ(h.path(), "");
}

TEST(ElapsedText, HoursMinutesSecondsOfTheDifference) {
    // In days, as the clock counts. At this size a double still resolves less than a microsecond,
    // so the differences below are exact enough for milliseconds.
    const double t = 45'000.5;
    EXPECT_EQ(elapsed_text(t, t), "00:00:00");
    // 3661.4 s are 1 h, 1 min and 1 s; the 0.4 s is cut off. The next case is 59999.6 ms, which is
    // rounded to 60000 ms before the cut and so gives a full minute.
    EXPECT_EQ(elapsed_text(t, t + days_from_seconds(3661.4)), "01:01:01");
    EXPECT_EQ(elapsed_text(t, t + days_from_seconds(59.9996)), "00:01:00")
        << "counted from whole milliseconds";
    EXPECT_EQ(elapsed_text(t, t - days_from_seconds(30.0)), "00:00:00") << "clock set back";
}

}  // namespace
}  // namespace brelvan
