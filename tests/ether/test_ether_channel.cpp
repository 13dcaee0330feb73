// The channel as the trainee is to see it, and the reader kept on the configured exchange
// folder: a folder missing at the start is taken up once it is there, a changed one at its
// file's end, an unchanged one keeps the reader's place.
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "ether/ether_channel.h"
#include "ether/support/ether_fixture.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;
using namespace test;
using Callers = std::vector<std::string>;

// Adds the channel to the exchange folder fixture, with two ways to poll: heard() reads where the
// reader stands, and follow_and_hear() first lets the channel move the reader. Tests that check
// the result of the move call the two steps apart.
class EtherChannelTest : public EtherTest {
  protected:
    Callers heard() {
        // The sink gathers callers over all polls, so it is emptied first and the result holds
        // this poll's callers only.
        sink.presented.clear();
        poll();
        return sink.presented;
    }
    // One poll of the program: the channel follows the configured folder, then the poll.
    Callers follow_and_hear() {
        // The move comes before the poll, so that a changed folder is already the one being read.
        channel.follow_exchange_directory(station, reader);
        return heard();
    }
    EtherChannel channel;
};

TEST_F(EtherChannelTest, AFolderMissingAtTheStartIsTakenUpByThePollOnceItIsThere) {
    TempFolder working;
    const fs::path before = fs::current_path();
    // While the exchange folder is missing, the ether's files go to the current directory, so that
    // is moved to a temporary folder for the length of the test.
    fs::current_path(working.path());
    const fs::path share = folder() / "share";
    station.exchangeDirectory = share.string();
    channel.open(station, reader);
    ChannelState s = channel.state(station);
    EXPECT_EQ(s.fault, ChannelFault::FolderMissing);
    EXPECT_EQ(s.folder, share.string());

    EXPECT_FALSE(channel.follow_exchange_directory(station, reader)) << "nothing to move to";
    // An empty directory makes the file names relative, which is the current directory set above.
    EXPECT_EQ(station.etherDirectory, "");

    fs::create_directory(share);
    // Addressed to the station itself, so it would be presented if the reader started at the
    // beginning of the file instead of its end.
    append_bytes(share / "AETER.DAT", bytes_of(call_to(kOwnMmsi, "211333330")));  // before
    EXPECT_EQ(follow_and_hear(), Callers{}) << "the reader starts at the file's end";
    EXPECT_EQ(station.etherDirectory, share.string() + "/");
    EXPECT_TRUE(station.etherOpen);
    s = channel.state(station);
    EXPECT_EQ(s.fault, ChannelFault::None);
    EXPECT_EQ(s.folder, share.string()) << "shown without its final separator";

    append_bytes(share / "AETER.DAT", bytes_of(call_to(kOwnMmsi, "211444440")));
    EXPECT_EQ(follow_and_hear(), Callers{"211444440"});
    // Must run before the temporary folder is removed at the end of the test. The checks above are
    // EXPECTs, which do not leave the test when they fail.
    fs::current_path(before);
}

TEST_F(EtherChannelTest, TheSameFolderKeepsTheReadersPlaceAChangedOneStartsAtItsEnd) {
    channel.open(station, reader);
    // Written after the opening and before the next poll. If following an unchanged folder opened
    // it again at its end, this call would be lost.
    append_bytes(dat(), bytes_of(call_to(kOwnMmsi, "211111110")));
    EXPECT_FALSE(channel.follow_exchange_directory(station, reader));
    EXPECT_EQ(heard(), Callers{"211111110"}) << "a call not yet polled is kept";

    const fs::path other = folder() / "other";
    fs::create_directory(other);
    append_bytes(other / "AETER.DAT", bytes_of(call_to(kOwnMmsi, "211222220")));
    station.exchangeDirectory = other.string() + "/";
    // Two calls must stay unheard after the move: 211222220, already in the new file, and this
    // one, which reaches the old file while the reader is still there. Only 211444440, written
    // after the move, is heard.
    append_bytes(dat(), bytes_of(call_to(kOwnMmsi, "211333330")));  // on the old folder
    EXPECT_TRUE(channel.follow_exchange_directory(station, reader));
    EXPECT_EQ(heard(), Callers{}) << "the new file's records before the move are not read";
    append_bytes(other / "AETER.DAT", bytes_of(call_to(kOwnMmsi, "211444440")));
    EXPECT_EQ(follow_and_hear(), Callers{"211444440"});
}

