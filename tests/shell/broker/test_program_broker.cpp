// The running program with [Ether] naming a broker: two copies exchange a call and its
// acknowledgement over a real mosquitto, the broker's trouble is told in the plain-text window
// while the radio goes on working, keys that cannot work leave the exchange folder in use, and
// the settings dialog's "Online-Kurs" tab loads, checks, saves and tests the keys.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "controller/keys.h"
#include "ether/broker/support/broker_helpers.h"
#include "ether/broker/support/mosquitto_fixture.h"
#include "shell/online_course_page.h"
#include "shell/shell_ether.h"
#include "shell/shell_exercise.h"
#include "shell/support/program_test.h"
#include "station/code_tables.h"
#include "station/config_file.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;
using test::MosquittoBroker;
using test::wait_until;

// Each test writes its configuration first and then calls start, which hands out the next free
// instance. The first copy started therefore reads the file of instance 1 and the second that of
// instance 2.
class ProgramBrokerTest : public ProgramTest {
  protected:
    // The configuration of instance n: its MMSI and the [Ether] lines.
    void configure(int instance, const std::string& mmsi, const std::string& ether) {
        // The ether text comes last, so its keys fall under [Ether]. An empty text leaves the
        // section header with no keys.
        write_file(config_path(instance),
                   "[CONTROLLER]\r\nMMSI=" + mmsi + "\r\n[Ether]\r\n" + ether);
    }
    static QStringList lines(RunningCopy& copy) { return copy.windows->textWindow.lines(); }
    // Compares only the beginning, because lines such as "** Broker: verbunden mit " end in a part
    // that differs from run to run.
    static bool has_line(RunningCopy& copy, const QString& start) {
        for (const QString& line : lines(copy))
            if (line.startsWith(start)) return true;
        return false;
    }
    // Runs the poll until the plain-text window has a line that starts so.
    static bool poll_until_line(RunningCopy& copy, const QString& start) {
        // The poll runs before the check, so a line written by this very pass already ends the
        // wait.
        return wait_until([&] {
            copy.windows->ether.poll_ether();
            return has_line(copy, start);
        });
    }
    // A call counts as heard once the controller's path reads "RECEIVE". The path must not read so
    // beforehand, or the wait ends without a new call; the tests here use it once per copy.
    static bool poll_until_received(RunningCopy& copy) {
        return wait_until([&] {
            copy.windows->ether.poll_ether();
            return copy.windows->controller.path().text() == "RECEIVE";
        });
    }
    // Fills the station's outgoing call directly and transmits it, without going through the keys.
    // The record is reset first so that nothing of an earlier call is left in it. An ack of 0
    // makes a call, 1 an acknowledgement.
    static void send(RunningCopy& copy, const std::string& to, int ack) {
        EtherRecord& r = copy.station.outgoingCall;
        r = EtherRecord{};
        r.sender = copy.station.ownMmsi;
        r.destination = to;
        r.callType = CALL_INDIVIDUAL;
        r.category = CATEGORY_ROUTINE;
        r.acknowledgement = static_cast<std::uint8_t>(ack);
        r.channel = 72;
        copy.windows->ether.transmit_call();
    }
    // A key still does what it does: MENU opens the root menu.
    static void expect_keys_work(RunningCopy& copy) {
        // Path and key buffer are emptied first, so that the "M" at the end can only come from the
        // MENU key. The timer slot is called by hand, three times, instead of waiting for real
        // ticks.
        Controller& controller = copy.windows->controller;
        controller.path().set("");
        controller.state().keyBuffer.clear();
        controller.put_buffer(KEY_MENU);
        for (int pass = 0; pass < 3; ++pass)
            controller.SessionTimerTimer();
        EXPECT_EQ(controller.path().text(), "M");
    }
};

