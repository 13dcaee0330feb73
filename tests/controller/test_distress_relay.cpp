// The distress relay of the examination variants: the To Station screen, the addressee and
// the ship in distress typed or taken from the distress log, the summary and the record sent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/support/answers_fixture.h"

namespace brelvan {
namespace {

const std::string kClear(1, KEY_CLEAR);
const std::string kChange(1, KEY_SOFT3);  // CHG on the position step
const std::string kIndividual = kEnt;
const std::string kAllShips = kDown + kEnt;
// The bottom row of the ID entry from its first table field: left arrow, right arrow, NO ID.
const std::string kNoId = kDown + kRight + kRight + kEnt;
// The nature list and the position step as they open.
const std::string kNatureAndPosition = kEnt + kEnt;

class DistressRelay : public AnswersFixture {
  protected:
    void SetUp() override {
        AnswersFixture::SetUp();
        use_version(6);
    }

    // The four summary rows from the first shown line, top to bottom.
    std::vector<std::string> summary_rows() const {
        std::vector<std::string> rows;
        for (int r = 0; r < 4; ++r)
            rows.push_back(summary_row(r));
        return rows;
    }
    // Scrolls the summary to its last lines.
    void scroll_to_the_end() { keys(repeat(kDown, 6)); }
};

TEST_F(DistressRelay, ToStationChoosesIndividualOrAllShips) {
    // The call before was an answer to a coast station.
    EtherRecord& previous = h.station.outgoingCall;
    previous.category = CATEGORY_ROUTINE;
    previous.acknowledgement = 1;
    previous.comply = 1;
    previous.reason = 3;
    previous.channel = 6;

    start("M0A0");
    ASSERT_EQ(h.path(), "M0A0A");
    EXPECT_EQ(outgoing().callType, CALL_DISTRESS_RELAY);
    EXPECT_EQ(outgoing().category, CATEGORY_DISTRESS);
    EXPECT_EQ(outgoing().channel, 16);
    EXPECT_EQ(outgoing().sender, kOwnMmsi);
    EXPECT_EQ(outgoing().acknowledgement + outgoing().comply + outgoing().reason, 0);
    EXPECT_TRUE(h.has_text("DISTRESS-RELAY"));
    EXPECT_EQ(h.text_at(5, 20), "To Station");
    h.tick();  // one pass: its labels once
    EXPECT_EQ(soft_key_labels(h), (std::vector<std::string>{"EXIT", "BACK", "ENT"}));
    EXPECT_TRUE(h.find_text("Individual")->inverse) << h.dump();
    EXPECT_EQ(h.text_at(8, 52), "All Ships");
    EXPECT_FALSE(h.find_text("All Ships")->inverse);

    keys(kDown + kDown);
    EXPECT_TRUE(h.find_text("All Ships")->inverse);
    EXPECT_FALSE(h.find_text("Individual")->inverse);
    keys(kUp + kUp);
    EXPECT_TRUE(h.find_text("Individual")->inverse);

    keys(kIndividual);
    EXPECT_EQ(h.path(), "M0A0A|0IM");
    EXPECT_EQ(h.text_at(0, 20), "MMSI:") << h.dump();
    EXPECT_EQ(h.state().editor.value, "00-------");
    EXPECT_EQ(h.state().editor.cursor, 3);
    keys(kBack);
    EXPECT_EQ(h.path(), "M0A0A");
    keys(kBack);
    EXPECT_EQ(h.path(), "M0A") << "BACK leads to DSC CALLS";

    start("M0A0");
    keys(kAllShips);
    EXPECT_EQ(h.path(), "M0A0A|1|DISTRESSLISTA");
    keys(kBack);
    EXPECT_EQ(h.path(), "M0A0A");
    EXPECT_TRUE(h.find_text("All Ships")->inverse) << "back on All Ships";
    keys(kExit);
    EXPECT_EQ(h.path(), "");
}

TEST_F(DistressRelay, DistressListOffersManualInputAndTheLoggedAlerts) {
    log_alert(kStranger, 2, false);
    log_alert(kBravo, 3, true);
    start("M0A0");
    keys(kAllShips);
    EXPECT_TRUE(h.has_text("DISTRESS RELAY"));
    EXPECT_EQ(h.text_at(5, 18), "Distress List");
    EXPECT_EQ(menu_rows(h, 16), (std::vector<std::string>{"Manual Input", "BRAVO", kStranger}));
    EXPECT_EQ(menu_cursor_row(h, 16), "Manual Input");
    h.tick();  // one pass: its labels once
    EXPECT_EQ(soft_key_labels(h), (std::vector<std::string>{"EXIT", "BACK", "ENT"}));
    keys(repeat(kDown, 3));
    EXPECT_EQ(menu_cursor_row(h, 16), kStranger) << "DOWN stops on the last alert";
}

// An ID typed with a dash left in it, or put back to dashes by NO ID, names no station.
TEST_F(DistressRelay, TypedIdsWithDashesAreUnknown) {
    struct Case {
        const char* name;
        std::string addressee;  // typed after "00"; "" for All Ships
        std::string distressId;
        const char* destinationSent;
        const char* distressMmsiSent;
        const char* toLine;
        const char* distressIdLine;
    };
    for (const Case& c : {
             Case{"NO ID to all ships", "", "2112" + kNoId + kRight + kEnt, "", "", "To: All Ships",
                  "  UNKNOWN"},
             Case{"a whole ID to a coast station", "2111240" + kEnt, "244556670" + kEnt,
                  "002111240", "244556670", "To: 002111240", "  244556670"},
             Case{"dashes left in both", "21" + kDown + kRight + kRight + kEnt,
                  "24455" + kDown + kRight + kRight + kRight + kEnt, "", "", "To: All Ships",
                  "  UNKNOWN"},
         }) {
        SCOPED_TRACE(c.name);
        h.station.distressRxLog = empty_call_log(true);
        start("M0A0");
        if (c.addressee.empty()) {
            keys(kAllShips);
        } else {
            keys(kIndividual + c.addressee);
            ASSERT_EQ(h.path(), "M0A0A|0IM|DISTRESSLISTA");
        }
        EXPECT_EQ(menu_rows(h, 16), std::vector<std::string>{"Manual Input"}) << "no alert logged";
        keys(kDown + kEnt);
        ASSERT_TRUE(h.path().ends_with("|DISTRESSLIST|DRDTRSIDIM")) << h.path();
        EXPECT_EQ(h.text_at(0, 20), "DTRS ID:");
        EXPECT_EQ(h.text_at(102, 72), "NO ID");
        keys(c.distressId);
        ASSERT_TRUE(h.path().ends_with("|DRDTRSIDIM|DRREASONA")) << h.path();
        EXPECT_TRUE(h.has_text("Undesignated")) << "the nature list";
        keys(kNatureAndPosition);
        ASSERT_TRUE(h.path().ends_with("|SHOWDRCALLA")) << h.path();
        EXPECT_EQ(summary_row(1), c.distressIdLine) << h.dump();
        EXPECT_EQ(summary_row(2), c.toLine);
        call_and_wait();
        EXPECT_EQ(last_sent().destination, c.destinationSent);
        EXPECT_EQ(last_sent().distressMmsi, c.distressMmsiSent);
    }
}

TEST_F(DistressRelay, LoggedAlertWithoutPositionIsRelayedWithItsNature) {
    log_alert(kBravo, 2, false);   // Fire, Explosion
    h.state().distressNature = 7;  // remembered from an alert of this station's own
    h.controller.texts().selectionTitle = "TEST CALL";
    start("M0A0");
    keys(kAllShips + kDown + kEnt);
    EXPECT_TRUE(h.has_text("DISTRESS RELAY")) << "the nature list's title\n" << h.dump();
    EXPECT_TRUE(h.find_text("Fire,Explosion")->inverse) << "the logged nature is chosen";
    keys(kEnt);
    EXPECT_EQ(h.text_at(5, 20), "No Position Data");
    EXPECT_EQ(h.text_at(5, 34), "No Time Data");
    keys(kEnt);
    EXPECT_TRUE(h.has_text("DISTRESS-RELAY"));
    EXPECT_TRUE(h.has_text("CALL"));
    EXPECT_EQ(summary_rows(), (std::vector<std::string>{"Distress ID", std::string("  ") + kBravo,
                                                        "To: All Ships", "Fire,Explosion"}));
    scroll_to_the_end();
    EXPECT_EQ(summary_rows(), (std::vector<std::string>{"Fire,Explosion", "No Position Data",
                                                        "No Time Data", "Telephony"}))
        << "seven lines";
    const PositionRecord& sent = outgoing().position;
    EXPECT_EQ(sent.hour, -1);
    EXPECT_EQ(sent.latitude, 0);
    EXPECT_EQ(sent.longitude, 0);
    EXPECT_EQ(outgoing().nature, 2);
}

TEST_F(DistressRelay, AShipTypedByHandStartsAtTheRememberedNature) {
    h.state().distressNature = 7;  // Sinking, of this station's last designated alert
    start("M0A0");
    keys(kAllShips + kEnt + "244556670" + kEnt);
    ASSERT_TRUE(h.path().ends_with("|DRREASONA")) << h.path();
    ASSERT_NE(h.find_text("Sinking"), nullptr) << h.dump();
    EXPECT_TRUE(h.find_text("Sinking")->inverse);
    keys(kEnt);
    EXPECT_EQ(outgoing().nature, 7);
}

TEST_F(DistressRelay, AnAlertLoggedAtHourZeroIsRelayedWithItsPosition) {
    CallLogEntry& logged = log_alert(kBravo, 2, true);
    logged.call.position.hour = 0;
    start("M0A0");
    keys(kAllShips + kDown + kEnt);
    ASSERT_TRUE(h.path().ends_with("|DRREASONA")) << h.path();
    EXPECT_EQ(outgoing().position, logged.call.position);
}

TEST_F(DistressRelay, TheRecordSentCarriesTheRelayedShipAndItsPosition) {
    const EtherRecord alert = log_alert(kBravo, 4, true).call;  // Collision
    // The own ship is elsewhere, and its position was the last one sent.
    h.station.ownPosition.hour = 11;
    h.station.ownPosition.latitude = 5000;
    h.station.ownPosition.longitude = 100;
    h.station.outgoingCall.position = h.station.ownPosition;
    start("M0A0");
    keys(kIndividual + "2111240" + kEnt);  // a coast station
    keys(kDown + kEnt + kNatureAndPosition);
    EXPECT_EQ(summary_rows(), (std::vector<std::string>{"Distress ID", std::string("  ") + kBravo,
                                                        "To: 002111240", "Collision"}));
    scroll_to_the_end();
    EXPECT_EQ(summary_rows(), (std::vector<std::string>{"54\xB0"
                                                        "12'N",
                                                        "  7\xB0"
                                                        "35'E",
                                                        "09:05 UTC", "Telephony"}))
        << "eight lines";

    call_and_wait();
    EXPECT_EQ(h.path(), "WFA");
    EXPECT_EQ(h.text_at(48, 37), "Waiting for ACK") << "from the coast station\n" << h.dump();
    ASSERT_EQ(h.host.sentCalls.size(), 1u);
    const EtherRecord& relay = last_sent();
    EXPECT_EQ(relay.callType, CALL_DISTRESS_RELAY);
    EXPECT_EQ(relay.destination, kCoast);
    EXPECT_EQ(relay.distressMmsi, kBravo);
    EXPECT_EQ(relay.sender, kOwnMmsi);
    EXPECT_EQ(relay.nature, 4);
    EXPECT_EQ(relay.position, alert.position) << "the ship in distress's, not the own one";
    EXPECT_EQ(relay.channel, 16);
    EXPECT_EQ(relay.category, CATEGORY_DISTRESS);
    EXPECT_EQ(last_logged().call, relay);
}

// BACK through the relay opens each ID entry again as it was finished, also after the editor
// has served the other entry or the position.
TEST_F(DistressRelay, BackReturnsToTheTypedIdsWithTheirValues) {
    start("M0A0");
    keys(kIndividual + "2111240" + kEnt);
    keys(kEnt + "211");  // Manual Input, part of the ship's ID
    keys(kBack);
    EXPECT_EQ(h.path(), "M0A0A|0IM|DISTRESSLISTA");
    keys(kBack);
    EXPECT_EQ(h.path(), "M0A0A|0IM");
    EXPECT_EQ(h.text_at(0, 20), "MMSI:") << h.dump();
    EXPECT_EQ(h.state().editor.value, "002111240");
    EXPECT_EQ(h.state().editor.mode, kModeDigits);

    keys(kEnt);                              // FINISH, where the entry was left
    keys(kEnt + "244556670" + kEnt + kEnt);  // the ship, its nature
    ASSERT_TRUE(h.path().ends_with("|DRPOSITION")) << h.path();
    keys(kChange);
    ASSERT_TRUE(h.path().ends_with("|CSPOSINPUTLAT2")) << h.path();
    keys(kClear + kBack + kBack);
    EXPECT_EQ(h.path(), "M0A0A|0IM|DISTRESSLIST|DRDTRSIDIM");
    EXPECT_EQ(h.text_at(0, 20), "DTRS ID:") << h.dump();
    EXPECT_EQ(h.state().editor.value, "244556670");
    keys(kEnt);
    EXPECT_EQ(h.path(), "M0A0A|0IM|DISTRESSLIST|DRDTRSIDIM|DRREASONA");
    EXPECT_EQ(outgoing().destination, kCoast);
    EXPECT_EQ(outgoing().distressMmsi, "244556670");
}

}  // namespace
}  // namespace brelvan
