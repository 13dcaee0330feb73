// The exchange file: the directory rule, the clearing rule between copies, appending, the
// reader's whole records, and the errors a transmission reports.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ether/support/ether_fixture.h"
#include "station/code_tables.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;
using namespace test;

// ---- the directory rule ----

TEST(ExchangeDirectoryRule, TrimsAddsTheSeparatorAndDropsAMissingFolder) {
    TempFolder temp;
    const std::string folder = (temp.path() / "Ether").string();
    fs::create_directory(folder);
    // The rule hands back the folder as text to which a file name can be added directly, so it
    // must end in exactly one separator. The folder has to exist when the rule is asked, which is
    // why it is made one line above.
    EXPECT_EQ(exchange_directory_rule(folder), folder + "/");
    // Blanks on both sides are trimmed and a separator already there is not doubled: "  X/  " and
    // "X" both give "X/".
    EXPECT_EQ(exchange_directory_rule("  " + folder + "/  "), folder + "/");
    EXPECT_EQ(exchange_directory_rule(folder + "-missing"), "");
    EXPECT_EQ(exchange_directory_rule("   "), "");
    EXPECT_EQ(ether_file_path(folder + "/"), folder + "/AETER.DAT");
    // An empty directory gives the bare file name, which the system resolves against the working
    // directory. The fallback for a missing exchange folder rests on this.
    EXPECT_EQ(ether_index_path(""), "AETER.IDX");
}

// ---- opening and the clearing rule ----

TEST_F(EtherTest, TheFirstCopyAloneEmptiesAnOldFileAndStartsAtZero) {
    write_records(dat(), 10);
    // The index is given old content too, so that the check at the end shows both files emptied
    // and not just the data file.
    append_bytes(idx(), std::vector<std::uint8_t>(47, 1));
    open();
    EXPECT_TRUE(station.etherOpen);
    EXPECT_EQ(station.etherDirectory, folder().string() + "/");
    EXPECT_EQ(station.exchangeDirectory, folder().string()) << "the configured folder is kept";
    EXPECT_EQ(size_of(dat()), 0u);
    EXPECT_EQ(reader.position(), 0u);
    EXPECT_TRUE(fs::is_regular_file(idx()));
    EXPECT_EQ(size_of(idx()), 0u);
}

// The counterpart of the test above: the open is the same, but here a reader already holds the
// file, so the three records stay. The reader then starts behind them, at three records, and not
// at zero.
TEST_F(EtherTest, ANewActivationOfTheSameCopyDoesNotEmptyTheFile) {
    open();
    write_records(dat(), 3);
    open();  // the earlier reader still holds the file while the new one opens
    EXPECT_TRUE(station.etherOpen);
    EXPECT_EQ(size_of(dat()), 3 * kEtherRecordSize);
    EXPECT_EQ(reader.position(), 3 * kEtherRecordSize) << "calls not yet polled are skipped";
}