// Follows one call from a to b and its acknowledgement back, then checks that the exchange file
// took no part in it.
TEST_F(ProgramBrokerTest, TwoCopiesExchangeACallAndItsAcknowledgementOverTheBroker) {
    BRELVAN_NEED_MOSQUITTO();
    // Declared before the copies, so it is destroyed after them and the broker outlives both
    // connections.
    MosquittoBroker broker;
    const auto error = broker.start();
    // The message is only evaluated when the comparison fails, which is just when error holds a
    // text to dereference.
    ASSERT_EQ(error, std::nullopt) << *error;
    const std::string ether = "Broker=" + broker.url() + "\r\nChannel=kurs-1\r\n";
    configure(1, "211000010", ether);
    configure(2, "211000020", ether);
    auto a = start();
    auto b = start();
    ASSERT_TRUE(a->windows->ether.on_broker());
    ASSERT_TRUE(b->windows->ether.on_broker());
    // Both copies have to be connected before the first send. A copy without a connection reports
    // the send as an IO-Error, and b can only hear the call if it is on the channel.
    const QString connected = QStringLiteral("** Broker: verbunden mit ");
    ASSERT_TRUE(poll_until_line(*a, connected)) << lines(*a).join('\n').toStdString();
    ASSERT_TRUE(poll_until_line(*b, connected)) << lines(*b).join('\n').toStdString();
    EXPECT_EQ(a->main().channel_state_text(),
              QStringLiteral("Funkkanal: Broker 127.0.0.1:%1, Kanal kurs-1").arg(broker.port()));

    send(*a, "211000020", 0);
    // A send that did not go out would already have its line in the window here, since
    // transmit_call reports it before returning.
    EXPECT_FALSE(has_line(*a, QStringLiteral("** IO-Error"))) << lines(*a).join('\n').toStdString();
    ASSERT_TRUE(poll_until_received(*b));
    EXPECT_EQ(b->station.incomingCall.sender, "211000010");
    EXPECT_EQ(b->station.otherRxLog[0].call.sender, "211000010");

    // The roles are now reversed: b answers the MMSI it received the call from, with the
    // acknowledgement field set to 1.
    send(*b, "211000010", 1);
    ASSERT_TRUE(poll_until_received(*a));
    EXPECT_EQ(a->station.incomingCall.sender, "211000020");
    EXPECT_EQ(a->station.incomingCall.acknowledgement, 1);
    // The file may exist as long as it is empty. The existence check has to come first, because
    // file_size throws for a missing file.
    EXPECT_FALSE(fs::exists(data_folder() / "AETER.DAT") &&
                 fs::file_size(data_folder() / "AETER.DAT") > 0)
        << "nothing went to the exchange file";
}

struct TroubleCase {
    const char* name;
    bool withUser;     // the broker wants a login (and is given a wrong password)
    bool noBroker;     // nothing listens on the port
    const char* line;  // the plain-text window's line
};

class ProgramBrokerTroubleTest : public ProgramBrokerTest,
                                 public ::testing::WithParamInterface<TroubleCase> {};

