// The call logs run headless: the RCVD CALL LOG folders, the received and transmitted call
// lists on both routes, opening an entry, and the empty log. Screens are read by the texts
// drawn and where, the keys by the masks they lead to.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "controller/logs/log_items.h"
#include "controller/logs/received_log.h"
#include "controller/logs/sent_log.h"
#include "controller/support/headless_controller.h"
#include "station/code_tables.h"
#include "station/text.h"

namespace brelvan {
namespace {

constexpr int kTimeX = 20;  // time column of the log lists
constexpr int kTextX = 55;  // call column

struct Logged {
    int callType = CALL_INDIVIDUAL;
    int read = 0;
    std::string time = "1015";
    int acknowledgement = 0;
    std::string distressMmsi;
    std::string sender = "244123450";
};

Logged logged(int callType, int read = 0, std::string time = "1015", int acknowledgement = 0,
              std::string distressMmsi = "") {
    return Logged{callType, read, std::move(time), acknowledgement, std::move(distressMmsi)};
}

CallLogEntry entry_of(const Logged& l) {
    CallLogEntry entry;
    entry.call.sender = l.sender;
    entry.call.destination = "211234560";
    entry.call.distressMmsi = l.distressMmsi;
    entry.call.callType = static_cast<std::uint8_t>(l.callType);
    entry.call.acknowledgement = static_cast<std::uint8_t>(l.acknowledgement);
    entry.call.channel = 6;
    entry.read = static_cast<std::uint8_t>(l.read);
    entry.time = l.time;
    return entry;
}

class CallLogScreens : public ::testing::Test {
  protected:
    void SetUp() override { h.activate(); }

    // Entries given newest first become entries 1, 2, ... of the log.
    void log(LogKind kind, const std::vector<Logged>& entries) {
        CallLog& target = call_log(h.station, kind);
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            insert_log_entry(target, entry_of(*it));
    }
    // Sets the path (as the DSC CALLS menu or the LOG soft key do) and runs a tick, then one
    // more, so that the records hold one keyless pass of the screen it led to.
    void go(const std::string& path) {
        h.controller.path().set(path);
        h.tick();
        h.tick();
    }
    void press(const std::string& keys) {
        for (char key : keys)
            h.press(key);
    }
    // The pass of a list with ENT (or soft key 4) alone: what the list block leaves for the
    // detail screen, which is not part of these screens.
    void open_pass(char key = KEY_ENT) {
        h.state().passKey = key;
        received_log_list(h.controller);
        sent_log_list(h.controller);
    }

    // The rows of the last drawing at a text x, top to bottom.
    std::vector<std::string> rows(int x) const {
        std::vector<std::string> texts;
        for (int y = 17; y <= 65; y += 16)
            if (const DrawnText* t = h.surface.text_at(x, y)) texts.push_back(t->text);
        return texts;
    }
    std::string cursor_row(int x) const {
        for (int y = 17; y <= 65; y += 16)
            if (const DrawnText* t = h.surface.text_at(x, y); t != nullptr && t->inverse)
                return t->text;
        return "";
    }
    // The soft-key labels in the band's font, left to right.
    std::vector<std::string> band_labels() const {
        std::vector<std::string> labels;
        for (const DrawnText* t : h.surface.texts_in_rect(Rect{0, 80, kLcdWidth, kLcdHeight}))
            if (t->font.pointSize == 10 && !trim(t->text).empty()) labels.push_back(trim(t->text));
        return labels;
    }

