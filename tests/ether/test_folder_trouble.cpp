// The exchange folder misbehaving under copies that have the ether open: removed or replaced
// by a file and made again, read-only, on a full disk, the file cut short or filled with
// garbage by someone else. Sending gives its error lines, the polls go on quietly, and once
// the folder is back calls go out and come in again.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ether/support/ether_fixture.h"
#include "tools/soak/small_disk.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;
using namespace test;

// One copy of the program on the exchange folder: its station, reader, poll and output.
struct Copy {
    Copy(const fs::path& folder, const std::string& mmsi) {
        station.exchangeDirectory = folder.string();
        station.ownMmsi = mmsi;
    }
    void open() { open_ether(station, reader); }
    void poll() { poll_ether(station, reader, sink, clock); }
    // Sends an all-ships call, each one a different one; the lines the plain-text window
    // then shows.
    std::vector<std::string> send() {
        station.outgoingCall = call_to("", station.ownMmsi, 4);
        station.outgoingCall.position.latitudeFraction = ++sent;
        transmit_call(station, reader, out, clock);
        return out.lines;
    }
    // The callers presented by one run of the poll.
    std::vector<std::string> heard() {
        sink.presented.clear();
        poll();
        return sink.presented;
    }

    Station station;
    EtherReader reader;
    RecordingSink sink;
    PlainTextLines out;
    int sent = 0;
    FakeClock clock{encode_date_time({2025, 12, 24, 14, 5, 9, 0})};
};

const std::string kA = "211000010";
const std::string kB = "211000020";
const std::string kC = "211000030";
using Callers = std::vector<std::string>;

std::string io_error(const char* what, int error) {
    return "** IO-Error " + std::string(what) + ": " + std::to_string(error);
}

// ---- the folder gone and made again ----

struct GoneCase {
    const char* name;
    std::function<void(const fs::path&)> takeAway;
};

void PrintTo(const GoneCase& c, std::ostream* out) {
    *out << c.name;
}

class FolderGone : public ::testing::TestWithParam<GoneCase> {};

TEST_P(FolderGone, SendingFailsAndBothWaysWorkAgainOnceAnActivationMadeTheFile) {
    TempFolder temp;
    const fs::path folder = temp.path() / "Ether";
    fs::create_directory(folder);
    Copy a(folder, kA), b(folder, kB);
    a.open();
    b.open();
    ASSERT_TRUE(a.station.etherOpen && b.station.etherOpen);
    a.send();
    ASSERT_EQ(b.heard(), Callers{kA});

    GetParam().takeAway(folder);
    EXPECT_EQ(a.send().at(0), io_error("Reset", ENOENT)) << "nothing sent without the folder";
    EXPECT_TRUE(b.heard().empty());

    fs::remove(folder);
    fs::create_directory(folder);
    EXPECT_EQ(a.send().at(0), io_error("Reset", ENOENT)) << "the folder is back, its file not yet";
    EXPECT_TRUE(b.heard().empty());

    Copy c(folder, kC);
    c.open();  // the next activation of any copy makes the file again
    ASSERT_TRUE(c.station.etherOpen);
    EXPECT_EQ(a.send().size(), 7u) << "the call printed without an error line";
    EXPECT_EQ(b.heard(), Callers{kA}) << "the earlier reader moved over to the new file";
    EXPECT_EQ(c.heard(), Callers{kA});
    EXPECT_TRUE(a.heard().empty()) << "its own call is not read back from the new file";
    b.send();
    EXPECT_EQ(a.heard(), Callers{kB});
    EXPECT_EQ(fs::file_size(folder / "AETER.DAT"), 2 * kEtherRecordSize);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, FolderGone,
    ::testing::Values(GoneCase{"removed", [](const fs::path& f) { fs::remove_all(f); }},
                      GoneCase{"replaced by a file",
                               [](const fs::path& f) {
                                   fs::remove_all(f);
                                   std::ofstream(f) << "not a folder";
                               }}),
    [](const auto& param) { return param.index == 0 ? "Removed" : "ReplacedByAFile"; });

// ---- the file changed by someone else ----

class ChangedFile : public ::testing::Test {
  protected:
    ChangedFile() {
        a.open();
        b.open();
        for (int i = 0; i < 10; ++i)
            a.send();
        b.poll();  // ten records for all ships: one presented, nine left
        for (int i = 0; i < 9; ++i)
            b.poll();
    }
    fs::path dat() const { return temp.path() / "AETER.DAT"; }

    TempFolder temp;
    Copy a{temp.path(), kA}, b{temp.path(), kB};
};

// Cut short, the file may have been emptied and written again: what it holds is read from
// its start, so no call is lost, at the price of hearing the rest of a cut file again.
TEST_F(ChangedFile, CutToFewerRecordsTheRestIsReadAgainFromTheStart) {
    ASSERT_EQ(b.reader.position(), 10 * kEtherRecordSize);
    fs::resize_file(dat(), 5 * kEtherRecordSize);
    for (int run = 0; run < 5; ++run)
        EXPECT_EQ(b.heard(), Callers{kA});
    EXPECT_EQ(b.reader.position(), 5 * kEtherRecordSize);
    a.send();
    EXPECT_EQ(b.heard(), Callers{kA}) << "the next call is read whole from where the cut was";
    EXPECT_TRUE(b.heard().empty());
}

