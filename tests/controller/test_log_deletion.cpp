// Deleting a call from its log: the confirmation, which log and which entry each route
// deletes, where it returns, and that the entry deleted is always the one shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/logs/log_items.h"
#include "controller/reception/log_deletion.h"
#include "controller/support/reception_fixture.h"

namespace brelvan {
namespace {

// Three calls in every log, told apart by their senders.
const char* const kSenders[] = {"211000010", "211000020", "211000030"};

// Gives every test three read calls in each of the three logs. The tests walk the screens by keys,
// then compare the senders that remain, in log order.
class LogDeletion : public ReceptionFixture {
  protected:
    void SetUp() override {
        // The base set-up has to come first, because fill_logs writes into the station it
        // prepares.
        ReceptionFixture::SetUp();
        fill_logs();
    }
    // Empties the logs before filling them, so it can also be called between cases without adding
    // to what an earlier deletion left.
    void fill_logs() {
        h.station.distressRxLog = empty_call_log(true);
        h.station.otherRxLog = empty_call_log(true);
        h.station.txLog = empty_call_log(false);
        for (const LogKind kind : {LogKind::Distress, LogKind::Other, LogKind::Transmitted}) {
            // New entries go in at the front, so inserting from last to first leaves the log in
            // the order of kSenders, and row n of a list shows kSenders[n].
            for (int i = 2; i >= 0; --i) {
                CallLogEntry entry;
                entry.call =
                    call_of({.type = kind == LogKind::Distress ? CALL_DISTRESS : CALL_INDIVIDUAL,
                             .from = kSenders[i]});
                entry.time = "0900";
                entry.read = 1;
                insert_log_entry(call_log(h.station, kind), entry);
            }
        }
    }

