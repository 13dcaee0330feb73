/*
 * Checks that BookWatch, once started on a station, compares each later look with the previous one
 * and reports a changed book a single time, with its used entries in slot order.
 */
#include <gtest/gtest.h>

#include "exercise/book_watch.h"

namespace brelvan {
namespace {

TEST(BookWatch, ReportsEachChangedBookOnceWithItsUsedEntries) {
    Station station;
    station.settings.individualBook[3] = {"211999990", "ANNA"};
    BookWatch watch;
    watch.start(station);
    EXPECT_TRUE(watch.changes(station).empty()) << "nothing changed since the start";

    station.settings.individualBook[0] = {"211111110", "BERT"};
    std::vector<JournalEvent> events = watch.changes(station);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, JournalEventKind::BookChanged);
    EXPECT_EQ(events[0].book, 0);
    ASSERT_EQ(events[0].entries.size(), 2u) << "the used entries only, in their order";
    EXPECT_EQ(events[0].entries[0].mmsi, "211111110");
    EXPECT_EQ(events[0].entries[1].name, "ANNA");
    EXPECT_TRUE(watch.changes(station).empty()) << "a change is reported once";

    // Both books change before the next look: the group book gains FLEET, and clearing slot 3 of
    // the individual book leaves only BERT. That gives two events, book 0 before book 1, whichever
    // was edited first.
    station.settings.groupBook[5] = {"021100000", "FLEET"};
    station.settings.individualBook[3] = {};
    events = watch.changes(station);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].book, 0);
    EXPECT_EQ(events[0].entries.size(), 1u);
    EXPECT_EQ(events[1].book, 1);
    ASSERT_EQ(events[1].entries.size(), 1u);
    EXPECT_EQ(events[1].entries[0].mmsi, "021100000");
}

}  // namespace
}  // namespace brelvan
