// The call log files: reading at start, writing at shutdown, and what survives damage.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "station/log_files.h"
#include "station/random.h"
#include "station/replace_file.h"
#include "station/station.h"
#include "support/record_samples.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;
using test::sample_entry;

using Bytes = std::vector<std::uint8_t>;

// The result has no header or separator: entry i starts at byte i * 144 and holds
// sample_entry(first_k + i). Tests give each file its own first_k, so a record that turns up in
// the wrong log can be told by its contents.
Bytes entries_bytes(int count, int first_k = 0) {
    Bytes bytes;
    for (int i = 0; i < count; ++i) {
        const CallLogBytes entry = encode_call_log(sample_entry(first_k + i));
        bytes.insert(bytes.end(), entry.begin(), entry.end());
    }
    return bytes;
}

// Binary mode keeps bytes that look like line ends from being converted, which would shift every
// later record. The stream closes on return, so a load straight afterwards sees the whole file.
void write_file(const fs::path& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty vector, so a comparison with expected bytes then
// fails instead of throwing.
Bytes read_file(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Gives each test a folder of its own and a station that points at it. The default is instance 1;
// a test changes station_ before it loads or saves when it needs another folder or instance.
class LogFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // Unique per run: other build trees may run the same test at the same time.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("brelvan-logs-") + info->test_suite_name() + "-" +
                           info->name() + "-" + std::to_string(std::random_device{}());
        // The names of parameterized tests contain slashes, as in Sizes/LogFileSizes. Left in,
        // they would turn the one folder into nested ones, and TearDown would remove only the
        // innermost.
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        folder_ = fs::temp_directory_path() / name;
        // Clears what an aborted run may have left under the same name, because several tests
        // depend on files being absent.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        station_.dataFolder = folder_.string();
        station_.instanceNumber = "1";
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path file(const std::string& name) const { return folder_ / name; }

    fs::path folder_;
    Station station_;
};

TEST_F(LogFiles, FirstStartWithoutFilesKeepsEmptyLogsMarkedRead) {
    load_logs(station_);
    EXPECT_EQ(station_.distressRxLog, empty_call_log(true));
    EXPECT_EQ(station_.otherRxLog, empty_call_log(true));
    EXPECT_EQ(station_.txLog, empty_call_log(false));
    for (const CallLogEntry& entry : station_.otherRxLog) {
        EXPECT_FALSE(entry.is_used());
        EXPECT_EQ(entry.read, 1);
    }
}

// Three different samples are used so that two file names swapped in the loader would show.
TEST_F(LogFiles, EachFileFillsItsOwnLog) {
    write_file(file("DISTR1.RX"), entries_bytes(1, 10));
    write_file(file("OTHER1.RX"), entries_bytes(1, 20));
    write_file(file("OTHER1.TX"), entries_bytes(1, 30));
    load_logs(station_);
    EXPECT_EQ(station_.distressRxLog[0], sample_entry(10));
    EXPECT_EQ(station_.otherRxLog[0], sample_entry(20));
    EXPECT_EQ(station_.txLog[0], sample_entry(30));
}

// Files of whole records, and of whole records followed by a short piece.
struct FileSizeCase {
    int records;
    std::size_t extraBytes;
};

class LogFileSizes : public LogFiles, public ::testing::WithParamInterface<FileSizeCase> {};

TEST_P(LogFileSizes, WholeRecordsFillEntriesFromTheFirst) {
    Bytes bytes = entries_bytes(GetParam().records);
    // The extra bytes stay below one record of 144, so they must never become an entry of their
    // own.
    bytes.insert(bytes.end(), GetParam().extraBytes, std::uint8_t{0x33});
    write_file(file("DISTR1.RX"), bytes);
    load_logs(station_);
    // A file may hold more records than the log has room for: with 60 records the first 50 are
    // taken and the rest are ignored.
    const int filled = std::min(GetParam().records, kLogEntries);
    const CallLog initial = empty_call_log(true);
    for (int i = 0; i < kLogEntries; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (i < filled) {
            EXPECT_EQ(station_.distressRxLog[index], sample_entry(i)) << "entry " << i + 1;
        } else {
            EXPECT_EQ(station_.distressRxLog[index], initial[index]) << "entry " << i + 1;
        }
    }
}

// The last case is 49 * 144 + 143 = 7199 bytes, one short of a full log, so entry 50 must keep its
// initial value. With 3 records and 100 bytes, entries 1 to 3 are filled and the piece is dropped.
INSTANTIATE_TEST_SUITE_P(Sizes, LogFileSizes,
                         ::testing::Values(FileSizeCase{0, 0}, FileSizeCase{3, 0},
                                           FileSizeCase{60, 0}, FileSizeCase{0, 100},
                                           FileSizeCase{3, 100}, FileSizeCase{49, 143}));

TEST_F(LogFiles, SaveWritesExactlyFiftyRecordsInLogOrder) {
    write_file(file("OTHER1.TX"), entries_bytes(60));
    load_logs(station_);
    // The new entry goes to the front of the log, which is why its bytes are expected at the very
    // start of OTHER1.RX below.
    insert_log_entry(station_.otherRxLog, sample_entry(77));
    ASSERT_TRUE(save_logs(station_));

    // DISTR1.RX did not exist before and its log is empty, yet it gets the full 50 * 144 = 7200
    // bytes: unused entries are written too.
    for (const char* name : {"DISTR1.RX", "OTHER1.RX", "OTHER1.TX"}) {
        EXPECT_EQ(fs::file_size(file(name)), 7200u) << name;
        EXPECT_FALSE(fs::exists(replacement_path(file(name)))) << name;
    }
    EXPECT_EQ(read_file(file("OTHER1.TX")), entries_bytes(50));
    const Bytes other = read_file(file("OTHER1.RX"));
    const CallLogBytes first = encode_call_log(sample_entry(77));
    EXPECT_TRUE(std::equal(first.begin(), first.end(), other.begin()));

    // The second station keeps its default instance number, so the comparison holds only if that
    // default leads to the same files as "1".
    Station again;
    again.dataFolder = station_.dataFolder;
    load_logs(again);
    EXPECT_EQ(again.distressRxLog, station_.distressRxLog);
    EXPECT_EQ(again.otherRxLog, station_.otherRxLog);
    EXPECT_EQ(again.txLog, station_.txLog);
}

TEST_F(LogFiles, SecondInstanceUsesOnlyItsOwnFiles) {
    for (const char* name : {"DISTR1.RX", "OTHER1.RX", "OTHER1.TX"}) {
        write_file(file(name), entries_bytes(2, 0));
    }
    for (const char* name : {"DISTR2.RX", "OTHER2.RX", "OTHER2.TX"}) {
        write_file(file(name), entries_bytes(1, 40));
    }
    station_.instanceNumber = "2";
    load_logs(station_);
    EXPECT_EQ(station_.distressRxLog[0], sample_entry(40));
    EXPECT_EQ(station_.otherRxLog[0], sample_entry(40));
    EXPECT_EQ(station_.txLog[0], sample_entry(40));
    // The files of instance 1 hold two records and those of instance 2 only one, so a used second
    // entry would mean that the wrong file was read.
    EXPECT_FALSE(station_.txLog[1].is_used());

    ASSERT_TRUE(save_logs(station_));
    for (const char* name : {"DISTR1.RX", "OTHER1.RX", "OTHER1.TX"}) {
        EXPECT_EQ(read_file(file(name)), entries_bytes(2, 0)) << name;
    }
    for (const char* name : {"DISTR2.RX", "OTHER2.RX", "OTHER2.TX"}) {
        EXPECT_EQ(fs::file_size(file(name)), 7200u) << name;
    }
}

TEST_F(LogFiles, FailedSaveKeepsThePreviousFile) {
    const Bytes previous = entries_bytes(5);
    write_file(file("DISTR1.RX"), previous);
    // Something the save cannot write its temporary file over.
    const fs::path blocker = replacement_path(file("DISTR1.RX"));
    // The folder inside makes the blocker non-empty, so it can be neither opened as a file nor
    // removed by a plain delete.
    fs::create_directories(blocker / "inside");

    // The log to be saved differs from the five records on disk, so a write that got through would
    // show in the comparison.
    station_.distressRxLog = empty_call_log(true);
    EXPECT_FALSE(save_log(file("DISTR1.RX"), station_.distressRxLog));
    EXPECT_EQ(read_file(file("DISTR1.RX")), previous);
    EXPECT_TRUE(fs::is_directory(blocker));
    // The other two logs are still written.
    EXPECT_FALSE(save_logs(station_));
    // One failure makes save_logs return false but does not end it: the old distress log stays and
    // the two others are written in full.
    EXPECT_EQ(read_file(file("DISTR1.RX")), previous);
    EXPECT_EQ(fs::file_size(file("OTHER1.RX")), 7200u);
    EXPECT_EQ(fs::file_size(file("OTHER1.TX")), 7200u);
}

// Here the temporary file can be written and the step that puts it in place fails, so the save has
// to clean up after itself.
TEST_F(LogFiles, SaveOverADirectoryFailsAndLeavesNoTemporaryFile) {
    fs::create_directories(file("OTHER1.TX") / "inside");
    EXPECT_FALSE(save_log(file("OTHER1.TX"), station_.txLog));
    EXPECT_TRUE(fs::is_directory(file("OTHER1.TX") / "inside"));
    EXPECT_FALSE(fs::exists(replacement_path(file("OTHER1.TX"))));
}

// The save reports failure and does not create the folder.
TEST_F(LogFiles, SaveIntoAMissingFolderFails) {
    station_.dataFolder = (folder_ / "gone").string();
    EXPECT_FALSE(save_logs(station_));
    EXPECT_FALSE(fs::exists(folder_ / "gone"));
}

TEST_F(LogFiles, UnknownDataFolderReadsAndWritesNothing) {
    station_.dataFolder.clear();
    EXPECT_FALSE(save_logs(station_));
    load_logs(station_);
    EXPECT_EQ(station_.txLog, empty_call_log(false));
}

TEST_F(LogFiles, LeftoverTemporaryFileFromACrashIsReplaced) {
    // The leftover has a size no save produces, so appending to it or keeping it would give a file
    // other than 7200 bytes.
    write_file(replacement_path(file("OTHER1.RX")), Bytes(333, 0x55));
    ASSERT_TRUE(save_log(file("OTHER1.RX"), station_.otherRxLog));
    EXPECT_EQ(fs::file_size(file("OTHER1.RX")), 7200u);
    EXPECT_FALSE(fs::exists(replacement_path(file("OTHER1.RX"))));
}

// An entry is set beforehand so that a loader which clears the log before it finds the path
// unreadable would be caught.
TEST_F(LogFiles, DirectoryInPlaceOfAFileLeavesTheLogUntouched) {
    fs::create_directories(file("DISTR1.RX"));
    station_.distressRxLog[0] = sample_entry(3);
    const CallLog before = station_.distressRxLog;
    EXPECT_FALSE(load_log(file("DISTR1.RX"), station_.distressRxLog));
    EXPECT_EQ(station_.distressRxLog, before);
}

TEST_F(LogFiles, DamagedFilesLoadWithoutHarm) {
    // A fixed seed repeats the same 300 files on every run, so a failing round can be reproduced.
    SeededRandom random(7200);
    for (int round = 0; round < 300; ++round) {
        const auto size = static_cast<std::size_t>(random.random(60 * 144 + 1));
        Bytes bytes(size);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(random.random(256));
        write_file(file("OTHER1.RX"), bytes);

        // Each round needs a fresh log, since entries beyond the file's whole records keep what
        // they held before.
        CallLog log = empty_call_log(true);
        ASSERT_TRUE(load_log(file("OTHER1.RX"), log));
        const CallLog initial = empty_call_log(true);
        for (std::size_t i = 0; i < log.size(); ++i) {
            // Entry i is expected from the file only if its last byte is there. With 300 bytes,
            // entries 0 and 1 end at 144 and 288 and are decoded; entry 2 would end at 432 and
            // keeps its initial value.
            if ((i + 1) * 144 <= size) {
                const std::span<const std::uint8_t, kCallLogEntrySize> record{
                    bytes.data() + i * 144, kCallLogEntrySize};
                // Random bytes have no known meaning, so the expected entry is whatever the
                // decoder makes of the same 144 bytes.
                ASSERT_EQ(log[i], decode_call_log(record)) << "round " << round;
            } else {
                ASSERT_EQ(log[i], initial[i]) << "round " << round;
            }
        }
    }
}

}  // namespace
}  // namespace brelvan
