// What follows a silenced alarm: the summary of the call ("RECEIVE1") and its answers, the
// received test call and its test acknowledgement, the result of an own call that was
// acknowledged, the INDIVIDUAL ACK menu with Able, Unable and a channel proposal, and the
// acceptance of a distress, all-ships or relay call.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "controller/support/reception_fixture.h"
#include "station/channel_table.h"

namespace brelvan {
namespace {

using Labels = std::vector<std::string>;

// The helpers bring a test to a defined stage: summary_of() past the alarm, ack_menu_for() one
// step further to the menu. The tests continue from there with keys and check the path, the drawn
// texts and the outgoing call together.
class ReceptionAnswers : public ReceptionFixture {
  protected:
    // The summary of a call, 5 s after its reception.
    void summary_of(const CallFields& fields) {
        receive(fields);
        // The time passes before the key, so the summary drawn after it shows an elapsed time of
        // 00:00:05, which several tests expect.
        h.clock.advance_seconds(5.0);
        h.press(KEY_SOFT1 + 1);  // any soft key silences the alarm
        h.tick();
    }
    // An individual call from ALPHA on the channel, answered up to the INDIVIDUAL ACK menu.
    void ack_menu_for(int channel = 72) {
        // The call arrives as Safety, whereas the answers chosen from the menu are expected as
        // Routine. A category merely carried over from the call would therefore be noticed.
        summary_of({.channel = channel, .category = CATEGORY_SAFETY});
        keys(kSoft4);
        // A fatal failure inside a helper ends the helper and not the test that called it; the
        // checks after the call still run and may fail as a consequence.
        ASSERT_EQ(h.path(), "RECEIVE1|RECEIVEACKM");
    }
    // Finds the menu row under the cursor by its inverse drawing. The limits of 16 and 85 keep out
    // the title bar above and the soft key band below, and the result is empty when no row between
    // them is inverse.
    std::string inverse_row() const {
        for (const DrawnText& t : h.texts())
            if (t.inverse && t.y > 16 && t.y < 85) return trim(t.text);
        return "";
    }
};

// A distress acknowledgement is told apart by who is in distress: when that ship is the sender
// itself, ALPHA by default, the third line reads CANCELLED; when BRAVO acknowledges for ALPHA, the
// nature of distress stays.
TEST_F(ReceptionAnswers, SummaryByKindOfCall) {
    struct Case {
        const char* what;
        CallFields call;
        const char* headline;
        const char* third;
        Labels band;
    };
    // Three labels for four keys: they belong to soft keys 1, 2 and 4. Soft key 3 has no label in
    // the summary and does nothing there.
    const Labels accept{"IGN", "BACK", "ACPT"};
    const Labels info{"IGN", "INFO", "ACPT"};
    const Labels ack{"IGN", "BACK", "ACK"};
    const Case cases[] = {
        {"individual call", {}, "RCVD INDIVIDUAL CALL", "CH 72", info},
        {"individual acknowledgement",
         {.acknowledgement = 1, .comply = 1},
         "RCVD INDIVIDUAL ACK",
         "CH 72",
         info},
        {"unsupported channel",
         {.channel = 85},
         "RCVD INDIVIDUAL CALL",
         "Channel not supported",
         info},
        {"distress", {.type = CALL_DISTRESS, .nature = 3}, "RCVD Distress", "Flooding", accept},
        {"distress acknowledged",
         {.type = CALL_DISTRESS,
          .from = kBravo,
          .acknowledgement = 1,
          .nature = 3,
          .distressMmsi = kAlpha},
         "RCVD Distress ACK",
         "Flooding",
         accept},
        {"distress cancel",
         {.type = CALL_DISTRESS, .acknowledgement = 1, .nature = 3, .distressMmsi = kAlpha},
         "RCVD Distress ACK",
         "CANCELLED",
         info},
        {"all ships", {.type = CALL_ALL_SHIPS, .channel = 16}, "RCVD All Ships", "CH 16", info},
        {"relay",
         {.type = CALL_DISTRESS_RELAY, .channel = 16},
         "RCVD Distress relay",
         "CH 16",
         accept},
        {"group", {.type = CALL_GROUP}, "RCVD Group", "CH 72", ack},
        {"area", {.type = CALL_AREA, .channel = 6}, "RCVD Area", "CH 06", ack},
    };
    for (const Case& c : cases) {
        summary_of(c.call);
        ASSERT_EQ(h.path(), "RECEIVE1") << c.what;
        EXPECT_EQ(centred_at(10), c.headline) << c.what;
        // The expected name comes from the controller's state, which holds a number for a station
        // without a name; the same check thus serves ALPHA and BRAVO.
        EXPECT_EQ(centred_at(30), "FROM: " + h.state().callerName) << c.what;
        EXPECT_EQ(centred_at(50), c.third) << c.what;
        EXPECT_EQ(centred_at(70), "ELAPSED: 00:00:05") << c.what;
        EXPECT_EQ(band_labels(), c.band) << c.what;
    }
}

// One key is pressed per summary and the resulting path compared. What soft key 4 does depends on
// the call: it opens the menu, accepts, or shows the result of an acknowledgement.
TEST_F(ReceptionAnswers, SummaryKeys) {
    struct Case {
        const char* what;
        CallFields call;
        char key;
        const char* path;
    };
    const Case cases[] = {
        {"IGN ignores the call", {}, KEY_SOFT1, ""},
        {"soft key 2 opens the details whatever its label",
         {.type = CALL_DISTRESS},
         KEY_SOFT2,
         "RECEIVE1|RECEIVEINFO2"},
        {"soft key 3 has no function", {}, KEY_SOFT3, "RECEIVE1"},
        {"CLEAR does nothing here", {}, KEY_CLEAR, "RECEIVE1"},
        {"an individual call is acknowledged", {}, KEY_SOFT4, "RECEIVE1|RECEIVEACKM"},
        {"a group call too", {.type = CALL_GROUP}, KEY_SOFT4, "RECEIVE1|RECEIVEACKM"},
        {"an acknowledgement that complies",
         {.acknowledgement = 1, .comply = 1},
         KEY_SOFT4,
         "RECEIVE_ACKABL"},
        {"one that does not", {.acknowledgement = 1, .comply = 0}, KEY_SOFT4, "RECEIVE_ACKUNABL"},
        {"a distress alert is accepted", {.type = CALL_DISTRESS}, KEY_SOFT4, "RECEIVE1|ACPT"},
        {"all ships", {.type = CALL_ALL_SHIPS}, KEY_SOFT4, "RECEIVE1|ACPT"},
        {"a relay", {.type = CALL_DISTRESS_RELAY}, KEY_SOFT4, "RECEIVE1|ACPT"},
        {"a distress cancel replaces the path",
         {.type = CALL_DISTRESS, .acknowledgement = 1, .distressMmsi = kAlpha},
         KEY_SOFT4,
         "ACPT"},
    };
    for (const Case& c : cases) {
        summary_of(c.call);
        // A cursor left over from some earlier menu. Soft key 4 has to put it back to 0, or the
        // next menu would open on its third row.
        h.state().menuView.cursor = 2;
        keys(std::string(1, c.key));
        EXPECT_EQ(h.path(), c.path) << c.what;
        if (c.key == KEY_SOFT4) {
            EXPECT_EQ(h.state().menuView.cursor, 0) << c.what;
        }
    }
}

TEST_F(ReceptionAnswers, AcknowledgingPreparesTheAnswerToTheSender) {
    // Values of an earlier outgoing call, chosen to differ from those of the received one, so the
    // checks below show that both were replaced.
    h.station.outgoingCall.channel = 16;
    h.station.outgoingCall.destination = kBravo;
    summary_of({.from = kAlpha, .channel = 6, .category = CATEGORY_URGENCY});
    keys(kSoft4);
    EXPECT_EQ(outgoing().destination, kAlpha);
    EXPECT_EQ(outgoing().channel, 6);
    EXPECT_EQ(outgoing().category, CATEGORY_URGENCY);
    EXPECT_EQ(outgoing().acknowledgement, 1);
    EXPECT_EQ(h.state().callerName, "ALPHA");
    EXPECT_TRUE(h.has_text("INDIVIDUAL ACK"));
    // The items form one string divided by "|", and the ">" at the end marks the entry with a
    // further step.
    EXPECT_EQ(h.state().menuView.items, "Able to Comply|Unable to Comply|Propose New Channel>")
        << "the proposal opens a step of its own";
    for (const char* item : {"Able to Comply", "Unable to Comply", "Propose New Channel"})
        EXPECT_TRUE(h.has_text(item)) << item;
    // The menu opens on its first row, so ENT without a cursor key answers Able to Comply.
    EXPECT_EQ(inverse_row(), "Able to Comply");
}

TEST_F(ReceptionAnswers, AcceptanceScreenNamesTheCallAndKeepsItsTitleAfterTheDetails) {
    struct Case {
        CallFields call;
        const char* title;
    };
    // Three distress cases differ in acknowledgement and in the ship in distress: without
    // acknowledgement it is an alert, with the sender's own number a cancel, and with this ship's
    // number the acknowledgement of its own alert.
    const Case cases[] = {
        {{.type = CALL_DISTRESS}, "RCVD DISTRESS"},
        {{.type = CALL_DISTRESS, .acknowledgement = 1, .distressMmsi = kAlpha},
         "RCVD DISTRESS CANCEL"},
        // The acknowledgement of this ship's own alert.
        {{.type = CALL_DISTRESS, .acknowledgement = 1, .distressMmsi = kOwnMmsi},
         "RCVD DISTRESS ACK"},
        {{.type = CALL_ALL_SHIPS, .channel = 16}, "RCVD ALL SHIPS"},
        {{.type = CALL_DISTRESS_RELAY}, "RCVD DISTRESS RELAY"},
    };
    for (const Case& c : cases) {
        summary_of(c.call);
        keys(kSoft4);
        // The last step of the path is compared and not the whole, because a distress cancel
        // replaces the path with ACPT while the other calls keep RECEIVE1 before it.
        ASSERT_EQ(h.controller.last_masken_weg(), "ACPT");
        EXPECT_TRUE(h.has_text(c.title)) << h.dump();
        EXPECT_TRUE(h.has_text("From: ALPHA"));
        // On the acceptance screen this key, soft key 2, opens the details; it is CLEAR further
        // down that leads back from them.
        keys(kBack);
        EXPECT_EQ(h.controller.last_masken_weg(), "RECEIVE-INFO2");
        EXPECT_TRUE(h.has_text("RCVD CALL LOG"));
        EXPECT_EQ(band_labels(), (Labels{"EXIT", "BACK"})) << "nothing to delete here";
        keys(std::string(1, KEY_SOFT3));
        EXPECT_EQ(h.controller.last_masken_weg(), "RECEIVE-INFO2")
            << "no deletion from the acceptance";
        keys(std::string(1, KEY_CLEAR));
        EXPECT_EQ(h.controller.last_masken_weg(), "ACPT");
        // The details drew their own title, RCVD CALL LOG, so returning has to set the title of
        // the call again.
        EXPECT_TRUE(h.has_text(c.title)) << "the title is back\n" << h.dump();
        keys(kExit);
        EXPECT_EQ(h.path(), "");
    }
}

TEST_F(ReceptionAnswers, TestCallIsAnsweredWithATestAcknowledgement) {
    // The channel is 0 because a test call names none; the summary accordingly lists just the
    // addressee and the category.
    receive({.type = CALL_TEST, .channel = 0, .category = CATEGORY_SAFETY});
    h.clock.advance_seconds(2.0);
    keys(std::string(1, KEY_SOFT3));
    ASSERT_EQ(h.path(), "RECEIVE_TEST");
    EXPECT_EQ(centred_at(10), "RCVD TEST CALL");
    EXPECT_EQ(centred_at(30), "FROM: ALPHA");
    EXPECT_EQ(centred_at(50), "Elapsed: 00:00:02");
    EXPECT_EQ(band_labels(), (Labels{"IGN", "INFO", "ACK"}));

    // The first press of soft key 4 prepares the acknowledgement and shows its summary; the second
    // one, below, sends it.
    keys(kSoft4);
    EXPECT_EQ(h.path(), "RECEIVE_TESTSC");
    EXPECT_TRUE(h.has_text("TEST CALL"));
    EXPECT_EQ(page_rows(), (std::vector<std::string>{"To: ALPHA", "Safety"}));
    EXPECT_EQ(outgoing().callType, CALL_TEST);
    EXPECT_EQ(outgoing().destination, kAlpha);
    EXPECT_EQ(outgoing().sender, kOwnMmsi);
    EXPECT_EQ(outgoing().acknowledgement, 1);

    keys(kSoft4);
    // Slightly more than the 3 s for which the transmitting screen stands, so the step that
    // follows it has been reached.
    h.advance(3.01);
    EXPECT_EQ(h.path(), "") << "a test acknowledgement expects nothing back";
    // Fatal, because back() on an empty list would be undefined.
    ASSERT_EQ(h.host.sentCalls.size(), 1u);
    EXPECT_EQ(h.host.sentCalls.back().callType, CALL_TEST);
    // Index 0 of the log holds the latest transmission.
    EXPECT_EQ(h.station.txLog[0].call.destination, kAlpha);
}

TEST_F(ReceptionAnswers, TestAcknowledgementAndTheTestCallsKeys) {
    receive({.type = CALL_TEST, .acknowledgement = 1});
    // Soft key 1 here merely silences the alarm. The same key on the screen that follows leaves
    // it, as the first case of the table shows.
    keys(kExit);  // silences
    ASSERT_EQ(h.path(), "RECEIVE_TEST");
    EXPECT_TRUE(h.has_text("TEST ACK"));
    EXPECT_EQ(centred_at(10), "") << "the title bar names it";
    EXPECT_EQ(band_labels(), Labels{"EXIT"});
    struct Case {
        char key;
        const char* path;
    };
    for (const Case c :
         {Case{KEY_SOFT1, ""}, Case{KEY_CLEAR, ""}, Case{KEY_SOFT2, "RECEIVE_TEST|RECEIVE-INFO2"},
          Case{KEY_SOFT3, "RECEIVE_TEST"}, Case{KEY_ENT, "RECEIVE_TEST"}}) {
        // The path is set again before each key, since most of these keys leave the screen; the
        // received call itself stays the same.
        go("RECEIVE_TEST");
        keys(std::string(1, c.key));
        EXPECT_EQ(h.path(), c.path) << int(c.key);
    }
}

// Each received acknowledgement is paired with an own call of the same kind, and the result screen
// is built from both: the channel comes from the reception, the group's number from the own call.
TEST_F(ReceptionAnswers, ResultOfAnOwnCall) {
    struct Case {
        const char* what;
        int ownType;
        CallFields received;
        const char* title;
        const char* to;
    };
    const Case cases[] = {
        {"individual",
         CALL_INDIVIDUAL,
         {.channel = 6, .acknowledgement = 1, .comply = 1},
         "RCVD INDIVIDUAL ACK",
         ""},
        {"group",
         CALL_GROUP,
         {.type = CALL_GROUP, .channel = 6, .acknowledgement = 1, .comply = 1},
         "RCVD INDIVIDUAL ACK",
         "To: 023456780"},
        {"all ships",
         CALL_ALL_SHIPS,
         {.type = CALL_ALL_SHIPS, .channel = 6, .acknowledgement = 1, .comply = 1},
         "RCVD INDIVIDUAL ACK",
         "To: All Ships"},
        {"relay",
         CALL_DISTRESS_RELAY,
         {.type = CALL_DISTRESS_RELAY, .channel = 6, .acknowledgement = 1, .comply = 1},
         "RCVD DISTRESS ACK",
         "To: All Ships"},
    };
    for (const Case& c : cases) {
        h.station.outgoingCall.callType = static_cast<std::uint8_t>(c.ownType);
        // The same destination for every case, yet it appears for the group call alone: all-ships
        // and relay results read "To: All Ships", and the individual one has no such line. The
        // group is shown by its number here, not by its name.
        h.station.outgoingCall.destination = kFleet;
        summary_of(c.received);
        // An individual acknowledgement stops at the summary and needs soft key 4 to show its
        // result, while the other three kinds go there directly from the alarm.
        if (h.path() == "RECEIVE1") keys(kSoft4);
        ASSERT_EQ(h.path(), "RECEIVE_ACKABL") << c.what;
        EXPECT_TRUE(h.has_text(c.title)) << c.what;
        EXPECT_EQ(h.text_at(40, 30), "25W");
        EXPECT_EQ(h.text_at(150, 18), "06");
        EXPECT_EQ(h.text_at(10, 56), c.to) << c.what;
        EXPECT_EQ(h.text_at(10, 70), "Elapsed: 00:00:05");
        EXPECT_EQ(band_labels(), Labels{"EXIT"});
    }
    // The refusal leads to a screen of its own, with two centred lines in place of channel and
    // power.
    summary_of({.acknowledgement = 1, .comply = 0});
    keys(kSoft4);
    ASSERT_EQ(h.path(), "RECEIVE_ACKUNABL");
    EXPECT_TRUE(h.has_text("INDIVIDUAL CALL"));
    EXPECT_EQ(centred_at(40), "INDIVIDUAL CALL");
    EXPECT_EQ(centred_at(55), "FAILED");
    for (const char* result : {"RECEIVE_ACKABL", "RECEIVE_ACKUNABL"}) {
        for (const char key : {KEY_SOFT1, KEY_CLEAR}) {
            go(result);
            keys(std::string(1, key));
            EXPECT_EQ(h.path(), "");
        }
        go(result);
        // Soft key 4 and ENT follow each other without setting the path again, which works because
        // neither is expected to leave.
        keys(kSoft4 + kEnt);
        EXPECT_EQ(h.path(), result) << "other keys only redraw";
    }
}

// The row chosen in the menu decides comply and reason: row 0 gives 1 and 0, row 1 gives 0 and 1
// with an additional line for the reason. The remaining fields are the same for both answers.
TEST_F(ReceptionAnswers, AbleAndUnableToComplyOpenTheirSummaries) {
    struct Case {
        int row;
        std::vector<std::string> lines;
        int comply;
        int reason;
    };
    const Case cases[] = {
        {0, {"To: ALPHA", "Routine", "CH 72", "Telephony", "Able to Comply"}, 1, 0},
        {1,
         {"To: ALPHA", "Routine", "CH 72", "Telephony", "Unable to Comply", "No Reason Given"},
         0,
         1},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the reason of 1 after Unable to Comply is known to come
        // from that answer.
        h.station.outgoingCall.reason = 0;
        ack_menu_for();
        keys(repeat(kDown, c.row) + kEnt);
        ASSERT_EQ(h.path(), "RECEIVE2SC");
        EXPECT_TRUE(h.has_text("INDIVIDUAL ACK"));
        EXPECT_EQ(line_count(), static_cast<int>(c.lines.size()));
        // The vector counts from 0 and the summary lines from 1, hence i + 1.
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(line(static_cast<int>(i + 1)), c.lines[i]);
        EXPECT_EQ(outgoing().callType, CALL_INDIVIDUAL);
        EXPECT_EQ(outgoing().category, CATEGORY_ROUTINE);
        EXPECT_EQ(outgoing().destination, kAlpha);
        EXPECT_EQ(outgoing().sender, kOwnMmsi);
        EXPECT_EQ(outgoing().channel, 72);
        EXPECT_EQ(outgoing().acknowledgement, 1);
        EXPECT_EQ(outgoing().comply, c.comply);
        EXPECT_EQ(outgoing().reason, c.reason);

        // BACK returns to the menu with the answer under the cursor, and from there to the
        // summary of the call.
        keys(kBack);
        EXPECT_EQ(h.path(), "RECEIVE1|RECEIVEACKM");
        // The fifth line of the summary carries the same words as the menu row it came from, so
        // lines[4] also names the row expected under the cursor.
        EXPECT_EQ(inverse_row(), c.lines[4]) << h.dump();
        keys(kBack);
        EXPECT_EQ(h.path(), "RECEIVE1");
    }
}

TEST_F(ReceptionAnswers, AnsweringSendsTheAcknowledgement) {
    struct Case {
        int row;
        const char* pathAfter;
    };
    // After Able to Comply the controller goes on to WFA; after Unable to Comply it returns to the
    // channel screen, whose path is empty.
    for (const Case c : {Case{0, "WFA"}, Case{1, ""}}) {
        // Emptied for each pass, so the count of 1 and index 0 refer to the answer just sent.
        h.host.sentCalls.clear();
        ack_menu_for();
        // ENT opens the summary of the answer and soft key 4 transmits it.
        keys(repeat(kDown, c.row) + kEnt + kSoft4);
        EXPECT_EQ(h.path(), "RECEIVE2SCSEND") << "the TRANSMITTING screen stands";
        h.advance(3.01);
        EXPECT_EQ(h.path(), c.pathAfter);
        ASSERT_EQ(h.host.sentCalls.size(), 1u);
        const EtherRecord& sent = h.host.sentCalls[0];
        EXPECT_EQ(sent.destination, kAlpha);
        EXPECT_EQ(sent.callType, CALL_INDIVIDUAL);
        EXPECT_EQ(sent.acknowledgement, 1);
        EXPECT_EQ(sent.comply, c.row == 0 ? 1 : 0);
        // The log entry and the record handed to the host have to agree in all that their
        // comparison covers.
        EXPECT_EQ(h.station.txLog[0].call, sent);
    }
}

TEST_F(ReceptionAnswers, EveryVersionAnswersAlike) {
    // The setting is changed on the running controller, and the same keys have to give the same
    // answer for each of the six values.
    for (int version = 1; version <= 6; ++version) {
        h.station.settings.controllerVersion = version;
        h.host.sentCalls.clear();
        ack_menu_for();
        keys(kEnt + kSoft4);
        h.advance(3.01);
        EXPECT_EQ(h.path(), "WFA") << version;
        ASSERT_EQ(h.host.sentCalls.size(), 1u) << version;
        EXPECT_EQ(h.host.sentCalls[0].comply, 1) << version;
    }
}

TEST_F(ReceptionAnswers, ChannelProposalStartsAtIntership08AndIsSent) {
    ack_menu_for();
    // Two steps down from the first row reach the third item, Propose New Channel.
    keys(kDown + kDown + kEnt);
    ASSERT_EQ(h.path(), "RECEIVE1|RECEIVEACK|GETACKCHAN");
    EXPECT_TRUE(h.has_text("INDIVIDUAL ACK"));
    EXPECT_TRUE(h.has_text("Intership CH"));
    EXPECT_EQ(h.text_at(88, 36), "08");
    // An intership channel is held as 100 plus its two digits: 108 is drawn as 08, and 169 as 69.
    EXPECT_EQ(outgoing().channel, 108);
    // While the channel is being chosen comply is still 0; confirming it with ENT sets it to 1, as
    // checked below.
    EXPECT_EQ(outgoing().comply, 0);

    keys(kUp);
    EXPECT_EQ(h.text_at(88, 36), "69") << "the next intership slot holds 169";
    // DOWN undoes the step up, so ENT confirms 08.
    keys(kDown + kEnt);
    EXPECT_EQ(h.path(), "RECEIVE1|RECEIVEACK|GETACKCHANSC");
    EXPECT_EQ(page_rows(),
              (std::vector<std::string>{"To: ALPHA", "Routine", "CH 08", "Telephony"}));
    EXPECT_EQ(line(5), "Propose New Channel");
    EXPECT_EQ(outgoing().comply, 1);
    EXPECT_EQ(outgoing().acknowledgement, 1);

    keys(kBack);
    EXPECT_EQ(h.path(), "RECEIVE1|RECEIVEACK|GETACKCHAN") << "BACK keeps the channel chosen";
    EXPECT_EQ(h.text_at(88, 36), "08");
    keys(kEnt + kSoft4);
    h.advance(3.01);
    EXPECT_EQ(h.path(), "WFA");
    ASSERT_EQ(h.host.sentCalls.size(), 1u);
    // The record handed to the host still has 108, while the station's own outgoing call holds 8
    // once the transmission is over.
    EXPECT_EQ(h.host.sentCalls[0].channel, 108);
    EXPECT_EQ(h.station.outgoingCall.channel, 8) << "the ether carries two digits";

    // BACK from the proposal returns to the menu, EXIT to the channel screen.
    ack_menu_for();
    keys(kDown + kDown + kEnt + kBack);
    EXPECT_EQ(h.path(), "RECEIVE1|RECEIVEACKM");
    keys(kDown + kDown + kEnt + kExit);
    EXPECT_EQ(h.path(), "");
}

// For an unsupported channel the first menu row does not lead to a summary but to the proposal,
// which replaces the channel in the answer by 108. The received call keeps its own number.
TEST_F(ReceptionAnswers, AbleToComplyOnAnUnsupportedChannelProposesAnother) {
    for (const int channel : {24, 28, 84, 86}) {
        ack_menu_for(channel);
        EXPECT_EQ(h.station.incomingCall.channel, channel);
        keys(kEnt);
        EXPECT_EQ(h.path(), "RECEIVE1|RECEIVEACK|GETACKCHAN") << channel;
        EXPECT_EQ(outgoing().channel, 108);
        EXPECT_EQ(h.text_at(88, 36), "08");
    }
    // Also after a proposal was given up, which left a supported channel in the answer.
    ack_menu_for(24);
    // Here the answer already holds 108 when Able to Comply is chosen, so the decision has to look
    // at the received call; testing the answer's channel would let it pass as supported.
    keys(kDown + kDown + kEnt + kBack + kEnt);
    EXPECT_EQ(h.path(), "RECEIVE1|RECEIVEACK|GETACKCHAN");
    // Unable to Comply keeps the call's own channel.
    keys(kBack + kDown + kEnt);
    EXPECT_EQ(h.path(), "RECEIVE2SC");
    EXPECT_EQ(outgoing().channel, 24);
    EXPECT_EQ(line(3), "Channel not supported");
}

TEST_F(ReceptionAnswers, ChannelProposalWrapsAndOffersEverySelectableSlot) {
    ack_menu_for();
    keys(kDown + kDown + kEnt);
    // Written straight into the answer; the next key starts from the slot of this channel.
    h.station.outgoingCall.channel = 1;  // slot 1
    keys(kDown);
    // One step down from slot 1 wraps to the last slot, 69, which holds 117 and is drawn as 17;
    // one step up wraps back.
    EXPECT_EQ(h.state().channelSlot, kChannelSlots);
    EXPECT_EQ(outgoing().channel, 117);
    EXPECT_EQ(h.text_at(88, 36), "17");
    keys(kUp);
    EXPECT_EQ(h.state().channelSlot, 1);
    EXPECT_EQ(outgoing().channel, 1);

    // A set, so a slot visited twice counts once. Empty slots are stepped over, which leaves a
    // ring of 69 - 8 = 61; the 69 steps go round it once and repeat 8 slots.
    std::set<int> offered;
    for (int step = 0; step < kChannelSlots; ++step) {
        keys(kUp);
        EXPECT_NE(channel_slot(h.state().channelSlot).number, 0) << h.state().channelSlot;
        offered.insert(h.state().channelSlot);
    }
    EXPECT_EQ(offered.size(), 61u) << "69 slots, 8 of them without a channel";
    // These are slot numbers, not channel numbers: both slots are among those without a channel.
    EXPECT_FALSE(offered.contains(24));
    EXPECT_FALSE(offered.contains(53));
}

TEST_F(ReceptionAnswers, MenuKeys) {
    struct Case {
        std::string keys;
        const char* path;
    };
    // The cursor stops at both ends: two steps up from the first row stay on Able to Comply, and
    // three steps down stay on the third row. Soft key 4 chooses the row just as ENT does.
    const Case cases[] = {
        {kExit, ""},
        {kBack, "RECEIVE1"},
        {std::string(1, KEY_CLEAR), "RECEIVE1"},
        {std::string(1, KEY_MENU), ""},
        {kUp + kUp + kSoft4, "RECEIVE2SC"},
        {kDown + kDown + kDown + kSoft4, "RECEIVE1|RECEIVEACK|GETACKCHAN"},
        {std::string(1, KEY_SOFT3), "RECEIVE1|RECEIVEACKM"},
    };
    for (const Case& c : cases) {
        ack_menu_for();
        keys(c.keys);
        EXPECT_EQ(h.path(), c.path);
    }
}

TEST_F(ReceptionAnswers, SummaryBackWithoutAMenuToReturnToLeavesForTheChannelScreen) {
    // The path is set directly, so no menu was passed on the way and BACK has none to return to.
    go("RECEIVE2SC");
    keys(kBack);
    EXPECT_EQ(h.path(), "");
}

}  // namespace
}  // namespace brelvan
