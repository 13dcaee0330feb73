// The real brelvan-instructor on a machine without a display: the command forms run (they
// make no QApplication), the window form needs the display; --compose with a field of no name
// and a language other than de or en are usage errors before any window.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "instructor_window/exchange_fixture.h"

namespace brelvan {
namespace {

struct ProgramRun {
    int exitCode = -1;
    bool crashed = false;
    QString output;
};

// The program with the X11 platform and no display, so that a QApplication cannot start.
ProgramRun run_without_display(const QStringList& arguments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(BRELVAN_INSTRUCTOR_PROGRAM), arguments);
    ProgramRun r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        r.output = QStringLiteral("did not end");
        return r;
    }
    r.crashed = p.exitStatus() == QProcess::CrashExit;
    r.exitCode = p.exitCode();
    r.output = QString::fromLocal8Bit(p.readAll());
    return r;
}

TEST(InstructorProgram, TheCommandFormsRunWithoutADisplayTheWindowNeedsOne) {
    ExchangeFolder ether;
    const struct {
        const char* name;
        QStringList arguments;
        bool succeeds;
    } cases[] = {
        {"send",
         {"send", "--ether", ether.qpath(), "--call", "test", "--from", "002111240", "--to",
          "211111110"},
         true},
        {"the window", {"--ether", ether.qpath()}, false},
        {"a compose field of no name", {"--compose", "call=test,colour=red"}, false},
        {"a language neither de nor en", {"--language", "fr"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun r = run_without_display(c.arguments);
        EXPECT_EQ(r.exitCode == 0 && !r.crashed, c.succeeds) << r.output.toStdString();
    }
    EXPECT_EQ(file_bytes(ether.file).size(), kEtherRecordSize) << "the call sent, nothing else";
    const ProgramRun bad = run_without_display({"--compose", "call=test,colour=red"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.output.contains("colour")) << bad.output.toStdString();
    // A language the window does not speak is a usage error before any window.
    const ProgramRun french = run_without_display({"--language", "fr"});
    EXPECT_EQ(french.exitCode, 2);
    EXPECT_TRUE(french.output.contains("--language")) << french.output.toStdString();
}

// The window's broker options are checked as the command forms check them, before any window:
// each refusal is a usage error that names what is wrong.
TEST(InstructorProgram, TheWindowsBrokerOptionsAreRefusedBeforeAnyWindow) {
    ExchangeFolder ether;
    const struct {
        const char* name;
        QStringList arguments;
        const char* told;
    } cases[] = {
        {"a folder and a broker",
         {"--ether", ether.qpath(), "--broker", "mqtt://127.0.0.1:1883", "--broker-channel",
          "kurs"},
         "not both"},
        {"a user without a broker", {"--user", "ausbilder"}, "need --broker"},
        {"another scheme",
         {"--broker", "http://127.0.0.1:1883", "--broker-channel", "kurs"},
         "http"},
        {"a channel that changes the topic",
         {"--broker", "mqtt://127.0.0.1:1883", "--broker-channel", "kurs/#"},
         "Kanalname"},
        {"a password file that is not there",
         {"--broker", "mqtt://127.0.0.1:1883", "--broker-channel", "kurs", "--password-file",
          "/nonexistent/kurs.pw"},
         "/nonexistent/kurs.pw"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun r = run_without_display(c.arguments);
        EXPECT_FALSE(r.crashed);
        EXPECT_EQ(r.exitCode, 2) << r.output.toStdString();
        EXPECT_TRUE(r.output.contains(QString::fromUtf8(c.told))) << r.output.toStdString();
    }
}

}  // namespace
}  // namespace brelvan
