// The channel log on the exchange file: opening at the end, paging back, new records, a record
// completed later, a file emptied under it, the filters and the stations heard, and that it
// never writes the file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "ether/exchange_file.h"
#include "instructor/call_form.h"
#include "instructor/channel_log.h"
#include "instructor/class_list.h"
#include "station/clock.h"

namespace brelvan {
namespace {

// Counts the bytes the log reads through it.
class CountingSource final : public RecordSource {
  public:
    explicit CountingSource(std::string path) : file_(std::move(path)) {}
    int refresh() override { return file_.refresh(); }
    std::uint64_t size() const override { return file_.size(); }
    std::size_t read_at(std::uint64_t offset, std::span<std::uint8_t> bytes) override {
        const std::size_t n = file_.read_at(offset, bytes);
        // Adds what was delivered, not what was asked for, so a short read at the file's end
        // counts only its real bytes.
        bytesRead += n;
        return n;
    }
    // Public so that a test can set it back to 0 and measure one step alone.
    std::uint64_t bytesRead = 0;

  private:
    FileRecordSource file_;
};

// Composes a record from the few fields these tests vary. The course's own station is passed
// empty, so `from` must be given. The result is dereferenced unchecked: a kind that needs further
// fields, such as a relay with its distress MMSI, can't be made here.
EtherRecord call_from(const std::string& from, const char* kind = "individual",
                      const std::string& to = "211999990") {
    CallForm s;
    s.call = kind;
    s.from = from;
    // Other kinds drop the default destination, since all_ships, for one, refuses a `to`.
    if (std::string(kind) == "individual" || std::string(kind) == "test") s.to = to;
    // An individual call to a ship is refused without a channel.
    if (std::string(kind) == "individual") s.channel = "72";
    return *compose_call(s, "").record;
}

class ChannelLogTest : public ::testing::Test {
  protected:
    // The file has to exist, even empty, before a log opens it: open() fails on a missing one.
    void SetUp() override {
        path = (folder.path() / "AETER.DAT").string();
        std::ofstream(path, std::ios::binary).flush();
        classList.add({"211999990", "Anna", "1"});
        classList.add({"244556670", "Ben", "2"});
    }
    // A count below kEtherRecordSize leaves a record cut short at the end of the file, as a reader
    // meets it in the middle of another program's write.
    void append(const EtherBytes& bytes, std::size_t count = kEtherRecordSize) {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(count));
    }
    void append(const EtherRecord& r) { append(encode_ether(r)); }
    void empty_file() { std::ofstream(path, std::ios::binary | std::ios::trunc).flush(); }