// Both kinds of trouble run through the same steps: the window names the trouble, the password
// stays out of it, the keys still work, and a send is reported as failed.
TEST_P(ProgramBrokerTroubleTest, ToldInThePlainTextWindowWhileTheRadioGoesOnWorking) {
    BRELVAN_NEED_MOSQUITTO();
    const TroubleCase& c = GetParam();
    // The object is made in either case but started only when the case wants a broker, so its
    // options have no effect for "Unreachable".
    MosquittoBroker broker(
        c.withUser
            ? test::BrokerOptions{.user = "anna", .password = "Richtig-1", .tls = false, .acl = ""}
            : test::BrokerOptions{});
    std::string url;
    if (c.noBroker) {
        url = "mqtt://127.0.0.1:" + std::to_string(test::free_local_port());
    } else {
        const auto error = broker.start();
        ASSERT_EQ(error, std::nullopt) << *error;
        url = broker.url();
    }
    // The same login is configured in both cases. It matters only where the broker knows anna with
    // "Richtig-1", so that "Falsch-2" is refused.
    configure(1, "211000010",
              "Broker=" + url + "\r\nChannel=kurs\r\nUser=anna\r\nPassword=Falsch-2\r\n");
    auto copy = start();
    ASSERT_TRUE(copy->windows->ether.on_broker());
    ASSERT_TRUE(poll_until_line(*copy, QString::fromLatin1(c.line)))
        << lines(*copy).join('\n').toStdString();
    // The trouble line is already in the window at this point, so this covers the text that tells
    // of the refused login.
    for (const QString& line : lines(*copy))
        EXPECT_FALSE(line.contains("Falsch-2"));
    expect_keys_work(*copy);

    send(*copy, "211000020", 0);
    ASSERT_FALSE(lines(*copy).isEmpty());
    // The trouble line was there before the send, so finding the error in front shows that new
    // lines go to the top. The number is the errno value for a missing connection, in the form
    // used for a failed file write.
    EXPECT_EQ(lines(*copy).front(), QStringLiteral("** IO-Error Publish: %1").arg(ENOTCONN))
        << "a send that did not go out is told as the folder tells a failed write";
    EXPECT_TRUE(copy->main().channel_state_text().startsWith(
        QStringLiteral("Funkkanal nicht erreichbar: Senden an den Broker 127.0.0.1:")))
        << copy->main().channel_state_text().toStdString();
}

// The case's name becomes the end of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Trouble, ProgramBrokerTroubleTest,
    ::testing::Values(TroubleCase{"WrongPassword", true, false, "** Broker: Anmeldung abgewiesen"},
                      TroubleCase{"Unreachable", false, true, "** Broker: nicht erreichbar"}),
    [](const ::testing::TestParamInfo<TroubleCase>& c) { return std::string(c.param.name); });

TEST_F(ProgramBrokerTest, KeysThatCannotWorkAreToldAndTheExchangeFolderStaysInUse) {
    configure(1, "211000010", "Broker=http://kurs.example.org\r\nChannel=kurs\r\n");
    auto copy = start();
    EXPECT_FALSE(copy->windows->ether.on_broker());
    EXPECT_TRUE(copy->station.etherOpen);
    EXPECT_TRUE(fs::is_regular_file(data_folder() / "AETER.DAT"));
    const QStringList shown = lines(*copy);
    // Stops the test here if there are fewer than two lines, since both are indexed below.
    ASSERT_GE(shown.size(), 2);
    EXPECT_TRUE(shown[0].startsWith("** Broker: Die Broker-Adresse muss mit mqtt://"))
        << shown[0].toStdString();
    EXPECT_EQ(shown[1], QStringLiteral("** Broker: der Funkkanal bleibt im Austauschverzeichnis"));
    send(*copy, "211000020", 0);
    // One call was sent, so the file holds exactly one record.
    EXPECT_EQ(fs::file_size(data_folder() / "AETER.DAT"), kEtherRecordSize);
}

// An exercise over the broker: the other station's call goes out on the channel at its time and
// the own poll hears it; the result goes to the instructor on the results topic.
const std::string kCallExercise = R"(title = "Einzelruf"
title_en = "Individual call"
time_limit = "1m"
level = "SRC"
briefing = "Die Aufgabe."
briefing_en = "The task."

[station]
mmsi = "211999990"
channel = 72

[[station.individual]]
mmsi = "211456780"
name = "MEERKATZE"

[[event]]
at = "5s"
from = "211456780"
call = "individual"
category = "routine"
channel = 108

[[expect]]
id = "einzelruf"
feedback = "Es wurde kein Einzelruf gesendet."
sent = { call = "individual", to = "211456780" }
)";

class ProgramBrokerExerciseTest : public ProgramBrokerTest {
  protected:
    // The library is written in the constructor because start passes its path to the program; a
    // test body that calls start finds it in place.
    ProgramBrokerExerciseTest() {
        exerciseLibrary_ = temp_.path() / "library";
        write_file(exerciseLibrary_ / "einzelruf.toml", kCallExercise);
    }
};

