// The journal's file: written at most once a second on the session's clock and at the close,
// made on the first write with rights for its owner only, the folder kept within its size,
// within its budget for a busy hour, and read back whole.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "journal/journal_json.h"
#include "journal/journal_reader.h"
#include "journal/journal_writer.h"
#include "station/clock.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;
using Kind = JournalEventKind;

// 2024-05-06 10:15:30 local time.
double session_start() {
    // The file names the tests expect come from this moment: 2024-05-06 10:15:30 turns into
    // "20240506_101530". Changing a part means changing every expected name with it.
    DateTimeParts parts;
    parts.year = 2024;
    parts.month = 5;
    parts.day = 6;
    parts.hour = 10;
    parts.minute = 15;
    parts.second = 30;
    return encode_date_time(parts);
}

// Sets only the kind, the time and the key code; the other fields keep their defaults. The time is
// in milliseconds and is chosen by the caller, so it does not follow the fake clock.
JournalEvent key(std::int64_t t, int code = 13) {
    JournalEvent e;
    e.kind = Kind::Key;
    e.tMs = t;
    e.key = code;
    return e;
}

// The error_code overload does not throw, so a missing file counts as 0 bytes and a size check on
// it fails as an ordinary expectation.
std::uintmax_t size_of(const fs::path& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    return error ? 0 : size;
}

// Each test gets its own folder, clock and notice list. A writer made here refers back to the
// fixture through its notice callback, so it has to stay a local of the test body, which ends
// before the fixture's members are destroyed.
class Writer : public ::testing::Test {
  protected:
    // Instance 2 is what puts the "_2" into expected_file(). Only the pruning tests pass a limit
    // of their own.
    JournalWriter make(std::uint64_t folderLimit = kJournalFolderLimit) {
        JournalOptions options;
        options.dataFolder = temp.path();
        options.instance = 2;
        options.folderLimit = folderLimit;
        return JournalWriter(clock, options,
                             [this](const std::string& line) { notices.push_back(line); });
    }
    // The fixture does not create this folder, so a test can tell whether the writer made it or
    // found it there.
    fs::path journals() const { return temp.path() / "Journal"; }
    fs::path expected_file() const { return journals() / "20240506_101530_2.jsonl"; }

    TempFolder temp;
    FakeClock clock{session_start()};
    std::vector<std::string> notices;
};

// Follows the one-second rule from both sides of its edge, with a flush at 0.99 s and at 1.0 s
// after the start, then again at 0.99 s and 1.0 s after the first write.
TEST_F(Writer, NothingIsWrittenBeforeASecondHasPassedThenAllThatWaits) {
    JournalWriter writer = make();
    writer.on_event(key(10));
    clock.advance_seconds(0.5);
    writer.on_event(key(500));
    clock.advance_seconds(0.49);
    // 0.5 + 0.49 = 0.99 s have passed, so two events wait and the flush must leave them in memory.
    writer.flush_if_due(clock.now());
    EXPECT_FALSE(fs::exists(journals())) << "nothing made before the first write";
    EXPECT_TRUE(writer.file().empty());

    clock.advance_seconds(0.01);
    writer.flush_if_due(clock.now());
    ASSERT_EQ(writer.file(), expected_file());
    EXPECT_EQ(read_journal(writer.file()).events.size(), 2u);
    // What has been written no longer waits; if it did, the next flush would write the same events
    // twice.
    EXPECT_EQ(writer.buffered_bytes(), 0u);

    // The next write is a second after this one, not after the session's start.
    writer.on_event(key(1010));
    // The clock now stands at 1.99 s from the start but only 0.99 s from the write at 1.0 s, so
    // the third event still waits.
    clock.advance_seconds(0.99);
    writer.flush_if_due(clock.now());
    EXPECT_EQ(read_journal(writer.file()).events.size(), 2u);
    clock.advance_seconds(0.01);
    writer.flush_if_due(clock.now());
    EXPECT_EQ(read_journal(writer.file()).events.size(), 3u);
    EXPECT_TRUE(notices.empty());
}