    TempFolder folder;
    std::string path;
    ClassList classList;
    // Rows that come in by poll() carry this value as their arrivalDays.
    FakeClock clock{46000.5};
};

// One record lies in the file before open() and two come after it. Only the later two get an
// arrival time, since the log can't know when the first was written.
TEST_F(ChannelLogTest, OpensAtTheEndAndTakesWhatIsNewOnEachPoll) {
    append(call_from("244556670"));
    FileRecordSource source(path);
    ChannelLog log(source, clock, &classList);
    ASSERT_EQ(log.open(), 0);
    ASSERT_EQ(log.rows().size(), 1u);
    EXPECT_FALSE(log.rows()[0].arrivalDays) << "already in the file when the log opened";
    EXPECT_EQ(log.poll(), 0u);
    append(call_from("211999990", "test", "244556670"));
    append(call_from("002111240", "distress"));
    EXPECT_EQ(log.poll(), 2u);
    ASSERT_EQ(log.rows().size(), 3u);
    // The index is the record's place in the file counted from 0, so the first polled record is 1
    // here.
    EXPECT_EQ(log.rows()[1].index, 1u);
    EXPECT_EQ(*log.rows()[1].arrivalDays, 46000.5);
    EXPECT_EQ(log.rows()[1].fromName, "Anna");
    EXPECT_TRUE(log.rows()[2].distress);
}

// The first 50 bytes must neither make a row nor move the log's position. If the position moved,
// the rest would be read as the start of another record and the row would come out damaged.
TEST_F(ChannelLogTest, ARecordCompletedLaterIsReadOnceWhole) {
    FileRecordSource source(path);
    ChannelLog log(source, clock, &classList);
    ASSERT_EQ(log.open(), 0);
    const EtherBytes bytes = encode_ether(call_from("244556670"));
    append(bytes, 50);
    EXPECT_EQ(log.poll(), 0u) << "a record still being written is not read";
    {
        // Written by hand because append() takes its bytes from the front of the record.
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out.write(reinterpret_cast<const char*>(bytes.data()) + 50, kEtherRecordSize - 50);
    }
    ASSERT_EQ(log.poll(), 1u);
    EXPECT_FALSE(log.rows()[0].damaged);
    EXPECT_EQ(log.rows()[0].from, "244556670");
}

// Covers two ways a file can be emptied between polls. The first leaves it shorter than the log's
// position, the second leaves it longer, where the size alone looks like plain growth.
TEST_F(ChannelLogTest, AFileEmptiedUnderTheLogIsReadFromItsStart) {
    append(call_from("244556670"));
    append(call_from("211999990"));
    FileRecordSource source(path);
    ChannelLog log(source, clock, &classList);
    ASSERT_EQ(log.open(), 0);
    ASSERT_EQ(log.rows().size(), 2u);

    // Emptied: shorter than the position.
    empty_file();
    append(call_from("002111240", "all_ships"));
    // The position stood after two records and the file now holds one, so the log starts over and
    // the index is 0 again.
    EXPECT_EQ(log.poll(), 1u);
    EXPECT_EQ(log.restarts(), 1);
    EXPECT_EQ(log.rows().back().index, 0u);
    EXPECT_EQ(log.rows().back().callType, "all_ships");

    // Emptied and written anew beyond the old position before the log looked.
    empty_file();
    append(call_from("211999990", "test", "002111240"));
    append(call_from("244556670", "test", "002111240"));
    // The position stood after one record and the file now holds two. Taken for growth, this would
    // give 1 new record; the 2 shows that the log went back to the start.
    EXPECT_EQ(log.poll(), 2u);
    EXPECT_EQ(log.restarts(), 2);
    EXPECT_EQ(log.rows().back().from, "244556670");
}

// A log opened too early must stay usable: it reports the error, leaves the folder alone and picks
// the file up on a later poll.
TEST_F(ChannelLogTest, AMissingFileIsNeverMade) {
    std::filesystem::remove(path);
    FileRecordSource source(path);
    ChannelLog log(source, clock, &classList);
    EXPECT_NE(log.open(), 0);
    EXPECT_EQ(log.poll(), 0u);
    EXPECT_NE(log.last_error(), 0);
    EXPECT_FALSE(std::filesystem::exists(path));

    // Made later by a copy, with what the class sent meanwhile: opened at its end.
    std::vector<std::uint8_t> many;
    // Two blocks, so that taking everything and taking only the end give different counts.
    for (std::size_t i = 0; i < 2 * ChannelLog::kBlockRecords; ++i) {
        const EtherBytes b = encode_ether(call_from("244556670"));
        many.insert(many.end(), b.begin(), b.end());
    }
    // The temporary stream closes at the end of this statement, so the poll below finds the whole
    // file on disk.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(many.data()),
               static_cast<std::streamsize>(many.size()));
    // The first poll that finds the file acts like open(): it takes the last block only, and the
    // front row is therefore record kBlockRecords, not 0.
    EXPECT_EQ(log.poll(), ChannelLog::kBlockRecords);
    EXPECT_EQ(log.rows().front().index, ChannelLog::kBlockRecords);
    append(call_from("211999990"));
    EXPECT_EQ(log.poll(), 1u);
}

// The link points to a file with a good record in it, so the refusal can only come from the link
// itself.
TEST_F(ChannelLogTest, ALinkIsNotRead) {
    append(call_from("244556670"));
    const std::string link = (folder.path() / "LINK.DAT").string();
    std::filesystem::create_symlink(path, link);
    FileRecordSource source(link);
    ChannelLog log(source, clock, nullptr);
    EXPECT_NE(log.open(), 0);
}

// The four records get the indexes 0 to 3, and the third is all zero bytes. It is still counted as
// a row, so the record after it keeps index 3.
TEST_F(ChannelLogTest, FiltersByStationAndCallTypeAndKeepsTheStationsHeard) {
    FileRecordSource source(path);
    ChannelLog log(source, clock, &classList);
    ASSERT_EQ(log.open(), 0);
    append(call_from("211999990", "individual", "244556670"));
    append(call_from("244556670", "test", "002111240"));
    append(EtherBytes{});
    append(call_from("211999990", "test", "002111240"));
    ASSERT_EQ(log.poll(), 4u);
    EXPECT_TRUE(log.rows()[2].damaged);

    // An empty filter lets damaged rows through as well.
    EXPECT_EQ(log.filtered({}).size(), 4u);
    // Record 0 has the station as destination, record 1 as sender.
    EXPECT_EQ(log.filtered({"244556670", std::nullopt}).size(), 2u) << "sender or destination";
    EXPECT_EQ(log.filtered({"", CallKind::Test}).size(), 2u);
    // Both conditions must hold: record 0 is this station's too but an individual call, record 1
    // is a test of another station, so record 3 is left.
    const std::vector<const LogRow*> anna = log.filtered({"211999990", CallKind::Test});
    ASSERT_EQ(anna.size(), 1u);
    EXPECT_EQ(anna[0]->index, 3u);

    // Only senders are heard. 002111240 is called twice here but sends nothing, so it isn't in the
    // map.
    ASSERT_EQ(log.heard().size(), 2u) << "a damaged record is no station";
    const HeardStation& a = log.heard().at("211999990");
    EXPECT_EQ(a.name, "Anna");
    EXPECT_EQ(a.lastIndex, 3u);
    EXPECT_EQ(a.lastCall, "test");
}

