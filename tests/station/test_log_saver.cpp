// The call logs written while the program runs: which logs count as changed, and the thread
// that writes them without holding up the caller.
#include "station/log_saver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "station/log_files.h"
#include "station/log_writer.h"
#include "station/replace_file.h"
#include "station/station_reset.h"
#include "support/record_samples.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;
using test::sample_entry;

// Returns a string because the images handed to the writer hold their bytes as one. A missing file
// reads as empty.
std::string read_bytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Drops the folder, which differs between runs, and keeps the order, so the comparisons also fix
// the order in which the files are handed out.
std::vector<std::string> names_of(const std::vector<LogFileImage>& images) {
    std::vector<std::string> names;
    for (const LogFileImage& image : images)
        names.push_back(image.path.filename().string());
    return names;
}

class LogSaving : public ::testing::Test {
  protected:
    LogSaving() {
        station_.dataFolder = temp_.str();
        // Instance 2 gives the names DISTR2.RX, OTHER2.RX and OTHER2.TX that the tests expect.
        station_.instanceNumber = "2";
    }
    TempFolder temp_;
    Station station_;
};

// One step in a running sequence: the changes are applied in turn to the same station, so a case
// builds on the logs its predecessors left.
struct ChangeCase {
    const char* what;
    std::function<void(Station&)> change;
    std::vector<std::string> files;
};

TEST_F(LogSaving, EveryKindOfChangeMakesItsLogsFileAndOnlyThat) {
    // Both received logs start with an entry, so that the later steps have something to mark,
    // delete and reset.
    insert_log_entry(station_.otherRxLog, sample_entry(1));
    insert_log_entry(station_.distressRxLog, sample_entry(2));
    const ChangeCase cases[] = {
        {"a call received",
         [](Station& s) {
             CallLogEntry unread = sample_entry(3);
             // Stored as unread so that the later step, which sets read to 1 on this same first
             // entry, really changes a byte.
             unread.read = 0;
             insert_log_entry(s.otherRxLog, unread);
         },
         {"OTHER2.RX"}},
        {"a distress alert received",
         [](Station& s) { insert_log_entry(s.distressRxLog, sample_entry(4)); },
         {"DISTR2.RX"}},
        {"a call sent",
         [](Station& s) { insert_log_entry(s.txLog, sample_entry(5)); },
         {"OTHER2.TX"}},
        {"a call marked read", [](Station& s) { s.otherRxLog[0].read = 1; }, {"OTHER2.RX"}},
        {"a logged call deleted",
         [](Station& s) { s.distressRxLog[0] = CallLogEntry{}; },
         {"DISTR2.RX"}},
        {"the received calls reset",
         [](Station& s) {
             // Only the received calls are chosen, so the sent log must not appear. Both received
             // logs still hold entries here: the delete step emptied only the first distress entry
             // and left the older one behind it.
             ResetChoice choice;
             choice.receivedCalls = true;
             reset_station(s, choice);
         },
         {"DISTR2.RX", "OTHER2.RX"}},
    };
    // The saver takes the logs as they are now for its starting point, so it must be made after
    // the entries above are inserted.
    LogSaver saver(station_);
    EXPECT_TRUE(saver.changed(station_).empty()) << "the logs as read count as written";
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(station_);
        // Asking has an effect: the images returned count as written from then on, which is why
        // the second call in this round finds nothing.
        const std::vector<LogFileImage> images = saver.changed(station_);
        EXPECT_EQ(names_of(images), c.files);
        for (const LogFileImage& image : images) {
            // Finds the log that belongs to the image by its file name, so the bytes are checked
            // against the right one of the three.
            const CallLog& log = image.path.filename() == "DISTR2.RX"   ? station_.distressRxLog
                                 : image.path.filename() == "OTHER2.RX" ? station_.otherRxLog
                                                                        : station_.txLog;
            EXPECT_EQ(image.bytes, log_file_bytes(log));
            EXPECT_EQ(image.bytes.size(), 50u * kCallLogEntrySize);
        }
        EXPECT_TRUE(saver.changed(station_).empty()) << "each change is handed out once";
    }
}

TEST_F(LogSaving, AFailedWriteIsHandedOutAgainAndTheCloseCountsAsWritten) {
    LogSaver saver(station_);
    insert_log_entry(station_.txLog, sample_entry(1));
    ASSERT_EQ(saver.changed(station_).size(), 1u);
    // Takes back the assumption that the handed-out image reached the disk. The log itself has not
    // changed since, so without this call the entry would not be offered again.
    saver.note_failed(tx_log_path(station_));
    EXPECT_EQ(names_of(saver.changed(station_)), std::vector<std::string>{"OTHER2.TX"});
    EXPECT_TRUE(saver.changed(station_).empty());

    insert_log_entry(station_.otherRxLog, sample_entry(2));
    // Makes the current logs the new starting point without handing out images, as fits a caller
    // that has just saved all of them itself.
    saver.note_all_written(station_);
    EXPECT_TRUE(saver.changed(station_).empty());
}