// Another copy of the program in a process of its own: it opens the ether on the folder,
// says so through a pipe, and keeps it open until the test closes the other pipe.
class OtherCopy {
  public:
    // Two pipes set the order between the processes. The parent blocks on the first until the
    // child has tried to open the ether, so the constructor returns with the outcome known. The
    // child blocks on the second until the parent closes it. If a pipe cannot be made, no child is
    // started, opened() stays false and end() returns false.
    explicit OtherCopy(const fs::path& folder) {
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
        pid_ = ::fork();
        // The child gives up its own writing end of the release pipe at once. If it kept that end,
        // its later read would never see the end of the pipe and the process would not finish. It
        // leaves through _exit, so no test code or destructor of the parent's runs a second time
        // in the child.
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            Station station;
            station.exchangeDirectory = folder.string();
            EtherReader reader;
            open_ether(station, reader);
            const char state = station.etherOpen ? 'o' : 'x';
            // One byte carries the outcome: 'o' for an open ether, 'x' for one that did not open.
            // A child that cannot report exits with 2, which end() tells as not normal.
            if (::write(ready[1], &state, 1) != 1) ::_exit(2);
            char byte = 0;
            while (::read(release[0], &byte, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char state = 0;
        // The parent has closed its writing end before this read, so a child that dies without
        // reporting gives the end of the pipe, not an endless wait. That and an 'x' both count as
        // not opened.
        opened_ = ::read(ready[0], &state, 1) == 1 && state == 'o';
        ::close(ready[0]);
    }
    // Ends the child also when a test stops early at a failed ASSERT. After an explicit end() it
    // does nothing.
    ~OtherCopy() { end(); }

    bool opened() const { return opened_; }
    // The other copy ends; true when it ended normally.
    bool end() {
        // A second call stops here, because the first one sets pid_ to -1. Without this the pipe
        // would be closed twice, and waitpid with -1 would wait for whichever child there is.
        if (pid_ <= 0) return false;
        ::close(release_);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

  private:
    // -1 when there is no child to wait for: before the fork, or once end() has collected it.
    pid_t pid_ = -1;
    // The parent's writing end of the release pipe. Closing it is the signal for the child to end;
    // no byte is ever sent through it.
    int release_ = -1;
    bool opened_ = false;
};

TEST_F(EtherTest, ASecondCopyKeepsTheRecordsOfTheFirstAndTheFirstAloneEmptiesThem) {
    // These ten records come from nobody who holds the file, so the first copy empties them. The
    // ten written after it has opened must outlive both the second copy's start and the first
    // copy's end.
    write_records(dat(), 10);
    OtherCopy first(folder());
    ASSERT_TRUE(first.opened());
    EXPECT_EQ(size_of(dat()), 0u) << "the first copy found no other holder";
    write_records(dat(), 10);

    open();  // the second copy
    EXPECT_TRUE(station.etherOpen);
    EXPECT_EQ(size_of(dat()), 10 * kEtherRecordSize);
    EXPECT_EQ(reader.position(), 10 * kEtherRecordSize);

    ASSERT_TRUE(first.end());
    EXPECT_EQ(size_of(dat()), 10 * kEtherRecordSize) << "this copy still holds the file";
    // This copy's own hold has to go first. With the reader still open, the next open would find
    // the file in use and keep the ten records.
    reader.close();
    open();  // the next start of a copy that finds nobody else
    EXPECT_EQ(size_of(dat()), 0u);
    EXPECT_EQ(reader.position(), 0u);
}

TEST_F(EtherTest, ANameThatIsALinkIsNeitherFollowedNorEmptied) {
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "a hard link" : "a symbolic link");
        const fs::path target = folder() / "elsewhere.txt";
        // Both names are cleared for the second round, since making a link fails where the name
        // exists. Removing a symbolic link takes away the link itself and not its target.
        fs::remove(dat());
        fs::remove(target);
        append_bytes(target, std::vector<std::uint8_t>(500, 7));
        if (hard) {
            fs::create_hard_link(target, dat());
        } else {
            fs::create_symlink(target, dat());
        }
        reader.close();
        open();
        EXPECT_FALSE(station.etherOpen);
        EXPECT_EQ(size_of(target), 500u);
        // The two kinds are told apart by their error: ELOOP for the symbolic link, EMLINK for the
        // second name of a file. A hard link looks like an ordinary regular file when opened, so
        // refusing symbolic links alone would let it through.
        EXPECT_EQ(append_record(station, call_to(kOwnMmsi)), hard ? EMLINK : ELOOP);
        EXPECT_EQ(size_of(target), 500u);
    }
}

TEST_F(EtherTest, WithoutTheExchangeFolderTheWorkingDirectoryIsReadAndASendIsToldAsFailed) {
    TempFolder working;
    const fs::path before = fs::current_path();
    // The working directory belongs to the whole process, so the old one is put back at the end
    // for the tests that follow.
    fs::current_path(working.path());
    const std::string gone = (folder() / "gone").string();
    station.exchangeDirectory = gone;
    open();
    EXPECT_EQ(station.etherDirectory, "");
    EXPECT_EQ(station.exchangeDirectory, gone) << "a missing share is not forgotten";
    EXPECT_TRUE(station.etherOpen);
    EXPECT_TRUE(fs::is_regular_file(working.path() / "AETER.DAT"));

    PlainTextLines out;
    // A line left from before shows that a transmission empties the window first: afterwards the
    // error stands at index 0, not behind this line.
    out.add_line("the previous call");
    station.outgoingCall = call_to("211999990", kOwnMmsi);
    // Reading and sending part ways here. The reader has fallen back to the working directory, but
    // a send still goes to the configured folder and reports ENOENT. The file in the working
    // directory stays empty, so a call is not quietly written where no other copy would look for
    // it.
    EXPECT_EQ(transmit_call(station, reader, out, clock), ENOENT);
    ASSERT_GE(out.lines.size(), 4u) << "emptied, then the error line above the call";
    // The error line moves the printed call down by one: date and time are at index 1 here and at
    // index 0 after a successful send.
    EXPECT_EQ(out.lines[0], "** IO-Error Reset: " + std::to_string(ENOENT));
    EXPECT_EQ(out.lines[1], " 24.12.25   14:05:09");
    EXPECT_EQ(out.lines[3], "MMSI .............: 211000010");
    EXPECT_EQ(size_of(working.path() / "AETER.DAT"), 0u);
    EXPECT_EQ(append_record(station, call_to(kOwnMmsi)), ENOENT);

    // The share comes back: sending uses it at once, without a new activation.
    fs::create_directory(gone);
    // Sending does not make the file, so an empty one is put there; with the folder alone the send
    // would still fail.
    std::ofstream(fs::path(gone) / "AETER.DAT").close();
    EXPECT_EQ(transmit_call(station, reader, out, clock), 0);
    EXPECT_EQ(size_of(fs::path(gone) / "AETER.DAT"), kEtherRecordSize);
    EXPECT_EQ(out.lines.at(0), " 24.12.25   14:05:09") << "no error line";
    fs::current_path(before);
}

// ---- appending and reading ----

TEST_F(EtherTest, TransmittingSendsTheIntershipChannelAsItsLastTwoDigits) {
    open();
    station.outgoingCall = call_to("211999990", kOwnMmsi);
    // 172 becomes 72, the number without its leading 1. The change is made in the station's
    // outgoing call itself, so the record written and the call kept there agree byte for byte, as
    // the comparison with the whole file shows.
    station.outgoingCall.channel = 172;
    PlainTextLines out;
    transmit_call(station, reader, out, clock);
    EXPECT_EQ(station.outgoingCall.channel, 72);
    const std::vector<std::uint8_t> file = read_all(dat());
    ASSERT_EQ(file.size(), kEtherRecordSize);
    EXPECT_EQ(file[32], 72);
    EXPECT_EQ(file, bytes_of(station.outgoingCall));
    EXPECT_EQ(out.lines.at(0), " 24.12.25   14:05:09");
}

// ---- the own call, and the calls around it ----

// What happens on the channel between two polls: another copy appends a call for this
// station ('x', each from another sender), or this copy transmits ('o').
struct OwnCallCase {
    const char* name;
    // Read from left to right as the order in the file: "xxoxox" gives two calls from others, an
    // own one, another, an own one and a last one from others, so four calls are to be heard and
    // two passed over.
    const char* between;
};

// GoogleTest finds this by argument lookup and shows the case's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const OwnCallCase& c, std::ostream* out) {
    *out << c.name;
}