// Counts bytes instead of measuring time, so the result doesn't depend on the machine. The cost of
// opening must be one block, whatever the file's length.
TEST_F(ChannelLogTest, AMillionRecordsOpenReadingOnlyTheLastBlockAndPageBack) {
    constexpr std::uint64_t kRecords = 1'000'000;
    // A sparse file: the records before the last ten read as zero bytes (damaged rows).
    std::filesystem::resize_file(path, (kRecords - 10) * kEtherRecordSize);
    for (int i = 0; i < 10; ++i)
        append(call_from("244556670"));
    ASSERT_EQ(std::filesystem::file_size(path), kRecords * kEtherRecordSize);

    CountingSource source(path);
    ChannelLog log(source, clock, &classList);
    ASSERT_EQ(log.open(), 0);
    EXPECT_EQ(source.bytesRead, ChannelLog::kBlockRecords * kEtherRecordSize);
    ASSERT_EQ(log.rows().size(), ChannelLog::kBlockRecords);
    EXPECT_EQ(log.rows().back().index, kRecords - 1);
    EXPECT_FALSE(log.rows().back().damaged);
    EXPECT_EQ(log.heard().at("244556670").lastIndex, kRecords - 1);

    // The same open on a file of ten records reads those ten only.
    TempFolder small;
    const std::string smallPath = (small.path() / "AETER.DAT").string();
    std::filesystem::copy_file(path, smallPath);
    // Cutting the copy keeps its first ten records, which are zero bytes. That is enough here, as
    // only the bytes read are counted.
    std::filesystem::resize_file(smallPath, 10 * kEtherRecordSize);
    CountingSource smallSource(smallPath);
    ChannelLog smallLog(smallSource, clock, nullptr);
    ASSERT_EQ(smallLog.open(), 0);
    EXPECT_EQ(smallSource.bytesRead, 10 * kEtherRecordSize);

    source.bytesRead = 0;
    EXPECT_EQ(log.page_back(), ChannelLog::kBlockRecords);
    EXPECT_EQ(source.bytesRead, ChannelLog::kBlockRecords * kEtherRecordSize);
    // Two blocks are now held, so the front row lies two blocks before the end: 1,000,000 - 2 *
    // kBlockRecords.
    EXPECT_EQ(log.rows().front().index, kRecords - 2 * ChannelLog::kBlockRecords);
    EXPECT_EQ(log.rows().size(), 2 * ChannelLog::kBlockRecords);
    EXPECT_FALSE(log.at_file_start());
    // A poll after paging back still takes only what is new.
    source.bytesRead = 0;
    // Paging back moves the front of the rows only. If it moved the reading position too, this
    // poll would bring old records again.
    append(call_from("211999990"));
    EXPECT_EQ(log.poll(), 1u);
    EXPECT_EQ(log.rows().back().index, kRecords);
    EXPECT_LE(source.bytesRead, 2 * kEtherRecordSize) << "the record before and the new one";
}

// The numbers hold while one block is smaller than 300 records and two blocks are not; a change of
// kBlockRecords outside that range needs another count here.
TEST_F(ChannelLogTest, PagingBackReachesTheFileStart) {
    for (int i = 0; i < 300; ++i)
        append(call_from("244556670"));
    FileRecordSource source(path);
    ChannelLog log(source, clock, nullptr);
    ASSERT_EQ(log.open(), 0);
    EXPECT_EQ(log.page_back(), 300u - ChannelLog::kBlockRecords);
    EXPECT_TRUE(log.at_file_start());
    // At the start of the file a further page is no error, it just adds nothing.
    EXPECT_EQ(log.page_back(), 0u);
    ASSERT_EQ(log.rows().size(), 300u);
    // Older rows must go in front and in file order: a gap or a doubled record where the two
    // blocks meet would shift the indexes from there on.
    for (std::size_t i = 0; i < log.rows().size(); ++i)
        EXPECT_EQ(log.rows()[i].index, i);
}

TEST_F(ChannelLogTest, TheLogNeverWritesNorHoldsTheFile) {
    append(call_from("244556670"));
    ::chmod(path.c_str(), 0444);
    // Taken after the last append, so any later change of the time would come from the log.
    const auto before = std::filesystem::last_write_time(path);
    FileRecordSource source(path);
    ChannelLog log(source, clock, nullptr);
    ASSERT_EQ(log.open(), 0) << "a file the instructor may only read is enough";
    log.poll();
    log.page_back();
    EXPECT_EQ(std::filesystem::file_size(path), kEtherRecordSize);
    EXPECT_EQ(std::filesystem::last_write_time(path), before);
    ::chmod(path.c_str(), 0644);
    // The copies may empty a file no copy holds: the log takes no hold on it.
    EXPECT_TRUE(clear_unheld_file(path));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

}  // namespace
}  // namespace brelvan
