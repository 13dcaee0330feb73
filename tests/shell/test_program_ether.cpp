// The ether of the running program: opened by the controller start-up with the one-second
// reception poll, a received call handed to the controller, a transmitted call printed in
// the plain-text window, and the channel's state in the main window's status bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "ether/ether.h"
#include "ether/ether_channel.h"
#include "shell/shell_ether.h"
#include "shell/support/running_copy.h"
#include "station/code_tables.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;

// Lets whole running copies send and receive over the record file AETER.DAT and checks what
// reaches the controller, the call log, the alarm, the plain-text window and the status bar. A
// call gets onto the file either by append_record, as if another station had sent it, or by
// transmit_call, which sends what the test put into station.outgoingCall. It comes off again when
// the test calls poll_ether itself, so nothing here waits for the timer. The fault tests swap the
// file or its folder for something unusable and expect a later poll to recover once the path works
// again.
EtherRecord call_from(const std::string& sender, const std::string& destination) {
    EtherRecord r;
    r.destination = destination;
    r.sender = sender;
    r.callType = CALL_INDIVIDUAL;
    r.category = CATEGORY_ROUTINE;
    r.channel = 72;
    return r;
}

class ProgramEtherTest : public RunningCopyTest {
  protected:
    // Lies in the data folder, which is the exchange folder as long as the configuration names no
    // AeterPath.
    fs::path dat() const { return data_folder() / "AETER.DAT"; }
    // Hands back a copy of the lines as they are now; after another transmission a test has to
    // call it again.
    static QStringList lines(RunningCopy& copy) { return copy.windows->textWindow.lines(); }
};

TEST_F(ProgramEtherTest, TheStartUpOpensTheEtherAndStartsTheOneSecondPoll) {
    auto copy = start();
    EXPECT_TRUE(copy->station.etherOpen);
    // The station keeps the folder with a slash at its end, and the comparison is one of strings,
    // so the slash has to be added here.
    EXPECT_EQ(copy->station.exchangeDirectory, data_folder().string() + "/");
    EXPECT_TRUE(fs::is_regular_file(dat()));
    EXPECT_TRUE(fs::is_regular_file(data_folder() / "AETER.IDX"));
    const QTimer& timer = copy->windows->ether.rx_timer();
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 1000);
    EXPECT_EQ(timer.objectName(), QStringLiteral("RX_Timer"));
}

TEST_F(ProgramEtherTest, AReceivedCallGoesToTheControllerTheLogAndTheAlarm) {
    auto copy = start();
    Controller& controller = copy->windows->controller;
    // The book entry carries the sender's MMSI, so the poll can turn 211777770 into the caller's
    // name checked below.
    copy->station.settings.individualBook[0] = {"211777770", "Nordstern"};
    // A path and half-typed keys stand in the controller before the poll, so the checks afterwards
    // prove that the call replaced "M" and emptied "xy".
    controller.path().set("M");
    controller.state().keyBuffer = "xy";
    EXPECT_EQ(append_record(copy->station, call_from("211777770", copy->station.ownMmsi)), 0);

    copy->windows->ether.poll_ether();
    EXPECT_EQ(controller.path().text(), "RECEIVE");
    EXPECT_TRUE(controller.state().keyBuffer.empty());
    EXPECT_EQ(controller.state().callerName, "Nordstern");
    EXPECT_EQ(copy->sounds.player(SoundId::Alarm).plays, 1);
    // The call just received stands at entry 0 of the log, still with its read mark at 0.
    EXPECT_EQ(copy->station.otherRxLog[0].call.sender, "211777770");
    EXPECT_EQ(copy->station.otherRxLog[0].read, 0);
    EXPECT_TRUE(copy->main().calls_menu_enabled());

    // No new record is on the file now: the poll by itself takes up the changed channel group and
    // disables the calls menu.
    copy->station.settings.channelGroup = GROUP_ATIS;
    copy->windows->ether.poll_ether();
    EXPECT_FALSE(copy->main().calls_menu_enabled());
}

// A switched-off set is silent: the call still goes into the log, but no alarm sounds.
TEST_F(ProgramEtherTest, ASwitchedOffSetLogsACallWithoutTheAlarm) {
    auto copy = start();
    // Power goes off before the record is polled; the poll reads the file all the same.
    copy->windows->controller.state().powered = false;
    EXPECT_EQ(append_record(copy->station, call_from("211777770", copy->station.ownMmsi)), 0);
    copy->windows->ether.poll_ether();
    EXPECT_EQ(copy->station.otherRxLog[0].call.sender, "211777770");
    EXPECT_EQ(copy->sounds.player(SoundId::Alarm).plays, 0);
}