class OwnCall : public EtherTest, public ::testing::WithParamInterface<OwnCallCase> {};

TEST_P(OwnCall, OnlyTheOwnRecordIsPassedOverAndEveryOtherCallIsHeardInOrder) {
    open();
    std::vector<std::string> others;
    int own = 0;
    for (const char* c = GetParam().between; *c != 0; ++c) {
        if (*c == 'x') {
            // The sender is made from the count so far, 211310000, then 211310001 and so on. Each
            // call can thus be recognised, and a lost, doubled or swapped one shows in the
            // comparison.
            others.push_back("2113" + std::to_string(10000 + others.size()));
            append_bytes(dat(), bytes_of(call_to(kOwnMmsi, others.back())));
        } else {
            // Addressed to the own MMSI, so that reading it back would show.
            station.outgoingCall = call_to(kOwnMmsi, kOwnMmsi);
            // The count makes the own records differ from one another, so that none can be taken
            // for an earlier one by its bytes.
            station.outgoingCall.position.latitudeFraction = ++own;
            PlainTextLines out;
            transmit_call(station, reader, out, clock);
            ASSERT_FALSE(out.lines.at(0).starts_with("** IO-Error")) << out.lines[0];
        }
    }
    // A run presents at most one call, so there is one run for each call from others and one more.
    // The extra run must present nothing, and for "o" it is the single run that moves past the own
    // record.
    for (std::size_t run = 0; run <= others.size(); ++run)
        poll();
    EXPECT_EQ(sink.presented, others);
    EXPECT_EQ(reader.position(), size_of(dat())) << "everything read";
}

