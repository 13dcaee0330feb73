// The call logs written while the program runs: the timer of the main window hands a changed
// log to the writing thread, the files on disk hold the calls before any close, and the close
// still writes all three.
#include <gtest/gtest.h>

#include <QTimer>
#include <filesystem>

#include "shell/shell_log_saver.h"
#include "shell/support/program_test.h"
#include "station/log_files.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;

CallLogEntry call(const std::string& sender, const std::string& destination) {
    CallLogEntry entry;
    entry.call.sender = sender;
    entry.call.destination = destination;
    entry.call.callType = 2;
    entry.call.category = 1;
    entry.read = 0;
    entry.time = "1200";
    return entry;
}

CallLog on_disk(const fs::path& path, bool received) {
    CallLog log = empty_call_log(received);
    load_log(path, log);
    return log;
}

class LogsWhileRunning : public ProgramTest {};

TEST_F(LogsWhileRunning, TheLogTimerRunsOnceASecondFromTheStart) {
    auto copy = start();
    const QTimer* timer = copy->main().findChild<QTimer*>(QStringLiteral("LogTimer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer, copy->main().log_saver().timer());
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_FALSE(fs::exists(data_folder() / "OTHER1.RX")) << "nothing changed, nothing written";
}

TEST_F(LogsWhileRunning, CallsReceivedSentAndDeletedReachTheFilesBeforeAnyClose) {
    auto copy = start();
    Station& station = copy->station;
    ShellLogSaver& saver = copy->main().log_saver();
    const std::string own = station.ownMmsi;

    insert_log_entry(station.otherRxLog, call("211333330", own));  // as the poll logs it
    insert_log_entry(station.txLog, call(own, "211333330"));       // as SEND logs it
    saver.save_changes();
    saver.wait_until_written();
    EXPECT_EQ(on_disk(data_folder() / "OTHER1.RX", true), station.otherRxLog);
    EXPECT_EQ(on_disk(data_folder() / "OTHER1.TX", false), station.txLog);
    EXPECT_FALSE(fs::exists(data_folder() / "DISTR1.RX")) << "the distress log did not change";

    station.otherRxLog[0] = CallLogEntry{};  // deleted in the log browser
    saver.save_changes();
    saver.wait_until_written();
    EXPECT_FALSE(on_disk(data_folder() / "OTHER1.RX", true)[0].is_used());

    // The copy ends without its close, as by a crash: the next one finds the calls.
    const CallLog sent = station.txLog;
    copy.reset();
    auto next = start();
    EXPECT_EQ(next->station.txLog, sent);
    EXPECT_FALSE(next->station.otherRxLog[0].is_used());
}

TEST_F(LogsWhileRunning, AWriteThatFailedIsMadeAgainOnceTheFolderIsBack) {
    auto copy = start();
    ShellLogSaver& saver = copy->main().log_saver();
    insert_log_entry(copy->station.txLog, call(copy->station.ownMmsi, "211333330"));
    fs::create_directories(data_folder() / "OTHER1.TX");  // no file can be put there
    saver.save_changes();
    saver.wait_until_written();
    fs::remove(data_folder() / "OTHER1.TX");
    saver.save_changes();  // takes the failure back
    saver.wait_until_written();
    EXPECT_EQ(on_disk(data_folder() / "OTHER1.TX", false), copy->station.txLog);
}

TEST_F(LogsWhileRunning, TheCloseStopsTheTimerAndWritesEveryLog) {
    auto copy = start();
    insert_log_entry(copy->station.distressRxLog, call("211444440", ""));
    copy->main().close();
    EXPECT_TRUE(copy->main().saved_at_close());
    EXPECT_FALSE(copy->main().log_saver().timer()->isActive());
    EXPECT_EQ(on_disk(data_folder() / "DISTR1.RX", true), copy->station.distressRxLog);
    for (const char* name : {"DISTR1.RX", "OTHER1.RX", "OTHER1.TX"})
        EXPECT_EQ(fs::file_size(data_folder() / name), 50u * kCallLogEntrySize) << name;
}

}  // namespace
}  // namespace brelvan