TEST_F(ProgramEtherTest, ATransmittedCallIsAppendedAndReplacesThePlainText) {
    auto copy = start();
    copy->windows->textWindow.add_line("the call before");
    // The call is addressed to the sending copy itself, so the last check can hold only because a
    // copy passes over records it sent, not because the address differs.
    copy->station.outgoingCall = call_from(copy->station.ownMmsi, copy->station.ownMmsi);
    // Channel 172 appears as 72 in the last line of the printed call.
    copy->station.outgoingCall.channel = 172;
    copy->windows->host.transmit_call();

    EXPECT_EQ(fs::file_size(dat()), kEtherRecordSize);
    const QStringList shown = lines(*copy);
    // Exactly eight lines belong to the call; a ninth would mean that the line added before is
    // still there.
    ASSERT_EQ(shown.size(), 8);
    EXPECT_EQ(shown[0], QStringLiteral(" 06.05.24   12:00:00"));
    EXPECT_EQ(shown[2], QString::fromStdString("MMSI .............: " + copy->station.ownMmsi));
    EXPECT_EQ(shown[7], QStringLiteral("Channel ..........: 72"));

    copy->windows->ether.poll_ether();
    EXPECT_NE(copy->windows->controller.path().text(), "RECEIVE") << "its own call is not read";
}

TEST_F(ProgramEtherTest, AnEtherErrorIsShownAboveTheCall) {
    auto copy = start();
    // The reader lets go of the file first; then a folder takes the file's name, so opening it for
    // writing fails with EISDIR.
    copy->windows->ether.reader().close();
    fs::remove(dat());
    fs::create_directory(dat());
    copy->station.outgoingCall = call_from(copy->station.ownMmsi, "211999990");
    copy->windows->host.transmit_call();
    const QStringList shown = lines(*copy);
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown[0], QStringLiteral("** IO-Error Reset: %1").arg(EISDIR));
    EXPECT_EQ(shown[1], QStringLiteral(" 06.05.24   12:00:00"));
}

TEST_F(ProgramEtherTest, TwoCopiesOnOneFolderHearEachOther) {
    auto first = start();
    // This is the configuration of copy number 2; its MMSI is the address the first copy calls
    // below, so the call is meant for the second copy.
    write_file(config_path(2), "[CONTROLLER]\r\nMMSI=211222220\r\n");
    auto second = start();
    ASSERT_EQ(second->station.instanceNumber, "2");
    EXPECT_TRUE(second->station.etherOpen);

    first->station.outgoingCall = call_from(first->station.ownMmsi, "211222220");
    first->windows->host.transmit_call();
    second->windows->ether.poll_ether();
    EXPECT_EQ(second->windows->controller.path().text(), "RECEIVE");
    EXPECT_EQ(second->station.otherRxLog[0].call.sender, first->station.ownMmsi);
}

// ---- the channel's state ----

TEST(ChannelStateText, TheFolderInUseOrWhyTheChannelCannotBeReached) {
    // The state holds the fault, the folder and an errno value; the number appears in the text
    // just for the two faults that come with one, such as EACCES as 13.
    struct Case {
        ChannelState state;
        const char* text;
    };
    const Case cases[] = {
        {{ChannelFault::None, "/srv/ether", 0}, "Funkkanal: /srv/ether"},
        {{ChannelFault::NoFolderSet, "", 0},
         "Funkkanal nicht erreichbar: kein Austauschverzeichnis eingestellt"},
        {{ChannelFault::FolderMissing, "/mnt/klasse", 0},
         "Funkkanal nicht erreichbar: Austauschverzeichnis /mnt/klasse fehlt"},
        {{ChannelFault::FileUnopened, "/srv/ether", EACCES},
         "Funkkanal nicht erreichbar: AETER.DAT in /srv/ether lässt sich nicht öffnen (Fehler 13)"},
        {{ChannelFault::SendFailed, "/srv/ether", ENOSPC},
         "Funkkanal nicht erreichbar: Senden nach /srv/ether fehlgeschlagen (Fehler 28)"},
    };
    // The expected texts hold umlauts as UTF-8 bytes, so they are converted with fromUtf8 before
    // the comparison.
    for (const Case& c : cases)
        EXPECT_EQ(channel_state_text(c.state), QString::fromUtf8(c.text));
}

TEST_F(ProgramEtherTest, TheStatusBarShowsTheFolderInUse) {
    auto copy = start();
    // The status bar shows the folder without the closing slash that the station's own directory
    // names carry.
    EXPECT_EQ(copy->main().channel_state_text(),
              QString::fromStdString("Funkkanal: " + data_folder().string()));
}