INSTANTIATE_TEST_SUITE_P(Channel, OwnCall,
                         ::testing::Values(OwnCallCase{"ACallJustBeforeTheOwn", "xo"},
                                           OwnCallCase{"ACallJustAfterTheOwn", "ox"},
                                           OwnCallCase{"CallsAroundTwoOwnOnes", "xxoxox"},
                                           OwnCallCase{"TheOwnAlone", "o"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(EtherTest, ADistressAlertAppendedJustBeforeTheOwnCallIsShownAndLogged) {
    open();
    // The alert has no addressee and comes before the own record in the file. It would be lost if
    // the reader simply jumped to the file's end after a transmission.
    EtherRecord alert = call_to("", "211444440", CALL_DISTRESS);
    alert.distressMmsi = alert.sender;
    append_bytes(dat(), bytes_of(alert));
    station.outgoingCall = call_to("211999990", kOwnMmsi);
    PlainTextLines out;
    transmit_call(station, reader, out, clock);
    poll();
    EXPECT_EQ(sink.presented, std::vector<std::string>{"211444440"});
    EXPECT_EQ(station.distressRxLog[0].call, alert);
    EXPECT_EQ(station.distressRxLog[0].read, 0);
}

TEST_F(EtherTest, AnotherCopysCallLikeTheOwnToTheByteIsHeardOnce) {
    open();
    // Two copies with the same MMSI (a copied configuration) send the same call.
    station.outgoingCall = call_to(kOwnMmsi, "211555550");
    // The file comes to hold three equal records: another copy's, the own one, another copy's.
    // Bytes alone cannot tell which to pass over, so the place of the own append has to count as
    // well. The third poll shows that nothing more is presented.
    append_bytes(dat(), bytes_of(station.outgoingCall));
    PlainTextLines out;
    transmit_call(station, reader, out, clock);
    append_bytes(dat(), bytes_of(station.outgoingCall));
    poll();
    poll();
    poll();
    EXPECT_EQ(sink.presented, (std::vector<std::string>{"211555550", "211555550"}))
        << "of three equal records only the one this copy wrote is passed over";
}

TEST_F(EtherTest, AFileEmptiedAfterTheOwnCallHasTheNextCallHeardAtItsPlace) {
    open();
    write_records(dat(), 2);
    poll();
    station.outgoingCall = call_to("211999990", kOwnMmsi);
    PlainTextLines out;
    transmit_call(station, reader, out, clock);  // lands at record 2
    fs::resize_file(dat(), 0);
    write_records(dat(), 2);
    // The new call lies at the very offset noted for the own record, but its bytes differ. Place
    // alone must therefore not decide either, or this call would be lost.
    append_bytes(dat(), bytes_of(call_to(kOwnMmsi, "211666660")));  // at record 2 as well
    poll();
    EXPECT_EQ(sink.presented, std::vector<std::string>{"211666660"});
}

TEST_F(EtherTest, AReaderFarBehindPassesOverEveryOwnCallItSentMeanwhile) {
    open();
    std::vector<std::string> others;
    // No poll runs inside this loop, so the reader has a hundred own records to keep in mind at
    // once, alternating with a hundred calls it must present.
    for (int i = 0; i < 100; ++i) {
        others.push_back("2113" + std::to_string(10000 + i));
        append_bytes(dat(), bytes_of(call_to(kOwnMmsi, others.back())));
        station.outgoingCall = call_to(kOwnMmsi, kOwnMmsi);
        station.outgoingCall.position.latitudeFraction = i;
        PlainTextLines out;
        transmit_call(station, reader, out, clock);  // one own call after each of theirs
    }
    for (std::size_t run = 0; run <= others.size(); ++run)
        poll();
    EXPECT_EQ(sink.presented, others);
}

// Where the system does not tell the offset of an append, the own record is the first one
// with its bytes from the read position on.
TEST_F(EtherTest, AnOwnRecordOfUnknownPlaceIsTheFirstWithItsBytes) {
    open();
    const EtherRecord own = call_to(kOwnMmsi, kOwnMmsi);
    append_bytes(dat(), bytes_of(call_to(kOwnMmsi, "211444440")));
    append_bytes(dat(), bytes_of(own));
    append_bytes(dat(), bytes_of(own));  // another copy with the same MMSI sent the same
    // An offset of -1 stands for an unknown place. The note is used up by the first match: the
    // first poll presents 211444440, the second passes over one own record and presents its twin,
    // the third finds nothing.
    reader.skip_own_record(-1, encode_ether(own));
    for (int run = 0; run < 3; ++run)
        poll();
    EXPECT_EQ(sink.presented, (std::vector<std::string>{"211444440", kOwnMmsi}));
}

TEST_F(EtherTest, AppendedOwnRecordsAreReadBack) {
    open();
    // Appending directly does not tell the reader about the record; the skipping belongs to
    // transmit_call, which is given the reader. So this call is heard like one from another copy.
    EXPECT_EQ(append_record(station, call_to(kOwnMmsi, "211444440")), 0);
    poll();
    EXPECT_EQ(sink.presented, std::vector<std::string>{"211444440"});
}

TEST_F(EtherTest, APartialRecordWaitsUntilALaterWriteCompletesIt) {
    open();
    const std::vector<std::uint8_t> first = bytes_of(call_to(kOwnMmsi, "211111110"));
    const std::vector<std::uint8_t> second = bytes_of(call_to(kOwnMmsi, "211222220"));
    // With 100 bytes there is no whole record yet, and the position must stay at 0. Moving on by
    // the bytes seen would put later reads out of step with the record boundaries.
    append_bytes(dat(), {first.begin(), first.begin() + 100});
    EXPECT_FALSE(reader.has_record());
    poll();
    EXPECT_TRUE(sink.presented.empty());
    EXPECT_EQ(reader.position(), 0u);

    std::vector<std::uint8_t> rest(first.begin() + 100, first.end());
    rest.insert(rest.end(), second.begin(), second.begin() + 50);
    append_bytes(dat(), rest);  // the first record's end and half of the next
    poll();
    EXPECT_EQ(sink.presented, std::vector<std::string>{"211111110"});
    // The 50 bytes of the second record are left waiting in the same way as the first record's
    // were.
    poll();
    EXPECT_EQ(sink.presented.size(), 1u);
    append_bytes(dat(), {second.begin() + 50, second.end()});
    poll();
    EXPECT_EQ(sink.presented, (std::vector<std::string>{"211111110", "211222220"}));
}

TEST_F(EtherTest, MovingToTheEndStopsBeforeARecordStillBeingWritten) {
    open();
    write_records(dat(), 3);
    const std::vector<std::uint8_t> other = bytes_of(call_to(kOwnMmsi, "211333330"));
    // The end is rounded down to whole records: three records and 40 bytes give a position of
    // three records. Stopping at the true end would make the next read begin inside a record.
    append_bytes(dat(), {other.begin(), other.begin() + 40});  // another copy's write under way
    EXPECT_EQ(reader.seek_to_end(), 0);
    EXPECT_EQ(reader.position(), 3 * kEtherRecordSize);
    append_bytes(dat(), {other.begin() + 40, other.end()});
    append_bytes(dat(), {other.begin(), other.begin() + 70});  // and the next one
    EXPECT_EQ(reader.seek_to_end(), 0);
    EXPECT_EQ(reader.position(), 4 * kEtherRecordSize) << "in whole records";
    // This completes the fifth record. The fourth had the same bytes but lay before the position
    // after the second move, so the call is heard once.
    append_bytes(dat(), {other.begin() + 70, other.end()});
    poll();
    EXPECT_EQ(sink.presented, std::vector<std::string>{"211333330"}) << "read whole, in step";
}

// ---- content replaced under the reader ----

// The reader stands after ten records (all for other ships); the file is then emptied and
// written again before the next poll, with a call for this station first. The records are
// told apart by the one before the read position, so every record here is another one.
struct RewrittenCase {
    const char* name;
    // The new content has one record more than this number: 4, 10 or 15 against the 10 before.
    // Only the first case shows in the file's size as a shrinking.
    int others;  // records for other ships after the call, in the new content
};

void PrintTo(const RewrittenCase& c, std::ostream* out) {
    *out << c.name;
}

class Rewritten : public EtherTest, public ::testing::WithParamInterface<RewrittenCase> {};

TEST_P(Rewritten, TheNewContentIsReadFromItsStart) {
    open();
    for (int i = 0; i < 10; ++i)
        append_bytes(dat(), bytes_of(call_to("211999990", "2118000" + std::to_string(10 + i))));
    // One poll passes over all ten records, since none of them is a call for this station.
    poll();
    ASSERT_EQ(reader.position(), 10 * kEtherRecordSize);
    fs::resize_file(dat(), 0);
    append_bytes(dat(), bytes_of(call_to(kOwnMmsi, "211555550")));
    // The senders begin with 2119 where the old ones began with 2118. In the case of equal length
    // the record before the read position was from 211800019 and is now from 211900018, which is
    // how the change is noticed although the size is the same.
    for (int i = 0; i < GetParam().others; ++i)
        append_bytes(dat(), bytes_of(call_to("211999990", "2119000" + std::to_string(10 + i))));
    poll();
    EXPECT_EQ(sink.presented, std::vector<std::string>{"211555550"});
    poll();
    EXPECT_EQ(reader.position(), size_of(dat()));
}

INSTANTIATE_TEST_SUITE_P(Sizes, Rewritten,
                         ::testing::Values(RewrittenCase{"ShorterThanBefore", 3},
                                           RewrittenCase{"AsLongAsBefore", 9},
                                           RewrittenCase{"LongerThanBefore", 14}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(EtherTest, AFileEmptiedUnderTheReaderIsReadFromItsStart) {
    open();
    write_records(dat(), 10);
    poll();
    fs::resize_file(dat(), 0);
    // A poll on the emptied file presents nothing but must take the position back to 0, so that
    // the call written next is read from its start.
    poll();
    EXPECT_EQ(reader.position(), 0u);
    append_bytes(dat(), bytes_of(call_to(kOwnMmsi, "211555550")));
    poll();
    EXPECT_EQ(sink.presented, std::vector<std::string>{"211555550"});
}

TEST_F(EtherTest, ABusyChannelIsReadWholeAcrossReadsOneCallARun) {
    open();
    // More records than one read takes, with calls for this station among them.
    const std::vector<int> callsAt = {0, 479, 480, 481, 1100, 1999};
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> expected;
    for (int i = 0; i < 2000; ++i) {
        const bool mine = std::find(callsAt.begin(), callsAt.end(), i) != callsAt.end();
        // The sender carries the record's index: the call at 479 comes from 211001479, so a
        // failure shows which place was missed.
        if (mine) expected.push_back("21100" + std::to_string(1000 + i));
        const std::vector<std::uint8_t> record =
            bytes_of(mine ? call_to(kOwnMmsi, expected.back()) : call_to("211999990"));
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    append_bytes(dat(), bytes);
    // One run for each of the six calls and one that must present nothing. Records for other ships
    // do not use up runs: between the calls at 1100 and 1999 a single run passes over 898 of them.
    for (std::size_t run = 0; run < callsAt.size() + 1; ++run)
        poll();
    EXPECT_EQ(sink.presented, expected);
    EXPECT_EQ(reader.position(), 2000 * kEtherRecordSize);
}

// ---- the sharing of the files ----

class Umask {
  public:
    // umask sets the new mask and returns the old one, which is kept for the destructor. The mask
    // holds for the whole process, so it would otherwise reach into later tests.
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    ~Umask() { ::umask(old_); }

  private:
    mode_t old_;
};

mode_t mode_of(const fs::path& file) {
    struct stat status {};
    // Keeps the permission bits with the set-id and sticky bits and drops the file type. A file
    // that cannot be examined gives 0, which matches none of the expected modes.
    return ::stat(file.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

TEST_F(EtherTest, NewFilesMayBeWrittenByEveryoneWhoMayWriteTheFolderWhateverTheUmask) {
    // Under this mask a file merely created with 0666 would end up as 0644, so the expected modes
    // hold only if they are set regardless of the mask.
    const Umask umask022(022);
    // The right to write the folder decides, not the right to read it: in 0775 others may list the
    // folder, yet the file gives them nothing (0660). The sticky and set-group bits do not carry
    // over to the files.
    for (const auto& [folderMode, fileMode] : std::vector<std::pair<mode_t, mode_t>>{
             {0777, 0666}, {01777, 0666}, {02770, 0660}, {0775, 0660}, {0755, 0600}}) {
        SCOPED_TRACE(folderMode);
        const fs::path share = folder() / ("share" + std::to_string(folderMode));
        fs::create_directory(share);
        // The mode is set explicitly because the mask also applies to new folders and would turn
        // 0777 into 0755.
        ASSERT_EQ(::chmod(share.c_str(), folderMode), 0);
        station.exchangeDirectory = share.string();
        open();
        EXPECT_TRUE(station.etherOpen);
        EXPECT_EQ(mode_of(share / "AETER.DAT"), fileMode);
        EXPECT_EQ(mode_of(share / "AETER.IDX"), fileMode);
    }
}

TEST_F(EtherTest, AnExistingFileKeepsItsPermissions) {
    write_records(dat(), 3);
    // 0640 is none of the modes a new file gets in the test above, so finding it again shows that
    // the file was emptied in place and neither made anew nor given other permissions.
    ASSERT_EQ(::chmod(dat().c_str(), 0640), 0);
    open();
    EXPECT_TRUE(station.etherOpen);
    EXPECT_EQ(size_of(dat()), 0u);
    EXPECT_EQ(mode_of(dat()), 0640u);
}

// ---- the error lines ----

TEST_F(EtherTest, AFileThatCannotBeOpenedGivesTheResetLineBeforeTheCall) {
    open();
    reader.close();
    fs::remove(dat());
    // A folder under the file's name makes opening for writing fail with EISDIR. A failure to open
    // is told with the word Reset, a failure while writing with the word Write.
    fs::create_directory(dat());  // not a file one can write to
    station.outgoingCall = call_to("211999990", kOwnMmsi);
    PlainTextLines out;
    EXPECT_EQ(transmit_call(station, reader, out, clock), EISDIR);
    ASSERT_GE(out.lines.size(), 3u);
    EXPECT_EQ(out.lines[0], "** IO-Error Reset: " + std::to_string(EISDIR));
    EXPECT_EQ(out.lines[1], " 24.12.25   14:05:09");
    EXPECT_EQ(out.lines[3], "MMSI .............: 211000010");
    EXPECT_EQ(append_record(station, call_to(kOwnMmsi)), EISDIR);
}

// A transmission in a process of its own whose files may not grow beyond a limit; the
// lines it printed come back through a pipe, one a line.
std::vector<std::string> transmit_with_file_limit(const fs::path& folder, rlim_t limit) {
    int lines[2];
    if (::pipe(lines) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(lines[0]);
        // By default this signal ends a process that writes beyond its limit. Ignored, it lets the
        // write fail with EFBIG, the error the test wants to see reported.
        std::signal(SIGXFSZ, SIG_IGN);
        Station station;
        station.exchangeDirectory = folder.string();
        EtherReader reader;
        open_ether(station, reader);
        // Set after the ether is open, so that the limit meets the transmission alone. It is the
        // hard limit too, which an ordinary process cannot raise again; in the child it leaves the
        // test process as it was.
        const rlimit size{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &size);
        station.outgoingCall = call_to("211999990", kOwnMmsi);
        PlainTextLines out;
        FakeClock clock;
        transmit_call(station, reader, out, clock);
        for (const std::string& line : out.lines) {
            const std::string text = line + "\n";
            // The limit counts for regular files and not for pipes, so the lines still get through
            // with a limit of 0.
            if (::write(lines[1], text.data(), text.size()) < 0) ::_exit(2);
        }
        ::_exit(0);
    }
    ::close(lines[1]);
    std::string text;
    char buffer[256];
    // The pipe is read to its end before the child is waited for. The other way round, a child
    // blocked on a full pipe and a parent waiting for it would hold each other up.
    for (ssize_t got; (got = ::read(lines[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(lines[0]);
    ::waitpid(pid, nullptr, 0);
    std::vector<std::string> result;
    // Empty lines are kept, because the tests address the lines by index. Text behind the last
    // newline is dropped.
    for (std::size_t from = 0, end; (end = text.find('\n', from)) != std::string::npos;
         from = end + 1)
        result.push_back(text.substr(from, end - from));
    return result;
}

TEST_F(EtherTest, AWriteThatFailsOrFallsShortGivesTheWriteLine) {
    const std::vector<std::string> full = transmit_with_file_limit(folder(), 0);
    ASSERT_FALSE(full.empty());
    EXPECT_EQ(full[0], "** IO-Error Write: " + std::to_string(EFBIG));
    EXPECT_EQ(full[3], "MMSI .............: 211000010") << "the call is printed after it";
    EXPECT_EQ(size_of(dat()), 0u);

    // The first 100 bytes fit and the rest does not, so a part of a record is in the file when the
    // error comes. It has to be cut off again, or the records appended later would be out of step
    // for every reader.
    const std::vector<std::string> shortWrite = transmit_with_file_limit(folder(), 100);
    ASSERT_FALSE(shortWrite.empty());
    EXPECT_EQ(shortWrite[0], "** IO-Error Write: " + std::to_string(EFBIG))
        << "the file at its size limit";
    EXPECT_EQ(size_of(dat()), 0u) << "the part of the record written is cut off again";
}

}  // namespace
}  // namespace brelvan