// Plays the instructor with a second link on the same channel and follows the scenario's call,
// then the result, from the copy to that link.
TEST_F(ProgramBrokerExerciseTest, TheScenarioCallGoesOnTheChannelAndTheResultToTheInstructor) {
    BRELVAN_NEED_MOSQUITTO();
    MosquittoBroker broker;
    const auto error = broker.start();
    ASSERT_EQ(error, std::nullopt) << *error;
    BrokerLink instructor(test::link_settings(broker, "kurs", "instructor"));
    instructor.start();
    configure(1, "211000010", "Broker=" + broker.url() + "\r\nChannel=kurs\r\n");
    auto copy = start();
    // The instructor has to be connected before the exercise starts, so that it is there to hear
    // the scenario's call.
    ASSERT_TRUE(wait_until([&] { return instructor.connected(); }));
    ASSERT_TRUE(poll_until_line(*copy, QStringLiteral("** Broker: verbunden mit ")));

    ShellExercise& exercises = copy->windows->exercises;
    const ListedExercise* listed = nullptr;
    for (const ExerciseGroup& group : exercises.groups())
        for (const ListedExercise& l : group.exercises)
            if (l.file.filename() == "einzelruf.toml") listed = &l;
    ASSERT_NE(listed, nullptr);
    exercises.start(*listed);
    ASSERT_TRUE(exercises.running());
    // The event is due at 5 s, so 5.1 s on the fake clock is just past it and still far from the
    // time limit of one minute. No real time is waited for.
    copy->clock.advance_seconds(5.1);
    // The tick puts the due call on the channel and the poll after it hears it, so the two cannot
    // change places.
    exercises.tick();
    copy->windows->ether.poll_ether();
    EXPECT_EQ(copy->windows->controller.path().text(), "RECEIVE");
    EXPECT_EQ(copy->station.otherRxLog[0].call.sender, "211456780");
    EtherBytes onChannel{};
    // The record reaches the instructor through the broker at some later moment, so taking it is
    // retried until one is there.
    ASSERT_TRUE(wait_until([&] { return instructor.take_record(onChannel); }));
    EXPECT_EQ(decode_ether(onChannel).sender, "211456780");

    exercises.hand_in();
    ASSERT_FALSE(exercises.running());
    std::string name, json;
    // The message carries the result file's name and its whole text, which are compared with the
    // file the copy wrote itself.
    ASSERT_TRUE(wait_until([&] { return instructor.take_result(name, json); }));
    EXPECT_EQ(name, exercises.last_result_file().filename().string());
    EXPECT_EQ(json, read_file(exercises.last_result_file()));
}