// A log can change in ways its file cannot hold (a text beyond its field is cut there): the
// file's bytes decide, not the log's fields.
TEST_F(LogSaving, AChangeTheFileCannotHoldIsNoChange) {
    insert_log_entry(station_.txLog, sample_entry(1));
    LogSaver saver(station_);
    // The test rests on nine characters filling the field, so that the one appended next is cut
    // off in the file.
    ASSERT_EQ(station_.txLog[0].call.sender.size(), 9u);
    station_.txLog[0].call.sender += "7";
    // Asked twice to show that the ignored change does not stay pending either.
    EXPECT_TRUE(saver.changed(station_).empty());
    EXPECT_TRUE(saver.changed(station_).empty());

    // Flipping the flag changes the record, so a new image is due. It is made while the sender is
    // still one character too long.
    station_.txLog[0].read ^= 1;
    EXPECT_EQ(names_of(saver.changed(station_)), std::vector<std::string>{"OTHER2.TX"});
    // The removed character was never in the image, so the bytes equal those just handed out.
    station_.txLog[0].call.sender.pop_back();
    EXPECT_TRUE(saver.changed(station_).empty()) << "the same bytes as handed out last";
}

TEST_F(LogSaving, FilesTheProgramDidNotWriteStayUntilTheirLogChanges) {
    // Three records only: the program would write fifty.
    Station writer = station_;
    // The entry goes into a copy, so that station_ gets its log from the file alone.
    insert_log_entry(writer.otherRxLog, sample_entry(1));
    // Keeps the first 3 * 144 = 432 bytes of the 7200 that a save would write.
    std::string three = log_file_bytes(writer.otherRxLog).substr(0, 3 * kCallLogEntrySize);
    std::ofstream(other_rx_log_path(station_), std::ios::binary) << three;
    load_logs(station_);
    // Made after loading, so the starting point is the log as read. The short file differs from a
    // full image, but the saver compares images and not the file on disk.
    LogSaver saver(station_);
    EXPECT_TRUE(saver.changed(station_).empty());
    EXPECT_EQ(read_bytes(other_rx_log_path(station_)), three);
}

TEST_F(LogSaving, WithoutADataFolderNothingIsHandedOut) {
    station_.dataFolder.clear();
    LogSaver saver(station_);
    insert_log_entry(station_.txLog, sample_entry(1));
    EXPECT_TRUE(saver.changed(station_).empty());
}

// ---- the writing thread ----

TEST_F(LogSaving, TheWriterWritesTheNewestBytesOfEachFile) {
    LogWriter writer;
    const fs::path a = temp_.path() / "OTHER2.RX";
    const fs::path b = temp_.path() / "OTHER2.TX";
    // Images are queued faster than they may reach the disk. Older ones may be skipped, so only
    // the last one of each path is checked.
    for (int k = 0; k < 20; ++k) {
        writer.write(LogFileImage{a, "a" + std::to_string(k)});
        writer.write(LogFileImage{b, "b" + std::to_string(k)});
    }
    // The writes happen on another thread; reading the files before this returns could find an
    // older image or none.
    writer.wait_until_done();
    EXPECT_EQ(read_bytes(a), "a19");
    EXPECT_EQ(read_bytes(b), "b19");
    EXPECT_TRUE(writer.take_failures().empty());
    EXPECT_FALSE(fs::exists(replacement_path(a)));
}

TEST_F(LogSaving, TheWriterTellsEachFailedFileOnceAndGoesOn) {
    LogWriter writer;
    // The folder does not exist, so this path fails each time. Both paths end in the same name, so
    // failures must be told apart by the full path.
    const fs::path lost = temp_.path() / "gone" / "DISTR2.RX";
    const fs::path kept = temp_.path() / "DISTR2.RX";
    writer.write(LogFileImage{lost, "x"});
    // Waiting between the two writes makes them separate failures. Without it the second image
    // could take the place of the first, and the check for a single report would prove less.
    writer.wait_until_done();
    writer.write(LogFileImage{lost, "y"});
    // A good file after the failed ones shows that the thread is still working.
    writer.write(LogFileImage{kept, "z"});
    writer.wait_until_done();
    EXPECT_EQ(writer.take_failures(), std::vector<fs::path>{lost});
    EXPECT_TRUE(writer.take_failures().empty());
    EXPECT_EQ(read_bytes(kept), "z");
}

TEST_F(LogSaving, TheWriterWritesWhatIsPendingBeforeItEnds) {
    const fs::path path = temp_.path() / "OTHER2.TX";
    {
        // The writer ends with this inner scope and nobody waits for it explicitly, so its
        // destructor has to finish the pending image before the file is read.
        LogWriter writer;
        writer.write(LogFileImage{path, "last"});
    }
    EXPECT_EQ(read_bytes(path), "last");
}

}  // namespace
}  // namespace brelvan