// After five seconds a write is due, so only the empty buffer keeps the folder from being made,
// both at the flush and at the close.
TEST_F(Writer, NothingToWriteMakesNoFile) {
    JournalWriter writer = make();
    clock.advance_seconds(5.0);
    writer.flush_if_due(clock.now());
    writer.close();
    EXPECT_FALSE(fs::exists(journals()));
}

// The clock does not move before the first close, so the close writes without waiting for the
// second to pass. The later event, a due flush and a second close must leave the count at 2.
TEST_F(Writer, CloseWritesWhatWaitsAndTakesNothingAfterwards) {
    JournalWriter writer = make();
    writer.on_event(key(1));
    writer.on_event(key(2, 38));
    writer.close();
    const JournalContents contents = read_journal(expected_file());
    ASSERT_EQ(contents.events.size(), 2u);
    EXPECT_EQ(contents.events[1].key, 38);
    writer.on_event(key(3));
    clock.advance_seconds(2.0);
    writer.flush_if_due(clock.now());
    writer.close();
    EXPECT_EQ(read_journal(expected_file()).events.size(), 2u);
}

// With a common umask of 022, a folder and a file created with default rights would end up as 0755
// and 0644, so these exact values need narrower rights asked for at creation. The mask 0777 drops
// the file type bits that st_mode also holds.
TEST_F(Writer, TheFolderAndTheFileAreTheOwnersOnly) {
    JournalWriter writer = make();
    writer.on_event(key(1));
    writer.close();
    struct stat folder {};
    struct stat file {};
    ASSERT_EQ(::stat(journals().c_str(), &folder), 0);
    ASSERT_EQ(::stat(expected_file().c_str(), &file), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
}

// 0750 differs from the 0700 a new folder gets, so a writer that set the rights of an existing
// folder would be noticed.
TEST_F(Writer, AFolderThatIsThereKeepsItsRights) {
    fs::create_directory(journals());
    fs::permissions(journals(), static_cast<fs::perms>(0750));
    JournalWriter writer = make();
    writer.on_event(key(1));
    writer.close();
    EXPECT_EQ(static_cast<int>(fs::status(journals()).permissions()), 0750);
}

// A journal of the same second and copy (a restart within it), or a link put in its place,
// is never written into: the next name is taken.
TEST_F(Writer, ANameTakenOrALinkInItsPlaceGivesTheNextName) {
    // The plain name is taken by a regular file and "-2" by a link, which leaves "-3" as the first
    // free name.
    fs::create_directory(journals());
    { std::ofstream(expected_file()) << "older\n"; }
    const fs::path target = temp.path() / "elsewhere";
    // The link dangles, as "elsewhere" is never created. An existence check that follows links
    // would call this name free, and opening it for writing would create the target, which the
    // check on the target below would show.
    fs::create_symlink(target, journals() / "20240506_101530_2-2.jsonl");
    JournalWriter writer = make();
    writer.on_event(key(1));
    writer.close();
    EXPECT_EQ(writer.file(), journals() / "20240506_101530_2-3.jsonl");
    EXPECT_EQ(read_journal(writer.file()).events.size(), 1u);
    EXPECT_FALSE(fs::exists(target));
    // The journal that held the first name must still begin with its old line, neither truncated
    // nor replaced.
    std::ifstream older(expected_file());
    std::string text;
    std::getline(older, text);
    EXPECT_EQ(text, "older");
}

// Without a third argument the name has no suffix; with 3 it ends in "-3", the form used when
// earlier names are taken.
TEST(JournalFileName, DateTimeAndInstance) {
    EXPECT_EQ(journal_file_name(session_start(), 1), "20240506_101530_1.jsonl");
    EXPECT_EQ(journal_file_name(session_start(), 2, 3), "20240506_101530_2-3.jsonl");
}

// ---- keeping the folder within its size ----

void fake_journal(const fs::path& path, std::size_t bytes) {
    // The temporary stream is closed at the end of the statement, so the file has its full size
    // when the function returns. The content is no valid journal line, which does not matter to
    // pruning, as it works by name and size.
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
}

// The three journals make 1200 bytes against a limit of 1000. Removing the oldest leaves 800, and
// the new journal's single event has to fit into the remaining 200 for the other two to stay.
TEST_F(Writer, TheOldestJournalsGoWhenAllTogetherExceedTheLimit) {
    fs::create_directory(journals());
    fake_journal(journals() / "20240501_080000_1.jsonl", 400);
    fake_journal(journals() / "20240502_080000_2.jsonl", 400);
    fake_journal(journals() / "20240503_080000_1.jsonl", 400);
    fake_journal(journals() / "notes.txt", 5000);  // not a journal: neither counted nor removed
    fake_journal(temp.path() / "outside.jsonl", 5000);
    // By its name this link would be the oldest journal, and its target holds 5000 bytes. Were it
    // counted or followed, more journals would go, or the link or its target would.
    fs::create_symlink(temp.path() / "outside.jsonl", journals() / "20240401_000000_1.jsonl");

    JournalWriter writer = make(1000);
    writer.on_event(key(1));
    writer.close();
    EXPECT_FALSE(fs::exists(journals() / "20240501_080000_1.jsonl")) << "the oldest";
    EXPECT_TRUE(fs::exists(journals() / "20240502_080000_2.jsonl"));
    EXPECT_TRUE(fs::exists(journals() / "20240503_080000_1.jsonl"));
    EXPECT_TRUE(fs::exists(journals() / "notes.txt"));
    // is_symlink looks at the link itself, whereas exists would follow it to the target.
    EXPECT_TRUE(fs::is_symlink(journals() / "20240401_000000_1.jsonl"));
    EXPECT_TRUE(fs::exists(temp.path() / "outside.jsonl"));
    EXPECT_TRUE(fs::exists(writer.file()));
}

// The current journal has the older name and is over the limit by itself. The newer file of 10
// bytes is removed instead, giving a count of 1; the second call finds nothing else to remove and
// gives 0, as does a folder that does not exist.
TEST(JournalPruning, TheJournalBeingWrittenStaysEvenAloneAboveTheLimit) {
    TempFolder temp;
    const fs::path current = temp.path() / "20240101_000000_1.jsonl";
    fake_journal(current, 3000);
    fake_journal(temp.path() / "20240102_000000_1.jsonl", 10);
    EXPECT_EQ(prune_journals(temp.path(), 1000, current), 1);
    EXPECT_TRUE(fs::exists(current));
    EXPECT_EQ(prune_journals(temp.path(), 1000, current), 0);
    EXPECT_EQ(prune_journals(temp.path() / "missing", 1000, current), 0);
}

TEST_F(Writer, AGrowingJournalRemovesOlderOnesAsItGoes) {
    fs::create_directory(journals());
    fake_journal(journals() / "20240501_080000_1.jsonl", 1024 * 1024);
    fake_journal(journals() / "20240502_080000_1.jsonl", 1024 * 1024);
    JournalWriter writer = make(2 * 1024 * 1024 + 512 * 1024);
    writer.on_event(key(0));
    clock.advance_seconds(1.0);
    writer.flush_if_due(clock.now());
    EXPECT_TRUE(fs::exists(journals() / "20240501_080000_1.jsonl")) << "still within the limit";
    // More than a megabyte of keys.
    for (int second = 1; second <= 40; ++second) {
        // The times run from 1000 to 40999 without a gap or a repeat, and each batch of 1000 is
        // followed by a full second, so every flush is due.
        for (int i = 0; i < 1000; ++i)
            writer.on_event(key(second * 1000 + i));
        clock.advance_seconds(1.0);
        writer.flush_if_due(clock.now());
    }
    // The writer is still open here, so the removal has to come from the flushes and not from the
    // close.
    EXPECT_GT(size_of(writer.file()), 1024u * 1024u);
    EXPECT_FALSE(fs::exists(journals() / "20240501_080000_1.jsonl"));
    EXPECT_TRUE(fs::exists(journals() / "20240502_080000_1.jsonl"));
}

// ---- the budget of a busy hour ----

// An hour of a busy trainee: a key every half second with a new screen for every second key,
// a channel change a minute, a call sent and one received every minute, the address books
// edited twice; flushed every second as the program's timer does.
TEST_F(Writer, ABusyHourStaysWithinAMegabyte) {
    // The events add up to 3600 * 3 + 60 * 3 + 2 = 10,982, so the megabyte allows about 95 bytes
    // for each on average.
    JournalWriter writer = make();
    EtherRecord call;
    call.sender = "211234560";
    call.destination = "211111110";
    call.callType = 2;
    call.category = 1;
    call.channel = 72;
    call.position.hour = 10;
    call.position.latitude = 5410;
    call.position.longitude = 1050;
    std::int64_t events = 0;
    for (int second = 0; second < 3600; ++second) {
        const std::int64_t t = second * 1000LL;
        writer.on_event(key(t, 40));
        writer.on_event(key(t + 500, 13));
        JournalEvent path;
        path.kind = Kind::Path;
        path.tMs = t + 510;
        // The text alternates from second to second, so no two path events in a row are alike.
        path.text = second % 2 ? "M0A1TS|CHSC" : "M0A1TS";
        writer.on_event(path);
        events += 3;
        if (second % 60 == 0) {
            JournalEvent channel;
            channel.kind = Kind::Channel;
            channel.tMs = t + 600;
            // Division and remainder are taken from left to right: the minute modulo 10, plus 6.
            // Minute 9 gives channel 15 and minute 10 gives 6 again.
            channel.channel = 6 + second / 60 % 10;
            channel.channelGroup = 1;
            JournalEvent sent;
            sent.kind = Kind::CallSent;
            sent.tMs = t + 700;
            sent.record = encode_ether(call);
            // The copy carries the same encoded call; only its kind and time are changed.
            JournalEvent received = sent;
            received.kind = Kind::CallReceived;
            received.tMs = t + 800;
            for (const JournalEvent& e : {channel, sent, received})
                writer.on_event(e);
            events += 3;
        }
        if (second % 1800 == 0) {
            JournalEvent book;
            book.kind = Kind::BookChanged;
            book.tMs = t + 900;
            // The remainder keeps the numbers at nine digits, so they repeat under different
            // names: entries 3 and 13 both have 211000003.
            for (int i = 0; i < 20; ++i)
                book.entries.push_back(
                    {"21100000" + std::to_string(i % 10), "SHIP NUMBER " + std::to_string(i)});
            writer.on_event(book);
            ++events;
        }
        clock.advance_seconds(1.0);
        writer.flush_if_due(clock.now());
    }
    writer.close();
    const std::uintmax_t bytes = size_of(writer.file());
    RecordProperty("busy_hour_bytes", static_cast<int>(bytes));
    std::cout << "a busy hour: " << events << " events, " << bytes << " bytes\n";
    EXPECT_LE(bytes, 1024u * 1024u);
    const JournalContents contents = read_journal(writer.file());
    // The size alone would also pass if events were lost, so the file is read back and must give
    // every event with no line refused.
    EXPECT_EQ(contents.refusedLines, 0);
    EXPECT_EQ(static_cast<std::int64_t>(contents.events.size()), events);
}

// ---- reading what is not a journal ----

TEST(JournalReadingFiles, WhatIsNoJournalGivesAnErrorAndNoEvents) {
    TempFolder temp;
    const fs::path pipe = temp.path() / "pipe.jsonl";
    // Opening a pipe for reading normally blocks until someone opens it for writing, which nobody
    // does here. A reader that opened it like a regular file would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const fs::path missing = temp.path() / "missing.jsonl";
    // The three paths are a pipe, a folder and a name that does not exist; each must be reported
    // through the error field with no events.
    for (const fs::path& path : {pipe, temp.path(), missing}) {
        const JournalContents contents = read_journal(path);
        EXPECT_NE(contents.error, 0) << path;
        EXPECT_TRUE(contents.events.empty());
    }
}

}  // namespace
}  // namespace brelvan