TEST_F(ChangedFile, GarbageOverTheFileIsReadAsNewContentAndNoRecordOfItIsACall) {
    std::vector<std::uint8_t> garbage(fs::file_size(dat()));
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<std::uint8_t>(i * 131 + 7);
    std::fstream(dat(), std::ios::in | std::ios::out | std::ios::binary)
        .write(reinterpret_cast<const char*>(garbage.data()),
               static_cast<std::streamsize>(garbage.size()));
    PollTally tally;
    poll_ether(b.station, b.reader, b.sink, b.clock, &tally);
    EXPECT_EQ(tally.notCalls, 10u) << "the records changed under the reader are read again";

    // Three whole records of garbage, each for all ships (length byte 0), and then a call.
    std::vector<std::uint8_t> records(3 * kEtherRecordSize, 0xE5);
    for (int i = 0; i < 3; ++i)
        records[static_cast<std::size_t>(i) * kEtherRecordSize] = 0;
    append_bytes(dat(), records);
    a.send();
    b.sink.presented.clear();
    poll_ether(b.station, b.reader, b.sink, b.clock, &tally);
    EXPECT_EQ(b.sink.presented, Callers{kA}) << "heard in the first run after the garbage";
    EXPECT_EQ(tally.notCalls, 13u);
}

// A hole in the file (made longer with truncate) reads as records of zero bytes, each of
// them for all ships if it were taken for a call.
TEST_F(ChangedFile, AHoleOfFiftyRecordsIsNoCallAndTheNextCallIsHeardAtOnce) {
    fs::resize_file(dat(), fs::file_size(dat()) + 50 * kEtherRecordSize);
    a.send();
    PollTally tally;
    b.sink.presented.clear();
    poll_ether(b.station, b.reader, b.sink, b.clock, &tally);
    EXPECT_EQ(b.sink.presented, Callers{kA});
    EXPECT_EQ(tally.notCalls, 50u);
    EXPECT_FALSE(b.station.otherRxLog[1].call.sender.empty()) << "the log kept its calls";
    EXPECT_TRUE(b.heard().empty());
}

// Bytes that are not whole records put the file out of step with the readers, which keep to
// whole records from the file's start; no resynchronisation is tried, but a file made anew
// is read in step again.
TEST_F(ChangedFile, OutOfStepUntilTheFileIsMadeAnew) {
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "cut in the middle of a record" : "garbage appended");
        if (cut) {
            fs::resize_file(dat(), 1000);  // of the ten records the fixture sent
        } else {
            append_bytes(dat(), std::vector<std::uint8_t>(100, 0x41));
        }
        b.poll();
        a.send();
        b.poll();
        EXPECT_FALSE(b.station.incomingCall == a.station.outgoingCall) << "read whole, in step";
        // The file made anew: removed, and made again by the next activation of a copy.
        fs::remove(dat());
        Copy c(temp.path(), kC);
        c.open();
        a.send();
        EXPECT_EQ(b.heard(), Callers{kA});
        if (!cut) {
            fs::remove(dat());  // back to ten records for the next way
            c.open();
            for (int i = 0; i < 10; ++i)
                a.send();
            for (int i = 0; i < 10; ++i)
                b.poll();
        }
    }
}

// ---- a read-only and a full disk ----

// Runs the body in a child process on a small disk of its own mounted at the folder; the
// child's failures are reported where they happen and come back as its exit code. Skips
// where no disk can be mounted.
void on_small_disk(const fs::path& folder, const std::function<void()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!enter_own_mount_namespace() || !mount_small_disk(folder, 64 * 1024)) ::_exit(77);
        body();
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no small disk can be mounted here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the checks on the small disk failed (see above)";
}

TEST(SmallDisk, ReadOnlySendingGivesTheResetLineAndWorksAgainWhenWritable) {
    TempFolder temp;
    on_small_disk(temp.path(), [&] {
        Copy a(temp.path(), kA), b(temp.path(), kB);
        a.open();
        b.open();
        ASSERT_TRUE(set_disk_read_only(temp.path(), true));
        const std::vector<std::string> lines = a.send();
        ASSERT_EQ(lines.size(), 8u);
        EXPECT_EQ(lines[0], io_error("Reset", EROFS));
        EXPECT_EQ(lines[3], "MMSI .............: " + kA) << "the call is printed after it";
        EXPECT_TRUE(b.heard().empty());
        ASSERT_TRUE(set_disk_read_only(temp.path(), false));
        a.send();
        EXPECT_EQ(b.heard(), Callers{kA});
    });
}

TEST(SmallDisk, FullTheCallIsTakenBackWholeAndTheFileStaysInStep) {
    TempFolder temp;
    on_small_disk(temp.path(), [&] {
        Copy a(temp.path(), kA), b(temp.path(), kB);
        a.open();
        b.open();
        // 30 records: the file's last page has room for 16 bytes, not for a record.
        for (int i = 0; i < 30; ++i)
            a.send();
        for (int i = 0; i < 30; ++i)
            b.poll();
        ASSERT_TRUE(fill_disk(temp.path() / "filler"));
        EXPECT_EQ(a.send().at(0), io_error("Write", ENOSPC)) << "16 bytes of the record fitted";
        EXPECT_EQ(fs::file_size(temp.path() / "AETER.DAT"), 30 * kEtherRecordSize)
            << "no part of a record is left in the file";
        EXPECT_TRUE(b.heard().empty());

        fs::remove(temp.path() / "filler");
        a.send();
        EXPECT_EQ(b.heard(), Callers{kA}) << "the next call is read whole";
    });
}

}  // namespace
}  // namespace brelvan
