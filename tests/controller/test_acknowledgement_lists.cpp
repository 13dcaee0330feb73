// The INDIVIDUAL ACK and TEST ACK lists of DSC CALLS: which logged calls they offer, what
// choosing one composes, the list without a call to answer, and the routes of both lists and
// of the distress relay from the menu item to the step after them.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "controller/support/answers_fixture.h"

namespace brelvan {
namespace {

// Rows of a standard menu, top to bottom.
constexpr int kRowY[] = {17, 33, 49, 65};

class AcknowledgementLists : public AnswersFixture {};

TEST_F(AcknowledgementLists, IndividualAckOffersTheIndividualCallsForThisStationInLogOrder) {
    log_call(CALL_INDIVIDUAL, kAlpha, kOwnMmsi, 6, CATEGORY_SAFETY);
    log_call(CALL_TEST, kBravo);
    log_call(CALL_INDIVIDUAL, kBravo, "211999990");  // for another ship
    log_call(CALL_GROUP, kBravo, kOwnMmsi);
    log_call(CALL_INDIVIDUAL, kStranger, kOwnMmsi, 21, CATEGORY_URGENCY).time = "1130";

    start("M0A2");
    ASSERT_EQ(h.path(), "M0A2A");
    EXPECT_TRUE(h.has_text("INDIVIDUAL ACK"));
    EXPECT_EQ(h.text_at(5, kRowY[0]), kStranger) << "no name in the book: the MMSI\n" << h.dump();
    EXPECT_TRUE(h.find_text(kStranger)->inverse);
    EXPECT_EQ(h.text_at(5, kRowY[1]), "ALPHA");
    EXPECT_EQ(h.text_at(5, kRowY[2]), "") << "two calls to answer, nothing else";
    EXPECT_EQ(outgoing().callType, CALL_INDIVIDUAL);
    EXPECT_EQ(outgoing().channel, 108);
    EXPECT_EQ(outgoing().sender, kOwnMmsi);

    // The second row is the oldest call, entry 5 of the log.
    keys(kDown + kDown + kEnt);
    const std::vector<std::string> route{"M0A2", "M0A2A", "M0A2|RECEIVEACK"};
    ASSERT_GE(paths().size(), route.size());
    EXPECT_TRUE(std::equal(route.begin(), route.end(), paths().begin())) << h.path();
    EXPECT_EQ(outgoing().destination, kAlpha);
    EXPECT_EQ(outgoing().channel, 6);
    EXPECT_EQ(outgoing().category, CATEGORY_SAFETY);
    EXPECT_EQ(outgoing().acknowledgement, 1);
    EXPECT_EQ(h.state().callerName, "ALPHA");
    // The acknowledgement menu answers the chosen call, not the one received last.
    EXPECT_EQ(h.station.incomingCall, h.station.otherRxLog[4].call);
    EXPECT_EQ(h.station.callTimeText, "0905");
    EXPECT_EQ(h.host.transmissions, 0);
}

TEST_F(AcknowledgementLists, ListsKeys) {
    struct Case {
        const char* start;
        std::string keys;
        const char* after;
    };
    log_call(CALL_INDIVIDUAL, kAlpha);
    log_call(CALL_TEST, kAlpha);
    for (const Case& c : {Case{"M0A2", kExit, ""}, Case{"M0A2", kBack, ""},
                          Case{"M0A9", std::string(1, KEY_CLEAR), ""},
                          Case{"M0A9", kDown + kUp + kSoft4, "M0A9|SC"},
                          Case{"M0A2", kUp + kSoft4, "M0A2|RECEIVEACK"}}) {
        SCOPED_TRACE(std::string(c.start) + " then " + std::to_string(c.keys.size()) + " keys");
        start(c.start);
        keys(c.keys);
        EXPECT_NE(std::find(paths().begin(), paths().end(), c.after), paths().end()) << h.path();
    }
}

// Every call addressed to this station but a test call offers INDIVIDUAL ACK; a group call or
// a position request is no individual call to answer, and the list says so.
TEST_F(AcknowledgementLists, WithoutACallToAnswerTheListShowsNoMessage) {
    struct Case {
        const char* start;
        int callType;  // the only call for this station in the log
        int downs;     // DSC CALLS in version 4 down to the item
        const char* title;
    };
    use_version(4);
    for (const Case& c : {Case{"M0A2", CALL_GROUP, 1, "INDIVIDUAL ACK"},
                          Case{"M0A2", CALL_POSITION_REQUEST, 1, "INDIVIDUAL ACK"},
                          Case{"M0A9", CALL_INDIVIDUAL, 0, "TEST ACK"}}) {
        SCOPED_TRACE(std::string(c.start) + " with a call of type " + std::to_string(c.callType));
        h.station.otherRxLog = empty_call_log(true);
        log_call(c.callType, kBravo);
        log_call(CALL_TEST, kBravo, "211999990");  // a test call for another ship
        if (c.downs > 0) {
            h.controller.path().set("M0");
            h.tick();
            keys(repeat(kUp, 9) + repeat(kDown, c.downs) + kEnt);
            ASSERT_EQ(h.path(), "M0A2A") << "the menu offers Individual ACK";
        } else {
            start(c.start);
        }
        EXPECT_TRUE(h.has_text(c.title));
        EXPECT_EQ(h.text_at(5, kRowY[0]), "No Message") << h.dump();
        h.tick();  // one pass: its labels once
        EXPECT_EQ(soft_key_labels(h), (std::vector<std::string>{"EXIT", "BACK"}))
            << "no ENT: nothing to choose";

        const EtherRecord before = outgoing();
        keys(kDown + kEnt + kSoft4);
        EXPECT_EQ(h.path(), std::string(c.start) + "A") << "No Message cannot be chosen";
        EXPECT_EQ(outgoing(), before);
        keys(kExit);
        EXPECT_EQ(h.path(), "");
    }
}

TEST_F(AcknowledgementLists, TestAckSendsTheAcknowledgementAndReturnsToTheMainScreen) {
    // A test call is answered with Safety, whatever its own category.
    log_call(CALL_TEST, kBravo, kOwnMmsi, 16, CATEGORY_ROUTINE);
    log_call(CALL_INDIVIDUAL, kAlpha);
    log_call(CALL_TEST, kStranger, "211999990");

    start("M0A9");
    EXPECT_TRUE(h.has_text("TEST ACK"));
    EXPECT_EQ(h.text_at(5, kRowY[0]), "BRAVO") << h.dump();
    EXPECT_EQ(h.text_at(5, kRowY[1]), "");
    keys(kEnt);
    EXPECT_EQ(h.path(), "M0A9|SC");
    EXPECT_TRUE(h.has_text("TEST CALL"));
    EXPECT_EQ(summary_row(0), "To: BRAVO");
    EXPECT_EQ(summary_row(1), "Safety");

    call_and_wait();
    EXPECT_EQ(h.path(), "");
    ASSERT_EQ(h.host.sentCalls.size(), 1u);
    const CallLogEntry& logged = last_logged();
    EXPECT_EQ(logged.call, last_sent());
    EXPECT_EQ(logged.call.callType, CALL_TEST);
    EXPECT_EQ(logged.call.acknowledgement, 1);
    EXPECT_EQ(logged.call.destination, kBravo);
    EXPECT_EQ(logged.call.sender, kOwnMmsi);
    EXPECT_EQ(logged.call.category, CATEGORY_SAFETY);
    EXPECT_EQ(logged.call.channel, 16);
}

// The routes from the DSC CALLS item: each step's mask path up to the step that follows the
// list (the acknowledgement menu) or the sending (the main screen, the waiting screen).
struct AnswerRoute {
    const char* name;
    int version;
    const char* start;
    std::string keys;
    std::vector<std::string> paths;
    int callTypeSent;  // 0: nothing is sent
};

void PrintTo(const AnswerRoute& route, std::ostream* os) {
    *os << route.name;
}

class AnswerRoutes : public AnswersFixture, public ::testing::WithParamInterface<AnswerRoute> {};

TEST_P(AnswerRoutes, EveryStepFromTheMenuItem) {
    const AnswerRoute& route = GetParam();
    use_version(route.version);
    log_call(CALL_INDIVIDUAL, kAlpha);
    log_call(CALL_TEST, kAlpha);
    log_alert(kBravo, 3, true);
    start(route.start);
    keys(route.keys);
    h.advance(kTransmittingSeconds + 0.01);

    ASSERT_GE(paths().size(), route.paths.size());
    const std::vector<std::string> seen(paths().begin(),
                                        paths().begin() + static_cast<long>(route.paths.size()));
    EXPECT_EQ(seen, route.paths);
    if (route.callTypeSent == 0) {
        EXPECT_EQ(h.host.transmissions, 0);
    } else {
        ASSERT_EQ(h.host.transmissions, 1);
        EXPECT_EQ(last_sent().callType, route.callTypeSent);
        EXPECT_EQ(paths().size(), route.paths.size()) << "nothing after " << h.path();
    }
}

const std::string kAllShips = kDown + kEnt;
const std::string kFromTheLog = kDown + kEnt;
const std::string kNatureAndPosition = kEnt + kEnt;
const char* const kHandPrefix = "M0A0A|1|DISTRESSLIST|DRDTRSIDIM|DRREASON";
const char* const kLogPrefix = "M0A0A|1|DISTRESSLISTA|DRREASON";

INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerRoutes,
    ::testing::Values(
        AnswerRoute{"Test ACK",
                    1,
                    "M0A9",
                    kEnt + kSoft4,
                    {"M0A9", "M0A9A", "M0A9|VBSC", "M0A9|SC", "M0A9|SCSEND", ""},
                    CALL_TEST},
        AnswerRoute{"Individual ACK", 5, "M0A2", kEnt, {"M0A2", "M0A2A", "M0A2|RECEIVEACK"}, 0},
        AnswerRoute{
            "Distress Relay to all ships, ship from the log",
            3,
            "M0A0",
            kAllShips + kFromTheLog + kNatureAndPosition + kSoft4,
            {"M0A0", "M0A0A", "M0A0A|1", "M0A0A|1|DISTRESSLIST", "M0A0A|1|DISTRESSLISTA",
             kLogPrefix, std::string(kLogPrefix) + "A", std::string(kLogPrefix) + "A|DRPOSITION",
             std::string(kLogPrefix) + "A|DRPOSITION|SHOWDRCALL",
             std::string(kLogPrefix) + "A|DRPOSITION|SHOWDRCALLA",
             std::string(kLogPrefix) + "A|DRPOSITION|SHOWDRCALLASEND", "WFA"},
            CALL_DISTRESS_RELAY},
        AnswerRoute{
            "Distress Relay, distress ID by hand",
            6,
            "M0A0",
            kAllShips + kEnt + "244556670" + kEnt + kNatureAndPosition + kSoft4,
            {"M0A0", "M0A0A", "M0A0A|1", "M0A0A|1|DISTRESSLIST", "M0A0A|1|DISTRESSLISTA",
             "M0A0A|1|DISTRESSLIST|DRDTRSID", "M0A0A|1|DISTRESSLIST|DRDTRSIDIM", kHandPrefix,
             std::string(kHandPrefix) + "A", std::string(kHandPrefix) + "A|DRPOSITION",
             std::string(kHandPrefix) + "A|DRPOSITION|SHOWDRCALL",
             std::string(kHandPrefix) + "A|DRPOSITION|SHOWDRCALLA",
             std::string(kHandPrefix) + "A|DRPOSITION|SHOWDRCALLASEND", "WFA"},
            CALL_DISTRESS_RELAY}));

}  // namespace
}  // namespace brelvan