TEST_F(EtherChannelTest, AFileThatCannotBeOpenedIsToldAndTriedAgainUntilItCan) {
    // A folder under the file's name makes the opening fail with EISDIR, whatever rights the user
    // running the test has.
    fs::create_directory(dat());  // not a file one can read
    channel.open(station, reader);
    ChannelState s = channel.state(station);
    EXPECT_EQ(s.fault, ChannelFault::FileUnopened);
    EXPECT_EQ(s.error, EISDIR);
    EXPECT_EQ(s.folder, folder().string());
    // True here tells that the channel opened anew, not that it succeeded: the fault is still
    // there on the next line. Once the file is open, the last call returns false.
    EXPECT_TRUE(channel.follow_exchange_directory(station, reader)) << "tried at every poll";
    EXPECT_EQ(channel.state(station).fault, ChannelFault::FileUnopened);

    fs::remove(dat());
    EXPECT_TRUE(channel.follow_exchange_directory(station, reader));
    EXPECT_TRUE(station.etherOpen);
    EXPECT_TRUE(fs::is_regular_file(dat())) << "the file is made";
    EXPECT_EQ(channel.state(station).fault, ChannelFault::None);
    EXPECT_FALSE(channel.follow_exchange_directory(station, reader));
}

// The folder stays the same and only the file is gone, so comparing directory names would not
// notice it. The new file is empty when the reader takes it up, and the first record appended is
// therefore heard.
TEST_F(EtherChannelTest, AFileGoneFromTheFolderInUseIsMadeAgainAndHeardFrom) {
    channel.open(station, reader);
    fs::remove(dat());
    EXPECT_TRUE(channel.follow_exchange_directory(station, reader));
    EXPECT_TRUE(fs::is_regular_file(dat()));
    EXPECT_EQ(append_record(station, call_to(kOwnMmsi, "211555550")), 0);
    EXPECT_EQ(follow_and_hear(), Callers{"211555550"});
}

TEST_F(EtherChannelTest, AFailedSendIsToldUntilASendReachesTheFileOrTheEtherIsOpenedAgain) {
    channel.open(station, reader);
    // The channel is handed the result of a send, 0 or an errno value, and state() gives the same
    // number back until a 0 or a new opening clears it.
    channel.sent(EACCES);
    ChannelState s = channel.state(station);
    EXPECT_EQ(s.fault, ChannelFault::SendFailed);
    EXPECT_EQ(s.error, EACCES);
    channel.sent(0);
    EXPECT_EQ(channel.state(station).fault, ChannelFault::None);

    channel.sent(ENOSPC);
    channel.open(station, reader);
    EXPECT_EQ(channel.state(station).fault, ChannelFault::None);
}

// Several rows set up two faults at once, and the earlier one in the table must win: with the
// folder missing and ENOENT from a send, FolderMissing is told. The send error shows only when
// folder and file are in order.
TEST_F(EtherChannelTest, TheFaultsComeInTheirOrder) {
    struct Case {
        const char* name;
        std::string directory;  // relative to the test's folder; "-" for blanks
        bool fileIsFolder;
        int sendError;
        ChannelFault fault;
    };
    const Case cases[] = {
        {"blank", "-", false, 0, ChannelFault::NoFolderSet},
        {"missing, a send failed", "gone", false, ENOENT, ChannelFault::FolderMissing},
        {"unopened, a send failed", "", true, EISDIR, ChannelFault::FileUnopened},
        {"a send failed", "", false, EROFS, ChannelFault::SendFailed},
        {"working", "", false, 0, ChannelFault::None},
    };
    TempFolder working;  // where a missing folder's files go
    const fs::path before = fs::current_path();
    fs::current_path(working.path());
    for (const Case& c : cases) {
        // The row before may have left a file or a folder under this name; both are cleared so
        // that each row starts without one.
        fs::remove_all(dat());
        if (c.fileIsFolder) fs::create_directory(dat());
        // Three blanks count as no folder set. An empty directory joined to the test's folder
        // gives that folder with a final separator.
        station.exchangeDirectory =
            c.directory == "-" ? std::string("   ") : (folder() / c.directory).string();
        // A new channel for each row keeps the last row's send error out; the station and the
        // reader are shared and opened again.
        EtherChannel fresh;
        fresh.open(station, reader);
        // Has to follow open(), which clears an earlier send error.
        fresh.sent(c.sendError);
        EXPECT_EQ(fresh.state(station).fault, c.fault) << c.name;
    }
    fs::current_path(before);
}

}  // namespace
}  // namespace brelvan