    std::vector<std::string> senders(LogKind kind) {
        std::vector<std::string> found;
        // Unused places are skipped, so the size of the result is the number of calls logged.
        for (const CallLogEntry& entry : call_log(h.station, kind))
            if (entry.is_used()) found.push_back(entry.call.sender);
        return found;
    }
    // Opens row of the list that building path builds, then DEL.
    void delete_row(const std::string& list, int row) {
        go(list);
        // The cursor starts on row 0: for row 1 one step down and ENT open the call from
        // kSenders[1].
        keys(repeat(kDown, row) + kEnt);
        ASSERT_EQ(h.path(), list + "|RCVLOG-INFO2");
        // DEL only opens the question; the log is unchanged until the caller answers it.
        keys(std::string(1, KEY_SOFT3));
        ASSERT_EQ(h.path(), list + "|RCVLOG-INFO2|AREYOUSURE");
    }
};

TEST_F(LogDeletion, EachRouteDeletesTheEntryShownFromItsLog) {
    struct Case {
        const char* list;
        LogKind log;
    };
    const Case cases[] = {
        {"M0A6A0", LogKind::Distress}, {"RCVDLOG20", LogKind::Distress}, {"M0A6A1", LogKind::Other},
        {"RCVDLOG21", LogKind::Other}, {"M0A7", LogKind::Transmitted},
    };
    for (const Case& c : cases) {
        // Each pass removes a call, so the logs are filled again to give every route the same
        // three.
        fill_logs();
        delete_row(c.list, 1);
        keys(kExit);  // OK
        EXPECT_EQ(h.path(), std::string(c.list) + "A") << "the list is built again";
        EXPECT_EQ(senders(c.log), (std::vector<std::string>{kSenders[0], kSenders[2]})) << c.list;
        // Two lists can lead to the same log, but a deletion must leave the other two logs whole.
        for (const LogKind other : {LogKind::Distress, LogKind::Other, LogKind::Transmitted}) {
            if (other != c.log) {
                EXPECT_EQ(senders(other).size(), 3u) << c.list;
            }
        }
        // The menu is counted again along with the list, so no row is left for the deleted call.
        EXPECT_EQ(h.state().menuView.itemCount, 2);
    }
}

TEST_F(LogDeletion, ConfirmationAsksBeforeDeleting) {
    delete_row("M0A6A1", 0);
    EXPECT_TRUE(h.has_text("RCVD CALL LOG"));
    EXPECT_EQ(h.text_at(32, 42), "ARE YOU SURE?");
    EXPECT_EQ(h.find_text("ARE YOU SURE?")->font.pointSize, 12);
    EXPECT_TRUE(h.has_text("OK") && h.has_text("CANCEL"));
    // Both halves of the CANCEL key are tried. KEY_SOFT3 is CANCEL here but DEL on the details, so
    // the press that ends each pass opens the question again, and after the last pass it leaves it
    // open for OK.
    for (const char key : {KEY_SOFT3, KEY_SOFT4}) {
        keys(std::string(1, key));
        EXPECT_EQ(h.path(), "M0A6A1|RCVLOG-INFO2") << "CANCEL returns to the details";
        EXPECT_EQ(senders(LogKind::Other).size(), 3u);
        keys(std::string(1, KEY_SOFT3));
    }
    keys(kBack);  // OK is either half of its key
    EXPECT_EQ(h.path(), "M0A6A1A");
    EXPECT_EQ(senders(LogKind::Other), (std::vector<std::string>{kSenders[1], kSenders[2]}));
}

TEST_F(LogDeletion, TheEntryOpenedIsDeletedAfterTheMenuMovedTheCursor) {
    go("M0A6A1");
    keys(repeat(kDown, 2) + kEnt);
    // The acknowledgement menu over the details uses the same cursor.
    keys(kSoft4 + kDown + kBack);
    ASSERT_EQ(h.path(), "M0A6A1|RCVLOG-INFO2");
    // The call opened was on row 2. With the cursor now on 1, a deletion that went by the cursor
    // would remove kSenders[1] instead of kSenders[2].
    ASSERT_EQ(h.state().menuView.cursor, 1);
    keys(std::string(1, KEY_SOFT3) + kExit);
    EXPECT_EQ(senders(LogKind::Other), (std::vector<std::string>{kSenders[0], kSenders[1]}));
}

TEST_F(LogDeletion, DeletingTheOnlyEntryLeavesAnEmptyLog) {
    // Drops the three prepared calls so that the one inserted below is the only entry.
    h.station.txLog = empty_call_log(false);
    h.station.outgoingCall = call_of({.from = kOwnMmsi});
    CallLogEntry sent;
    sent.call = h.station.outgoingCall;
    insert_log_entry(h.station.txLog, sent);
    delete_row("M0A7", 0);
    keys(kExit);
    EXPECT_TRUE(senders(LogKind::Transmitted).empty());
    EXPECT_EQ(h.path(), "M0A7A");
    EXPECT_TRUE(h.has_text("No Message"));
}

TEST_F(LogDeletion, FromTheTestCallItsEntryIsDeleted) {
    receive({.type = CALL_TEST});
    // The received call has been logged in front of the three prepared ones, so its removal leaves
    // exactly those three.
    keys(kSoft4 + kBack);
    ASSERT_EQ(h.path(), "RECEIVE_TEST|RECEIVE-INFO2");
    keys(std::string(1, KEY_SOFT3));
    ASSERT_EQ(h.path(), "RECEIVE_TEST|RECEIVE-INFO2|AREYOUSURE");
    keys(kExit);
    EXPECT_EQ(h.path(), "") << "back to the channel screen";
    EXPECT_EQ(senders(LogKind::Other),
              (std::vector<std::string>{kSenders[0], kSenders[1], kSenders[2]}));

    // A call logged meanwhile (the poll can log while a state waits) is not deleted in its
    // place: the test call's entry goes.
    receive({.type = CALL_TEST});
    keys(kSoft4 + kBack);
    CallLogEntry later;
    later.call = call_of({.from = kBravo});
    // The new call takes the first place and moves the test call to the second, so always deleting
    // the newest entry would remove the wrong one.
    insert_log_entry(h.station.otherRxLog, later);
    keys(std::string(1, KEY_SOFT3) + kExit);
    EXPECT_EQ(senders(LogKind::Other),
              (std::vector<std::string>{kBravo, kSenders[0], kSenders[1], kSenders[2]}));
}

TEST_F(LogDeletion, NothingIsDeletedWhereTheCallShownIsNoLongerLogged) {
    delete_row("M0A6A0", 0);
    // The entry is looked up by the call being shown, not by the row it was opened from, so with
    // no match the log keeps all three calls. The list is still built again as after a deletion.
    h.station.incomingCall.sender = kBravo;  // no entry holds this call
    keys(kExit);
    EXPECT_EQ(senders(LogKind::Distress).size(), 3u);
    EXPECT_EQ(h.path(), "M0A6A0A");
}

TEST_F(LogDeletion, PathsWithoutADeletionReturnToTheDetails) {
    for (const char* path : {"ACPT|RECEIVE-INFO2|DODELETE", "RECEIVE1|ACPT|RECEIVE-INFO2|DODELETE",
                             "M0A6A0|RECEIVE-INFO2|DODELETE"}) {
        // The third path begins with a list that does allow deletion, but its details mask is
        // RECEIVE-INFO2 where that list's own route has RCVLOG-INFO2.
        EXPECT_FALSE(deletion_route(path).has_value()) << path;
        h.controller.path().set(path);
        h.tick();
        std::string back = path;
        // Cuts off the last nine characters, so that ACPT|RECEIVE-INFO2 remains from the first
        // path.
        back.resize(back.size() - std::string("|DODELETE").size());
        // Only the beginning is compared, so a mask added behind the details is allowed.
        EXPECT_EQ(h.path().substr(0, back.size()), back) << path;
        EXPECT_EQ(senders(LogKind::Other).size(), 3u);
        EXPECT_EQ(senders(LogKind::Distress).size(), 3u);
    }
    // Before a mask no screen knows, nothing is deleted and the set goes back to its main
    // channel screen.
    h.controller.path().set("X|DODELETE");
    h.tick();
    EXPECT_EQ(h.path(), "");
    EXPECT_EQ(senders(LogKind::Other).size(), 3u);
    EXPECT_EQ(senders(LogKind::Distress).size(), 3u);
}

TEST(RemoveLogEntry, LaterEntriesMoveUpAndTheLastBecomesUnused) {
    CallLog log = empty_call_log(true);
    for (int i = 0; i < kLogEntries; ++i) {
        log[static_cast<std::size_t>(i)].call.sender = std::to_string(100 + i);
        // Every entry starts as unread, so the 1 found in the last place afterwards must come from
        // clearing it.
        log[static_cast<std::size_t>(i)].read = 0;
    }
    remove_log_entry(log, 0, true);
    EXPECT_EQ(log[0].call.sender, "101");
    // The sender 149 was in the last place, 49, and has moved up by one.
    EXPECT_EQ(log[48].call.sender, "149");
    EXPECT_FALSE(log[49].is_used());
    EXPECT_EQ(log[49].read, 1) << "no unread envelope for an unused entry";

    const CallLog before = log;
    // One past the end and -1 are both outside the log, and either must leave it unchanged.
    remove_log_entry(log, kLogEntries, true);
    remove_log_entry(log, -1, true);
    EXPECT_EQ(log, before);
}

}  // namespace
}  // namespace brelvan
