// The details of a call: the lines of every kind of call with and without a position, the
// range and bearing from the own ship, scrolling, the soft keys of each route, and the
// details of a logged call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/reception/call_details.h"
#include "controller/support/reception_fixture.h"

namespace brelvan {
namespace {

using Lines = std::vector<std::string>;
using Labels = std::vector<std::string>;

// Details are reached in two ways: details_of() presses the keys a user would, while go() sets the
// path where the route itself is not under test. The lines are then read from the summary texts,
// which also hold those scrolled out of view.
class ReceptionDetails : public ReceptionFixture {
  protected:
    // A call received and its details opened from the screen after the alarm.
    void details_of(const EtherRecord& call) {
        receive_record(call);
        // For most kinds this leads to the summary and for a test call to its own screen; on both,
        // soft key 2 opens the details, so one helper serves them.
        keys(kSoft4);  // silences
        keys(kBack);   // details
    }
    void details_of(const CallFields& fields) { details_of(call_of(fields)); }

    // Lines are numbered from 1, and the last number is the count itself.
    Lines shown_lines() {
        Lines lines;
        for (int n = 1; n <= line_count(); ++n)
            lines.push_back(line(n));
        return lines;
    }
};

// The fields alone give a call without a position; this adds the fixture's distress position for
// the cases that show latitude, longitude and time.
EtherRecord with_position(CallFields fields) {
    EtherRecord call = call_of(fields);
    call.position = distress_position();
    return call;
}

TEST_F(ReceptionDetails, LinesByKindOfCall) {
    struct Case {
        const char* what;
        EtherRecord call;
        Lines lines;
    };
    // The literal is split after the degree sign because a hexadecimal escape takes in every hex
    // digit that follows: written in one piece, the digits of the minutes would become part of the
    // escape.
    const std::string lat =
        " 54\xB0"
        "20.2500 N";
    const std::string lon =
        "007\xB0"
        "00.0000 E";
    EtherRecord group = call_of({.type = CALL_GROUP});
    // The expected line names the group, FLEET, and not its number.
    group.destination = kFleet;
    const Case cases[] = {
        {"distress with position",
         with_position({.type = CALL_DISTRESS, .nature = 2}),
         {"Distress", "From: ALPHA", "Fire,Explosion", lat, lon, "09:41 UTC", "Telephony",
          "RNG: 20,2nm", "BRG: 0,0\xB0", "10:15"}},
        {"distress at 00:xx UTC: a position all the same",
         [] {
             // Zero is a valid hour and has to read as 00:41 UTC. A test of the hour for being
             // non-zero would drop the position and the time of such a call.
             EtherRecord call = with_position({.type = CALL_DISTRESS, .nature = 1});
             call.position.hour = 0;
             return call;
         }(),
         {"Distress", "From: ALPHA", "Undesignated", lat, lon, "00:41 UTC", "Telephony",
          "RNG: 20,2nm", "BRG: 0,0\xB0", "10:15"}},
        {"distress without position",
         call_of({.type = CALL_DISTRESS, .nature = 1}),
         {"Distress", "From: ALPHA", "Undesignated", "No Position Data", "No Time Data",
          "Telephony", "RNG: ---.-nm", "BRG: ---.-\xB0", "10:15"}},
        {"distress cancel",
         call_of(
             {.type = CALL_DISTRESS, .acknowledgement = 1, .nature = 1, .distressMmsi = kAlpha}),
         {"Distress Cancel", "From: ALPHA", "Undesignated", "No Position Data", "No Time Data",
          "Telephony", "RNG: ---.-nm", "BRG: ---.-\xB0", "10:15"}},
        {"individual call",
         call_of({.category = CATEGORY_SAFETY}),
         {"Individual Call", "From: ALPHA", "Safety", "CH 72", "Telephony", "10:15"}},
        {"able to comply",
         call_of({.channel = 6, .acknowledgement = 1, .comply = 1}),
         {"Individual Call", "From: ALPHA", "Routine", "CH 06", "Telephony", "Able to comply",
          "10:15"}},
        {"unable to comply",
         call_of({.channel = 25, .acknowledgement = 1, .comply = 0}),
         {"Individual Call", "From: ALPHA", "Routine", "Channel not supported", "Telephony",
          "Unble to comply", "10:15"}},
        {"all ships",
         call_of({.type = CALL_ALL_SHIPS, .channel = 16, .category = CATEGORY_URGENCY}),
         {"All Ships Call", "From: ALPHA", "Urgency", "CH 16", "Telephony", "10:15"}},
        {"test call",
         call_of({.type = CALL_TEST, .category = CATEGORY_SAFETY}),
         {"Test Call", "From: ALPHA", "Safety", "10:15"}},
        {"test acknowledgement",
         call_of({.type = CALL_TEST, .acknowledgement = 1, .category = CATEGORY_SAFETY}),
         {"Test ACK", "From: ALPHA", "Safety", "10:15"}},
        {"group call: to which group",
         group,
         {"Group Call", "From: ALPHA", "To: FLEET", "Routine", "CH 72", "Telephony", "10:15"}},
        {"position request",
         call_of({.type = CALL_POSITION_REQUEST}),
         {"Position Request", "From: ALPHA", "Routine", "10:15"}},
        {"position acknowledgement",
         with_position({.type = CALL_POSITION_REQUEST, .acknowledgement = 1}),
         {"Position ACK", "From: ALPHA", "Routine", lat, lon, "09:41 UTC", "10:15"}},
        {"area call",
         call_of({.type = CALL_AREA}),
         {"Area Call", "From: ALPHA", "Routine", "CH 72", "Telephony", "10:15"}},
        {"relay: the ship in distress",
         with_position({.type = CALL_DISTRESS_RELAY, .nature = 7, .distressMmsi = kBravo}),
         {"Distress Relay", "From: ALPHA", "Ship: 244556670", "Sinking", lat, lon, "09:41 UTC",
          "RNG: 20,2nm", "BRG: 0,0\xB0", "10:15"}},
        {"a record of no known kind",
         call_of({.type = 0}),
         {"Unknown Call", "From: ALPHA", "10:15"}},
    };
    for (const Case& c : cases) {
        // The details as the summary opens them (an acknowledgement of another kind has none
        // on reception; its details are those of its log entry).
        receive_record(c.call);
        // The path given ends in RECEIVEINFO and the controller moves on to RECEIVEINFO2 by
        // itself, once the lines are built.
        go("RECEIVE1|RECEIVEINFO");
        ASSERT_EQ(h.path(), "RECEIVE1|RECEIVEINFO2") << c.what;
        EXPECT_EQ(shown_lines(), c.lines) << c.what;
        // Every case has to open at its first line, whatever was scrolled before.
        EXPECT_EQ(h.controller.texts().firstSummaryLine, 1);
        EXPECT_TRUE(h.has_text("RCVD CALL LOG")) << c.what;
        EXPECT_FALSE(h.has_text("CALL")) << "the page's own CALL key is not drawn";
        // Four rows fit on the page. A call of no known kind has three lines, so the smaller
        // number is taken to keep the range inside the vector.
        const std::size_t shown = std::min<std::size_t>(4, c.lines.size());
        EXPECT_EQ(page_rows(), Lines(c.lines.begin(), c.lines.begin() + shown)) << c.what;
    }
}

TEST_F(ReceptionDetails, WithoutAnOwnPositionThereIsNoRangeNorCallTime) {
    // An hour of -1 marks the own position as absent. The time of the call goes with it: the last
    // line, otherwise 10:15, turns into dashes. The sender's position is still there, so the list
    // keeps its ten lines and the numbers 8 to 10 hold.
    h.station.ownPosition.hour = -1;
    details_of(with_position({.type = CALL_DISTRESS, .nature = 2}));
    EXPECT_EQ(line(8), "RNG: ---.-nm");
    EXPECT_EQ(line(9), "BRG: ---.-\xB0");
    EXPECT_EQ(line(10), "--:--");
}

TEST_F(ReceptionDetails, RangeAndBearingFromTheOwnShip) {
    EtherRecord call = call_of({.type = CALL_DISTRESS});
    call.position = distress_position();
    // Degrees and minutes share one number, degrees times 100 plus minutes: 5400 is 54°00' and 600
    // is 6°00'. The own ship lies one degree further east on the same latitude, and 60 nm times
    // the cosine of 54° gives about 35.27, shown as 35,2.
    call.position.latitude = 5400;  // 54°00.0000'N 6°00'E: due west, 35.2 nm
    call.position.latitudeFraction = 0;
    call.position.longitude = 600;
    details_of(call);
    EXPECT_EQ(line(8), "RNG: 35,2nm");
    // Rounding may put a bearing of due west slightly to either side of 270, so both whole degrees
    // are accepted.
    EXPECT_TRUE(line(9).starts_with("BRG: 270,") || line(9).starts_with("BRG: 269,")) << line(9);
}

TEST_F(ReceptionDetails, TenLinesScrollUntilTheLastIsAtTheBottom) {
    details_of(with_position({.type = CALL_DISTRESS, .nature = 2}));
    ASSERT_EQ(line_count(), 10);
    keys(repeat(kDown, 6));
    EXPECT_EQ(h.controller.texts().firstSummaryLine, 7);
    EXPECT_EQ(page_rows(), (Lines{"Telephony", "RNG: 20,2nm", "BRG: 0,0\xB0", "10:15"}));
    keys(kDown);
    EXPECT_EQ(h.controller.texts().firstSummaryLine, 7) << "stops with the last line at the bottom";
    keys(repeat(kUp, 9));
    EXPECT_EQ(h.controller.texts().firstSummaryLine, 1);
    EXPECT_EQ(page_rows().front(), "Distress");

    // Four lines fill the page exactly, so the highest first line is 4 - 4 + 1 = 1.
    details_of(call_of({.type = CALL_TEST}));
    keys(kDown);
    EXPECT_EQ(h.controller.texts().firstSummaryLine, 1) << "four lines do not scroll";
}

// The route matters as well as the call: details opened from the summary offer an answer on soft
// key 4, whereas those of a test call, opened from its own screen, carry EXIT, BACK and DEL.
TEST_F(ReceptionDetails, SoftKeysOfTheDetailsOfTheCallOnDisplay) {
    struct Case {
        const char* what;
        CallFields call;
        Labels band;
        char key;
        const char* path;
    };
    const Labels accept{"IGN", "BACK", "ACPT"};
    const Labels ack{"IGN", "BACK", "ACK"};
    const Case cases[] = {
        {"IGN", {}, ack, KEY_SOFT1, ""},
        {"BACK", {}, ack, KEY_SOFT2, "RECEIVE1"},
        {"CLEAR", {}, ack, KEY_CLEAR, "RECEIVE1"},
        {"no deletion of the call on display", {}, ack, KEY_SOFT3, "RECEIVE1|RECEIVEINFO2"},
        {"ACK opens the menu over the details",
         {},
         ack,
         KEY_SOFT4,
         "RECEIVE1|RECEIVEINFO|RECEIVEACKM"},
        {"ACPT accepts a distress alert",
         {.type = CALL_DISTRESS},
         accept,
         KEY_SOFT4,
         "RECEIVE1|ACPT"},
        {"and an all-ships call", {.type = CALL_ALL_SHIPS}, accept, KEY_SOFT4, "RECEIVE1|ACPT"},
        {"a distress cancel replaces the path",
         {.type = CALL_DISTRESS, .acknowledgement = 1, .distressMmsi = kAlpha},
         accept,
         KEY_SOFT4,
         "ACPT"},
        {"an acknowledgement shows its result",
         {.acknowledgement = 1, .comply = 1},
         ack,
         KEY_SOFT4,
         "RECEIVE_ACKABL"},
        {"the test call's details",
         {.type = CALL_TEST},
         {"EXIT", "BACK", "DEL"},
         KEY_SOFT2,
         "RECEIVE_TEST"},
    };
    for (const Case& c : cases) {
        // Each case receives its call anew, since most of the keys leave the details or replace
        // the path.
        details_of(c.call);
        EXPECT_EQ(band_labels(), c.band) << c.what;
        keys(std::string(1, c.key));
        EXPECT_EQ(h.path(), c.path) << c.what;
    }
    // The menu over the details returns to them.
    details_of(CallFields{});
    // Soft key 4 puts the menu on top of the details, and BACK takes that one step away instead of
    // returning to the summary.
    keys(kSoft4 + kBack);
    EXPECT_EQ(h.path(), "RECEIVE1|RECEIVEINFO2");
    EXPECT_EQ(line(1), "Individual Call");
}

// The details of the call on display answer as its summary does: ACPT for a distress alert, an
// all-ships call and a relay, ACK for every other call.
TEST_F(ReceptionDetails, AnswerLabelOfTheCallOnDisplayByCallType) {
    // Counts through the call types by number, so a type added between the two constants is
    // covered without a change here.
    for (int type = CALL_DISTRESS; type <= CALL_TEST; ++type) {
        receive({.type = type});
        // The path is set directly because the keys would lead a test call to RECEIVE_TEST, whose
        // details have a different band.
        go("RECEIVE1|RECEIVEINFO");
        ASSERT_EQ(h.path(), "RECEIVE1|RECEIVEINFO2") << type;
        const bool accepted =
            type == CALL_DISTRESS || type == CALL_ALL_SHIPS || type == CALL_DISTRESS_RELAY;
        EXPECT_EQ(band_labels(), (Labels{"IGN", "BACK", accepted ? "ACPT" : "ACK"})) << type;
    }
}

TEST_F(ReceptionDetails, LoggedCallNamesItsOwnSenderAndTime) {
    // An older call from ALPHA without a time, then a reception from BRAVO.
    CallLogEntry older;
    older.call = call_of({.channel = 108});
    // Dashes stand for a missing time and are shown as --:-- in the last line.
    older.time = "----";
    older.read = 0;
    // Inserted before the reception, so the call from BRAVO ends up above it in the list and one
    // step down selects this entry.
    insert_log_entry(h.station.otherRxLog, older);
    receive({.from = kBravo});
    // The first press silences the alarm, the second ignores the call in its summary.
    keys(kExit + kExit);
    // The premise of the test: the state now names BRAVO, so the ALPHA expected in the details can
    // come from nowhere but the log entry.
    ASSERT_EQ(h.state().callerName, kBravo);

    go("M0A6A1");
    keys(kDown + kEnt);
    ASSERT_EQ(h.path(), "M0A6A1|RCVLOG-INFO2");
    EXPECT_EQ(line(2), "From: ALPHA");
    EXPECT_EQ(line(4), "CH 08") << "an intership channel by its two digits";
    EXPECT_EQ(line(line_count()), "--:--");
    EXPECT_EQ(band_labels(), (Labels{"EXIT", "BACK", "DEL"}));

    // The acknowledgement menu over a logged call, and back.
    keys(kSoft4);
    EXPECT_EQ(h.path(), "M0A6A1|RCVLOG-INFO|RECEIVEACKM");
    EXPECT_EQ(outgoing().destination, kAlpha);
    // The answer takes over the stored number 108, although the line above showed just its two
    // digits.
    EXPECT_EQ(outgoing().channel, 108);
    // The path below the menu, list and details, is kept, so BACK passes through them one at a
    // time.
    keys(kBack);
    EXPECT_EQ(h.path(), "M0A6A1|RCVLOG-INFO2");
    keys(kBack);
    EXPECT_EQ(h.path(), "M0A6A1A");
}

// A call this station sent names the station it went to, never this station as its sender.
TEST_F(ReceptionDetails, TransmittedCallNamesItsAddressee) {
    struct Case {
        const char* what;
        int type;
        const char* destination;
        int acknowledgement;
        Lines firstLines;
    };
    const Case cases[] = {
        {"individual call", CALL_INDIVIDUAL, kAlpha, 0, {"Individual Call", "To: ALPHA"}},
        {"individual acknowledgement to a station not in the book",
         CALL_INDIVIDUAL,
         kBravo,
         1,
         {"Individual Call", "To: 244556670"}},
        {"group call", CALL_GROUP, kFleet, 0, {"Group Call", "To: FLEET", "Routine"}},
        {"all ships call", CALL_ALL_SHIPS, "", 0, {"All Ships Call", "To: All Ships"}},
        {"test call", CALL_TEST, kAlpha, 0, {"Test Call", "To: ALPHA"}},
        {"distress alert", CALL_DISTRESS, "", 0, {"Distress", "To: All Ships"}},
        {"distress relay to a station",
         CALL_DISTRESS_RELAY,
         kAlpha,
         0,
         {"Distress Relay", "To: ALPHA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CallLogEntry sent;
        // The sender is this station in every case, which is what a wrong "From: " line would
        // show. For a distress alert it is also the ship in distress.
        sent.call = call_of({.type = c.type,
                             .from = kOwnMmsi,
                             .acknowledgement = c.acknowledgement,
                             .distressMmsi = c.type == CALL_DISTRESS ? kOwnMmsi : ""});
        sent.call.destination = c.destination;
        sent.time = "1015";
        // A fresh log for each case leaves the new entry as the sole one, so ENT opens it without
        // moving the cursor.
        h.station.txLog = CallLog{};
        insert_log_entry(h.station.txLog, sent);
        go("M0A7");
        keys(kEnt);
        ASSERT_EQ(h.path(), "M0A7|RCVLOG-INFO2");
        Lines shown;
        // Just the opening lines are compared, as many as the case lists; the lines further down
        // depend on the kind of call and are tested above.
        for (int n = 1; n <= static_cast<int>(c.firstLines.size()); ++n)
            shown.push_back(line(n));
        EXPECT_EQ(shown, c.firstLines);
        // The whole list is searched, including lines below the visible page, since a sender line
        // could stand anywhere in it.
        for (int n = 1; n <= line_count(); ++n)
            EXPECT_FALSE(line(n).starts_with("From: ")) << line(n);
    }
}

}  // namespace
}  // namespace brelvan