    HeadlessController h;
};

TEST_F(CallLogScreens, ListRowsShowEnvelopeTimeAndKindOfCall) {
    struct Case {
        LogKind kind;
        Logged entry;
        const char* item;  // icon code, time of day, kind of call
    };
    const Case cases[] = {
        {LogKind::Distress, logged(CALL_DISTRESS, 0, "0930"), "U09:30Distress"},
        // A distress cancel: acknowledged, the distress MMSI is the sender's.
        {LogKind::Distress, logged(CALL_DISTRESS, 1, "----", 1, "244123450"),
         "R--:--Distress Cancel"},
        // An acknowledgement of someone else's distress is no cancel.
        {LogKind::Distress, logged(CALL_DISTRESS, 1, "1200", 1, "244777770"), "R12:00Distress"},
        {LogKind::Other, logged(CALL_TEST, 0, "1015", 1), "U10:15Test ACK"},
        {LogKind::Other, logged(CALL_TEST, 1), "R10:15Test Call"},
        {LogKind::Other, logged(CALL_INDIVIDUAL, 0, "2359"), "U23:59Individual"},
        {LogKind::Other, logged(CALL_GROUP), "U10:15Group"},
        {LogKind::Other, logged(CALL_ALL_SHIPS), "U10:15All Ships"},
        {LogKind::Other, logged(CALL_POSITION_REQUEST), "U10:15Position request"},
        {LogKind::Other, logged(CALL_AREA), "U10:15Area"},
        {LogKind::Other, logged(CALL_DISTRESS_RELAY, 0, "0001", 1, "244123450"),
         "U00:01Distress relay Cancel"},
        // Transmitted calls: no envelope, no suffix.
        {LogKind::Transmitted, logged(CALL_INDIVIDUAL, 0, "1200"), "12:00Individual"},
        {LogKind::Transmitted, logged(CALL_TEST, 0, "1015", 1), "10:15Test"},
        // A damaged time field cannot split the row or take the grammar's marks.
        {LogKind::Transmitted, logged(CALL_INDIVIDUAL, 0, "1|^"), "1-:--Individual"},
        {LogKind::Other, logged(CALL_INDIVIDUAL, 1, ""), "R--:--Individual"},
    };
    const char* lists[] = {"M0A6A0", "M0A6A1", "M0A7"};
    for (const Case& c : cases) {
        h.station.distressRxLog = empty_call_log(true);
        h.station.otherRxLog = empty_call_log(true);
        h.station.txLog = empty_call_log(false);
        log(c.kind, {c.entry});
        go(lists[static_cast<int>(c.kind)]);
        EXPECT_EQ(h.state().menuView.items, c.item);
        const std::string label(c.item + (c.kind == LogKind::Transmitted ? 0 : 1));
        EXPECT_EQ(rows(kTimeX), std::vector<std::string>{label.substr(0, 5)}) << c.item;
        EXPECT_EQ(rows(kTextX), std::vector<std::string>{label.substr(5)}) << c.item;
        EXPECT_EQ(cursor_row(kTimeX), label.substr(0, 5));
        EXPECT_EQ(band_labels(), (std::vector<std::string>{"EXIT", "BACK", "ENT"}));
        EXPECT_TRUE(h.has_text(c.kind == LogKind::Transmitted ? "TX CALL LOG" : "RCVD CALL LOG"));
    }
}

// A ship's alert and its later cancel, both as received: the alert carries the ship's own
// MMSI as distress MMSI too, and only the acknowledgement flag makes the cancel.
TEST_F(CallLogScreens, OnlyTheCancelOfAnAlertIsListedAsCancel) {
    const std::string ship = "244123450";
    log(LogKind::Distress,
        {logged(CALL_DISTRESS, 0, "0945", 1, ship), logged(CALL_DISTRESS, 1, "0930", 0, ship),
         logged(CALL_DISTRESS, 0, "0915", 1, "244777770")});
    go("M0A6A0");
    EXPECT_EQ(h.state().menuView.items, "U09:45Distress Cancel|R09:30Distress|U09:15Distress");
    EXPECT_EQ(rows(kTextX), (std::vector<std::string>{"Distress Cancel", "Distress", "Distress"}));
}

TEST_F(CallLogScreens, ListsHoldTheUsedEntriesInLogOrder) {
    log(LogKind::Other, {logged(CALL_TEST, 0, "1102"), logged(CALL_GROUP, 1, "1100"),
                         logged(CALL_ALL_SHIPS, 0, "0815")});
    // A log file with a gap: the unused entry shows no row.
    h.station.otherRxLog[1].call.sender.clear();
    go("M0A6A1");
    EXPECT_EQ(h.path(), "M0A6A1A");
    EXPECT_EQ(h.state().menuView.items, "U11:02Test Call|U08:15All Ships");
    EXPECT_EQ(rows(kTextX), (std::vector<std::string>{"Test Call", "All Ships"}));
    // The second row opens the entry it shows.
    press({KEY_DOWN});
    open_pass();
    EXPECT_EQ(h.station.incomingCall.callType, CALL_ALL_SHIPS);
    EXPECT_EQ(h.state().logs.openedEntry, 2);
}

TEST_F(CallLogScreens, FolderEnvelopesAreClosedWhileTheFolderHoldsAnUnreadCall) {
    struct Case {
        std::vector<Logged> distress;
        std::vector<Logged> other;
        const char* items;
    };
    const Case cases[] = {
        {{logged(CALL_DISTRESS), logged(CALL_DISTRESS)},
         {logged(CALL_INDIVIDUAL, 1)},
         "UDistress>|ROthers>"},
        {{logged(CALL_DISTRESS, 1)},
         {logged(CALL_INDIVIDUAL, 1), logged(CALL_TEST)},
         "RDistress>|UOthers>"},
        {{}, {}, "RDistress>|ROthers>"},
    };
    for (const Case& c : cases) {
        h.station.distressRxLog = empty_call_log(true);
        h.station.otherRxLog = empty_call_log(true);
        log(LogKind::Distress, c.distress);
        log(LogKind::Other, c.other);
        // An unused entry left unread in a damaged file closes no envelope.
        h.station.otherRxLog[kLogEntries - 1].read = 0;
        go("M0A6");
        EXPECT_EQ(h.path(), "M0A6A");
        EXPECT_EQ(h.state().menuView.items, c.items);
        EXPECT_EQ(rows(kTimeX), (std::vector<std::string>{"Distress", "Others"}));
        EXPECT_EQ(cursor_row(kTimeX), "Distress");
        EXPECT_TRUE(h.has_text("RCVD CALL LOG"));
    }
}

TEST_F(CallLogScreens, OpeningTheOnlyUnreadDistressOpensItsFolderEnvelope) {
    log(LogKind::Distress, {logged(CALL_DISTRESS, 0, "0930")});
    log(LogKind::Other, {logged(CALL_INDIVIDUAL, 1)});
    go("M0A6");
    EXPECT_EQ(h.state().menuView.items, "UDistress>|ROthers>");
    press({KEY_ENT});
    ASSERT_EQ(h.path(), "M0A6A0A");
    open_pass();
    EXPECT_EQ(h.path(), "M0A6A0|RCVLOG-INFO");
    // The detail screen returns to the list, the list back to the folders.
    go("M0A6A0");
    EXPECT_EQ(h.state().menuView.items, "R09:30Distress");
    press({KEY_SOFT2});
    EXPECT_EQ(h.path(), "M0A6A");
    EXPECT_EQ(h.state().menuView.items, "RDistress>|ROthers>");
}

TEST_F(CallLogScreens, RoutesAndTheirBackKeys) {
    struct Case {
        const char* start;
        std::string keys;
        const char* path;
    };
    const std::string toOthers{KEY_DOWN, KEY_ENT};
    const Case cases[] = {
        // DSC CALLS route: folders, lists, BACK one level at a time up to DSC CALLS.
        {"M0A6", "", "M0A6A"},
        {"M0A6", {KEY_ENT}, "M0A6A0A"},
        {"M0A6", {KEY_SOFT4}, "M0A6A0A"},
        {"M0A6", toOthers, "M0A6A1A"},
        {"M0A6", {KEY_DOWN, KEY_DOWN, KEY_ENT}, "M0A6A1A"},  // two folders
        {"M0A6", {KEY_DOWN, KEY_UP, KEY_UP, KEY_ENT}, "M0A6A0A"},
        {"M0A6", {KEY_ENT, KEY_SOFT2}, "M0A6A"},
        {"M0A6", toOthers + KEY_CLEAR, "M0A6A"},
        {"M0A6", {KEY_SOFT2}, "M0A"},
        {"M0A6", {KEY_CLEAR}, "M0A"},
        {"M0A6", {KEY_SOFT1}, ""},
        {"M0A6", toOthers + KEY_SOFT1, ""},
        {"M0A6", toOthers + KEY_MENU, ""},
        // LOG soft key route: the others come back to its own folders, the folders to the
        // channel screen; the distress list returns to the folders of the menu route.
        {"RCVDLOG", "", "RCVDLOG2"},
        {"RCVDLOG", {KEY_ENT}, "RCVDLOG20A"},
        {"RCVDLOG", toOthers, "RCVDLOG21A"},
        {"RCVDLOG", toOthers + KEY_SOFT2, "RCVDLOG2"},
        {"RCVDLOG", toOthers + KEY_CLEAR, "RCVDLOG2"},
        {"RCVDLOG", {KEY_ENT, KEY_SOFT2}, "M0A6A"},
        {"RCVDLOG", {KEY_ENT, KEY_SOFT2, KEY_SOFT2}, "M0A"},
        {"RCVDLOG", {KEY_SOFT2}, ""},
        {"RCVDLOG", {KEY_CLEAR}, ""},
        {"RCVDLOG", {KEY_ENT, KEY_SOFT1}, ""},
        // Transmitted calls: BACK to DSC CALLS.
        {"M0A7", "", "M0A7A"},
        {"M0A7", {KEY_SOFT2}, "M0A"},
        {"M0A7", {KEY_CLEAR}, "M0A"},
        {"M0A7", {KEY_SOFT1}, ""},
        // Keys without a meaning here change nothing.
        {"M0A6", {KEY_SOFT3, KEY_LEFT, KEY_RIGHT, KEY_5}, "M0A6A"},
        {"M0A7", {KEY_SOFT3, KEY_LEFT, KEY_5}, "M0A7A"},
    };
    log(LogKind::Distress, {logged(CALL_DISTRESS)});
    log(LogKind::Other, {logged(CALL_INDIVIDUAL, 1)});
    log(LogKind::Transmitted, {Logged{}});
    for (const Case& c : cases) {
        go(c.start);
        press(c.keys);
        EXPECT_EQ(h.path(), c.path) << c.start << " after " << c.keys.size() << " keys";
    }
}

TEST_F(CallLogScreens, LogSoftKeyOpensTheFoldersOnTheM423FamilyOnly) {
    for (int version = 1; version <= 6; ++version) {
        h.station.settings.controllerVersion = version;
        h.controller.path().clear();
        h.state().mainBandPage = 13;  // LOG on soft key 1 (BKLT on the M323 family)
        h.tick();
        h.press(KEY_SOFT1);
        EXPECT_EQ(h.path(), version >= 4 ? "RCVDLOG2" : "") << version;
        EXPECT_EQ(h.has_text("RCVD CALL LOG"), version >= 4) << version;
    }
}

TEST_F(CallLogScreens, OpeningAnEntryHandsItToTheDetailScreen) {
    struct Case {
        const char* start;
        std::string keys;  // to the list
        LogKind kind;
        char key;
        const char* path;
    };
    const std::string toOthers{KEY_DOWN, KEY_ENT};
    const Case cases[] = {
        {"M0A6", {KEY_ENT}, LogKind::Distress, KEY_ENT, "M0A6A0|RCVLOG-INFO"},
        {"RCVDLOG", {KEY_ENT}, LogKind::Distress, KEY_SOFT4, "RCVDLOG20|RCVLOG-INFO"},
        {"M0A6", toOthers, LogKind::Other, KEY_SOFT4, "M0A6A1|RCVLOG-INFO"},
        {"RCVDLOG", toOthers, LogKind::Other, KEY_ENT, "RCVDLOG21|RCVLOG-INFO"},
        {"M0A7", "", LogKind::Transmitted, KEY_ENT, "M0A7|RCVLOG-INFO"},
    };
    for (const Case& c : cases) {
        for (LogKind kind : {LogKind::Distress, LogKind::Other, LogKind::Transmitted}) {
            call_log(h.station, kind) = empty_call_log(kind != LogKind::Transmitted);
            // A transmitted Individual Call on intership channel 08 keeps its channel.
            log(kind, {logged(CALL_TEST, 0, "1102"), logged(CALL_INDIVIDUAL, 0, "----")});
            call_log(h.station, kind)[1].call.channel = 108;
        }
        h.station.incomingCall = EtherRecord{};
        h.state().logs = LogsState{};
        go(c.start);
        press(c.keys + KEY_DOWN);
        open_pass(c.key);

        EXPECT_EQ(h.path(), c.path);
        const CallLog& logged = call_log(h.station, c.kind);
        EXPECT_EQ(h.station.incomingCall, logged[1].call) << c.path;
        EXPECT_EQ(h.station.incomingCall.channel, 108);
        EXPECT_EQ(h.station.callTimeText, "----") << c.path;
        EXPECT_EQ(h.state().logs.openedLog, c.kind) << c.path;
        EXPECT_EQ(h.state().logs.openedEntry, 1) << c.path;
        // Only the opened entry of a received log is marked read.
        EXPECT_EQ(logged[1].read, c.kind == LogKind::Transmitted ? 0 : 1) << c.path;
        EXPECT_EQ(logged[0].read, 0) << c.path;
    }
}

TEST_F(CallLogScreens, EmptyLogShowsNoMessageAndEntOpensNothing) {
    const char* starts[] = {"M0A6A0", "RCVDLOG20", "M0A6A1", "RCVDLOG21", "M0A7"};
    for (const char* start : starts) {
        h.state().logs = LogsState{};
        go(start);
        const std::string list = std::string(start) + "A";
        EXPECT_EQ(h.path(), list);
        EXPECT_EQ(rows(5), std::vector<std::string>{"No Message"}) << start;
        EXPECT_EQ(cursor_row(5), "No Message");
        EXPECT_EQ(band_labels(), (std::vector<std::string>{"EXIT", "BACK"})) << start;
        // Nothing of the menu's own ENT label stays beside EXIT and BACK.
        const Rgb background = h.lcd.background();
        for (int x = 132; x < kLcdWidth; ++x)
            for (int y = 85; y < kLcdHeight; ++y)
                ASSERT_EQ(h.surface.pixel(x, y), background) << start << " " << x << "," << y;

        for (char key : {KEY_ENT, KEY_SOFT4}) {
            h.state().passKey = key;
            received_log_list(h.controller);
            sent_log_list(h.controller);
            EXPECT_EQ(h.path(), list);
            EXPECT_EQ(h.state().logs.openedEntry, -1);
            h.press(key);
            EXPECT_EQ(h.path(), list);
            EXPECT_EQ(rows(5), std::vector<std::string>{"No Message"}) << start;
        }
    }
}

TEST_F(CallLogScreens, TenEntriesScrollToTheLastFour) {
    std::vector<Logged> entries;
    for (int i = 1; i <= 10; ++i)
        entries.push_back(logged(CALL_INDIVIDUAL, 1, (i < 10 ? "070" : "07") + std::to_string(i)));
    log(LogKind::Other, entries);
    go("M0A6A1");
    EXPECT_EQ(rows(kTimeX), (std::vector<std::string>{"07:01", "07:02", "07:03", "07:04"}));
    for (int i = 0; i < 9; ++i)
        h.press(KEY_DOWN);
    EXPECT_EQ(rows(kTimeX), (std::vector<std::string>{"07:07", "07:08", "07:09", "07:10"}));
    EXPECT_EQ(cursor_row(kTimeX), "07:10");
    h.press(KEY_DOWN);
    EXPECT_EQ(cursor_row(kTimeX), "07:10");
    for (int i = 0; i < 9; ++i)
        h.press(KEY_UP);
    EXPECT_EQ(rows(kTimeX), (std::vector<std::string>{"07:01", "07:02", "07:03", "07:04"}));
    EXPECT_EQ(cursor_row(kTimeX), "07:01");
}

}  // namespace
}  // namespace brelvan