// A share not mounted yet when the copy starts: it says so, a call sent meanwhile is told as
// not sent, and the first poll once the folder is there moves the reader to it.
TEST_F(ProgramEtherTest, AFolderMissingAtTheStartIsToldAndTakenUpOnceItIsThere) {
    const fs::path share = temp_.path() / "share";
    const fs::path working = temp_.path() / "working";
    fs::create_directories(working);
    // The current folder belongs to the whole process, so it is remembered here and put back at
    // the end for the tests that follow.
    const fs::path before = fs::current_path();
    fs::current_path(working);  // where the files of a missing folder go
    // Has to be written before the start, which reads the folder from it; the share itself is not
    // created yet.
    write_file(config_path(), "[Computer]\r\nAeterPath=" + share.string() + "\r\n");
    auto copy = start();
    const QString missing = QString::fromStdString(
        "Funkkanal nicht erreichbar: Austauschverzeichnis " + share.string() + " fehlt");
    EXPECT_EQ(copy->main().channel_state_text(), missing);

    copy->station.outgoingCall = call_from(copy->station.ownMmsi, "211999990");
    copy->windows->host.transmit_call();
    QStringList shown = lines(*copy);
    ASSERT_GE(shown.size(), 3);
    EXPECT_EQ(shown[0], QStringLiteral("** IO-Error Reset: %1").arg(ENOENT));
    EXPECT_EQ(shown[1], QStringLiteral(" 06.05.24   12:00:00"));
    // A poll while the folder is still missing must leave the message as it is.
    copy->windows->ether.poll_ether();
    EXPECT_EQ(copy->main().channel_state_text(), missing);

    // Just the folder is made here; the poll creates AETER.DAT in it and switches the station's
    // etherDirectory over.
    fs::create_directory(share);
    copy->windows->ether.poll_ether();
    EXPECT_EQ(copy->station.etherDirectory, share.string() + "/");
    EXPECT_TRUE(fs::is_regular_file(share / "AETER.DAT"));
    EXPECT_EQ(copy->main().channel_state_text(),
              QString::fromStdString("Funkkanal: " + share.string()));

    ASSERT_EQ(append_record(copy->station, call_from("211777770", copy->station.ownMmsi)), 0);
    copy->windows->ether.poll_ether();
    EXPECT_EQ(copy->windows->controller.path().text(), "RECEIVE") << "heard without a restart";
    // station.outgoingCall still holds the call that failed earlier, so the same call is sent
    // again, this time without an error line above it.
    copy->windows->host.transmit_call();
    EXPECT_EQ(lines(*copy).at(0), QStringLiteral(" 06.05.24   12:00:00")) << "sent";
    // Two records: the one appended for 211777770 and the call sent just now. The failed attempt
    // left nothing behind to be added later.
    EXPECT_EQ(fs::file_size(share / "AETER.DAT"), 2 * kEtherRecordSize);
    fs::current_path(before);
}

TEST_F(ProgramEtherTest, ASendThatDidNotReachTheFileIsToldUntilTheChannelWorksAgain) {
    auto copy = start();
    fs::remove(dat());
    fs::create_directory(dat());  // the file cannot be written
    copy->station.outgoingCall = call_from(copy->station.ownMmsi, "211999990");
    copy->windows->host.transmit_call();
    // The text names the folder without a closing slash and the error number the failed send met.
    const QString failed = QStringLiteral(
                               "Funkkanal nicht erreichbar: Senden nach %1 fehlgeschlagen "
                               "(Fehler %2)")
                               .arg(QString::fromStdString(data_folder().string()))
                               .arg(EISDIR);
    EXPECT_EQ(copy->main().channel_state_text(), failed);
    // The path is still a folder, so polling must not clear the message of the failed send.
    copy->windows->ether.poll_ether();
    EXPECT_EQ(copy->main().channel_state_text(), failed);

    fs::remove(dat());
    copy->windows->ether.poll_ether();  // the file is made again and read
    EXPECT_EQ(copy->main().channel_state_text(),
              QString::fromStdString("Funkkanal: " + data_folder().string()));
    copy->windows->host.transmit_call();
    // One record, not two: the failed call was not stored and sent by the poll, so the size comes
    // from this second transmission alone.
    EXPECT_EQ(fs::file_size(dat()), kEtherRecordSize);
    EXPECT_EQ(copy->main().channel_state_text(),
              QString::fromStdString("Funkkanal: " + data_folder().string()));
}

}  // namespace
}  // namespace brelvan