class OnlineCourseTabTest : public ProgramBrokerTest {
  protected:
    // The dialog's event loop runs the given function while show_settings is still waiting. The
    // function must therefore end by clicking OK or Abort, or show_settings does not return.
    void settings(RunningCopy& copy, const std::function<void(QWidget*)>& use) {
        with_modal_dialog(use, [&] { copy.main().show_settings(); });
    }
    template <class W>
    static W* child(QWidget* dialog, const char* name) {
        // Widgets are found by their object names, so renaming one in the dialog breaks these
        // tests. EXPECT is used because ASSERT cannot stand in a function that returns a value.
        W* widget = dialog->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Reads the file of instance 1 anew on each call, so the tests see what was really written and
    // not what the program holds in memory.
    IniFile stored() const {
        IniFile file;
        file.load(config_path());
        return file;
    }
};

TEST_F(OnlineCourseTabTest, FieldsLoadedThePasswordNotShownAndWrittenBackOnlyWhenTyped) {
    configure(1, "211000010",
              "Broker=mqtts://kurs.example.org:8883\r\nChannel=kurs-3\r\nUser=anna\r\n"
              "Password=Geheim-9\r\n");
    auto copy = start();
    settings(*copy, [&](QWidget* dialog) {
        // Index 2 is the "Online-Kurs" tab. It has to be the current page, because isVisibleTo
        // counts widgets on a hidden page as not visible.
        child<QTabWidget>(dialog, "Pages")->setCurrentIndex(2);
        EXPECT_EQ(child<QLineEdit>(dialog, "BrokerEdit")->text(), "mqtts://kurs.example.org:8883");
        EXPECT_EQ(child<QLineEdit>(dialog, "ChannelEdit")->text(), "kurs-3");
        EXPECT_EQ(child<QLineEdit>(dialog, "UserEdit")->text(), "anna");
        auto* password = child<QLineEdit>(dialog, "PasswordEdit");
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(password->text().isEmpty()) << "the kept password is not shown";
        EXPECT_TRUE(child<QLabel>(dialog, "PasswordWarning")->isVisibleTo(dialog));
        EXPECT_TRUE(child<QLabel>(dialog, "PasswordWarning")->text().contains("lesbar"));
        // Only the channel is changed. The password field stays empty, which on OK means that the
        // stored password is kept and not that it is cleared.
        child<QLineEdit>(dialog, "ChannelEdit")->setText("kurs-4");
        child<QPushButton>(dialog, "OkButton")->click();
    });
    IniFile file = stored();
    EXPECT_EQ(file.get(kEtherSection, "Channel"), "kurs-4");
    EXPECT_EQ(file.get(kEtherSection, "Password"), "Geheim-9") << "kept as it was, not rewritten";

    settings(*copy, [&](QWidget* dialog) {
        auto* password = child<QLineEdit>(dialog, "PasswordEdit");
        // Typed key by key as a user would, since setText does not send the signal for edited
        // text.
        QTest::keyClicks(password, "Neu-7");
        child<QPushButton>(dialog, "OkButton")->click();
    });
    EXPECT_EQ(stored().get(kEtherSection, "Password"), "Neu-7");
}

TEST_F(OnlineCourseTabTest, WithoutABrokerOkWritesNoEtherSectionAndAPasswordFileShowsNoWarning) {
    configure(1, "211000010", "");
    auto copy = start();
    settings(*copy, [&](QWidget* dialog) {
        EXPECT_FALSE(child<QLabel>(dialog, "PasswordWarning")->isVisibleTo(dialog));
        child<QPushButton>(dialog, "OkButton")->click();
    });
    // An absent key gives nullopt, which differs from a key stored with an empty value.
    EXPECT_EQ(stored().get(kEtherSection, "Broker"), std::nullopt);

    const fs::path secret = temp_.path() / "pw";
    // The password lies in a file of its own that only its owner may read and write; the
    // configuration will hold just the path to it.
    write_file(secret, "Geheim-9\n");
    ::chmod(secret.c_str(), 0600);
    settings(*copy, [&](QWidget* dialog) {
        child<QLineEdit>(dialog, "BrokerEdit")->setText("mqtt://127.0.0.1:1883");
        child<QLineEdit>(dialog, "ChannelEdit")->setText("kurs");
        child<QLineEdit>(dialog, "UserEdit")->setText("anna");
        child<QLineEdit>(dialog, "PasswordFileEdit")
            ->setText(QString::fromStdString(secret.string()));
        EXPECT_FALSE(child<QLabel>(dialog, "PasswordWarning")->isVisibleTo(dialog));
        child<QPushButton>(dialog, "OkButton")->click();
    });
    // The path is stored as it was entered, and the file's content does not turn up under
    // Password.
    const IniFile file = stored();
    EXPECT_EQ(file.get(kEtherSection, "PasswordFile"), secret.string());
    EXPECT_EQ(file.get(kEtherSection, "Password"), std::nullopt);
}

TEST_F(OnlineCourseTabTest, KeysThatCannotWorkKeepTheDialogOpenOnTheTab) {
    configure(1, "211000010", "");
    auto copy = start();
    settings(*copy, [&](QWidget* dialog) {
        auto* pages = child<QTabWidget>(dialog, "Pages");
        // Starts on another tab, so that index 2 after the click shows that the dialog itself
        // moved to the page with the error.
        pages->setCurrentIndex(0);
        // The address is well formed except for port 0, which is what the error text has to name.
        child<QLineEdit>(dialog, "BrokerEdit")->setText("mqtt://kurs.example.org:0");
        child<QLineEdit>(dialog, "ChannelEdit")->setText("kurs");
        child<QPushButton>(dialog, "OkButton")->click();
        EXPECT_TRUE(dialog->isVisible()) << "not taken";
        EXPECT_EQ(pages->currentIndex(), 2);
        EXPECT_TRUE(child<QLabel>(dialog, "KeysError")->text().contains("Port"));
        // The refused OK left the dialog open, so Abort has to close it before show_settings can
        // return.
        child<QPushButton>(dialog, "AbortButton")->click();
    });
    EXPECT_EQ(stored().get(kEtherSection, "Broker"), std::nullopt);
}

struct ConnectionTestCase {
    const char* name;
    const char* password;
    const char* result;  // the start of the label's text
};

class ConnectionTestTest : public OnlineCourseTabTest,
                           public ::testing::WithParamInterface<ConnectionTestCase> {};

// The copy itself is configured without a broker, so the test connection can only use what is
// typed into the fields and not yet stored.
TEST_P(ConnectionTestTest, TheButtonTellsHowTheBrokerAnsweredAFewMomentsLater) {
    BRELVAN_NEED_MOSQUITTO();
    MosquittoBroker broker({.user = "anna", .password = "Richtig-1", .tls = false, .acl = ""});
    const auto error = broker.start();
    ASSERT_EQ(error, std::nullopt) << *error;
    configure(1, "211000010", "");
    auto copy = start();
    settings(*copy, [&](QWidget* dialog) {
        child<QLineEdit>(dialog, "BrokerEdit")->setText(QString::fromStdString(broker.url()));
        child<QLineEdit>(dialog, "ChannelEdit")->setText("kurs");
        child<QLineEdit>(dialog, "UserEdit")->setText("anna");
        QTest::keyClicks(child<QLineEdit>(dialog, "PasswordEdit"), GetParam().password);
        auto* page = child<OnlineCoursePage>(dialog, "OnlineCoursePage");
        page->test_button()->click();
        // The click returns at once, before the broker has answered. Until the answer is in, the
        // timer runs and the button stays disabled, so no second test can be started.
        EXPECT_TRUE(page->test_timer().isActive()) << "the answer is looked for by a timer";
        EXPECT_FALSE(page->test_button()->isEnabled());
        const QString expected = QString::fromUtf8(GetParam().result);
        // Waits up to 20 seconds while running the event loop, without which the page's timer
        // could not fire.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return page->test_result()->text().startsWith(expected); }, 20000))
            << page->test_result()->text().toStdString();
        EXPECT_FALSE(page->test_result()->text().contains(GetParam().password));
        EXPECT_TRUE(page->test_button()->isEnabled());
        child<QPushButton>(dialog, "AbortButton")->click();
    });
    EXPECT_EQ(stored().get(kEtherSection, "Broker"), std::nullopt) << "testing saves nothing";
}

// The broker knows anna with "Richtig-1": typing that gives the text for a standing connection,
// while "Falsch-2" gives the one for a refused login.
INSTANTIATE_TEST_SUITE_P(
    Answers, ConnectionTestTest,
    ::testing::Values(ConnectionTestCase{"Connected", "Richtig-1",
                                         "Verbindung steht (Broker: verbunden"},
                      ConnectionTestCase{"Refused", "Falsch-2", "Broker: Anmeldung abgewiesen"}),
    [](const ::testing::TestParamInfo<ConnectionTestCase>& c) {
        return std::string(c.param.name);
    });

}  // namespace
}  // namespace brelvan
