// The ether of the running program: opened by the controller start-up with the one-second
// reception poll, a received call handed to the controller, and a transmitted call printed
// in the plain-text window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "ether/ether.h"
#include "shell/support/running_copy.h"
#include "station/code_tables.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;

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
    fs::path dat() const { return data_folder() / "AETER.DAT"; }
    static QStringList lines(RunningCopy& copy) { return copy.windows->textWindow.lines(); }
};

TEST_F(ProgramEtherTest, TheStartUpOpensTheEtherAndStartsTheOneSecondPoll) {
    auto copy = start();
    EXPECT_TRUE(copy->station.etherOpen);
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
    copy->station.settings.individualBook[0] = {"211777770", "Nordstern"};
    controller.path().set("M");
    controller.state().keyBuffer = "xy";
    EXPECT_EQ(append_record(copy->station, call_from("211777770", copy->station.ownMmsi)), 0);

    copy->windows->ether.poll_ether();
    EXPECT_EQ(controller.path().text(), "RECEIVE");
    EXPECT_TRUE(controller.state().keyBuffer.empty());
    EXPECT_EQ(controller.state().callerName, "Nordstern");
    EXPECT_EQ(copy->sounds.player(SoundId::Alarm).plays, 1);
    EXPECT_EQ(copy->station.otherRxLog[0].call.sender, "211777770");
    EXPECT_EQ(copy->station.otherRxLog[0].read, 0);
    EXPECT_TRUE(copy->main().calls_menu_enabled());

    copy->station.settings.channelGroup = GROUP_ATIS;
    copy->windows->ether.poll_ether();
    EXPECT_FALSE(copy->main().calls_menu_enabled());
}

// A switched-off set is silent: the call still goes into the log, but no alarm sounds.
TEST_F(ProgramEtherTest, ASwitchedOffSetLogsACallWithoutTheAlarm) {
    auto copy = start();
    copy->windows->controller.state().powered = false;
    EXPECT_EQ(append_record(copy->station, call_from("211777770", copy->station.ownMmsi)), 0);
    copy->windows->ether.poll_ether();
    EXPECT_EQ(copy->station.otherRxLog[0].call.sender, "211777770");
    EXPECT_EQ(copy->sounds.player(SoundId::Alarm).plays, 0);
}

TEST_F(ProgramEtherTest, ATransmittedCallIsAppendedAndReplacesThePlainText) {
    auto copy = start();
    copy->windows->textWindow.add_line("the call before");
    copy->station.outgoingCall = call_from(copy->station.ownMmsi, copy->station.ownMmsi);
    copy->station.outgoingCall.channel = 172;
    copy->windows->host.transmit_call();

    EXPECT_EQ(fs::file_size(dat()), kEtherRecordSize);
    const QStringList shown = lines(*copy);
    ASSERT_EQ(shown.size(), 8);
    EXPECT_EQ(shown[0], QStringLiteral(" 06.05.24   12:00:00"));
    EXPECT_EQ(shown[2], QString::fromStdString("MMSI .............: " + copy->station.ownMmsi));
    EXPECT_EQ(shown[7], QStringLiteral("Channel ..........: 72"));

    copy->windows->ether.poll_ether();
    EXPECT_NE(copy->windows->controller.path().text(), "RECEIVE") << "its own call is not read";
}

TEST_F(ProgramEtherTest, AnEtherErrorIsShownAboveTheCall) {
    auto copy = start();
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

}  // namespace
}  // namespace brelvan
