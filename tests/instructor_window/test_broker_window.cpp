// The instructor's window on a broker channel of a real mosquitto: a call another link
// publishes shows in the view decoded, the compose dialog's Send and the scenario's events go
// out on the channel byte for byte as compose_call builds them (and show in the view), a send
// while the broker is gone is told as a failed append, the link's lines reach the status bar,
// a result published on the results topic lands in the results page's table after an import,
// the channel is remembered without its password, and the channel chosen in the window's own
// dialog is checked as the command line's options are.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableWidget>
#include <fstream>
#include <iterator>

#include "common/test_application.h"
#include "ether/broker/support/broker_helpers.h"
#include "ether/broker/support/mosquitto_fixture.h"
#include "instructor/course_db.h"
#include "instructor/support/course_results.h"
#include "instructor_window/broker_choice_dialog.h"
#include "instructor_window/channel_view.h"
#include "instructor_window/compose_dialog.h"
#include "instructor_window/exchange_fixture.h"
#include "instructor_window/instructor_window.h"
#include "instructor_window/results_page.h"
#include "instructor_window/scenario_tab.h"
#include "station/clock.h"
#include "station/random.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;
using test::link_settings;
using test::wait_until;

// Drives a real InstructorWindow against a broker process started for each test, with a second
// BrokerLink in the part of a trainee's station. What the trainee publishes reaches the window
// when a test calls take_from_broker() or polls the channel view, and what the window sends is
// read back through trainee_hears(). Nothing arrives at once, so arrivals are awaited with
// wait_until(), and settle() runs on the model before its rows are read. BrokerWindowTest opens
// the channel directly with open_broker(), while BrokerMenuTest begins on an exchange folder and
// goes through the menu entry and its dialog.
const BrokerChoice kChoice{QStringLiteral("mqtt://127.0.0.1:1"),
                           QStringLiteral("kurs"),
                           QStringLiteral("ausbilder"),
                           QStringLiteral("/home/a/kurs.pw"),
                           {}};

class BrokerWindowTest : public ::testing::Test {
  protected:
    // A failed ASSERT in here keeps the test body from running, so the tests may take it that the
    // window and the trainee are both connected.
    void SetUp() override {
        BRELVAN_NEED_MOSQUITTO();
        test_application();
        const auto error = broker.start();
        // The message after << is evaluated only when the assertion fails, so *error is not read
        // when start() returned nullopt.
        ASSERT_EQ(error, std::nullopt) << *error;
        // An ini file in the temporary folder keeps the test away from the user's own settings and
        // lets a test read as plain text what was stored.
        settings = std::make_unique<QSettings>(
            QString::fromStdString((files.path() / "instructor.ini").string()),
            QSettings::IniFormat);
        InstructorWindowParts parts;
        parts.clock = &clock;
        // The lambda reads nowMs each time it is called, so a test moves the window's steady time
        // by assigning nowMs.
        parts.steadyMs = [this] { return nowMs; };
        parts.settings = settings.get();
        window = std::make_unique<InstructorWindow>(std::move(parts));
        BrokerSettings own = link_settings(broker, "kurs", "instructor");
        own.password = "geheim-1234";  // the broker takes anyone; the window must not keep it
        // The address in kChoice has port 1 while own comes from the running broker, so the
        // connection awaited below shows that the link is made from own. kChoice is what
        // remembered_broker() is compared with later.
        window->open_broker(own, kChoice, results_folder());
        trainee = std::make_unique<BrokerLink>(link_settings(broker, "kurs", "trainee"));
        trainee->start();
        ASSERT_TRUE(wait_until([&] { return trainee->connected(); }));
        ASSERT_TRUE(status_shows({"Broker: verbunden"}));
    }

    QString results_folder() const {
        return QString::fromStdString((files.path() / "kurs").string());
    }
    // Takes from the window's link until the status bar shows a line of one of the starts.
    bool status_shows(std::initializer_list<const char*> starts) {
        // Each try first takes what the link has and then looks at the one message now in the
        // status bar. A line already replaced by a later one is missed, so a caller names each
        // line that may be standing there. Only the beginning has to match.
        return wait_until([&] {
            window->take_from_broker();
            const QString shown = window->statusBar()->currentMessage();
            for (const char* start : starts) {
                if (shown.startsWith(QLatin1String(start))) return true;
            }
            return false;
        });
    }
    // The next record the trainee's link takes.
    std::optional<EtherBytes> trainee_hears() {
        EtherBytes record{};
        // Gives nullopt when no record came before wait_until() gave up, so callers assert the
        // result before they dereference it.
        if (!wait_until([&] { return trainee->take_record(record); })) return std::nullopt;
        return record;
    }
    // A reference into the live log, not a copy: it shows new rows after a read has been settled,
    // and it is good only as long as the view keeps that log.
    const std::deque<LogRow>& rows() { return window->channel_view()->model().log()->rows(); }

    // Members are destroyed in reverse order: the trainee and the window go first, then the
    // settings, clock and nowMs that the window was given access to, and the broker last. Keep the
    // window below what it points to.
    test::MosquittoBroker broker;
    TempFolder files;
    FakeClock clock{encode_date_time({2026, 12, 21, 9, 0, 0, 0})};
    std::int64_t nowMs = 0;
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<InstructorWindow> window;
    std::unique_ptr<BrokerLink> trainee;
};

TEST_F(BrokerWindowTest, TheViewShowsACallAnotherStationPublishedDecoded) {
    const EtherRecord sent = distress("211000001");
    ASSERT_EQ(trainee->publish_record(encode_ether(sent)), 0);
    ChannelView* view = window->channel_view();
    // Polling is part of the condition because one poll may come before the record has reached the
    // window's link. Each try polls, settles the read and only then looks at the rows.
    ASSERT_TRUE(wait_until([&] {
        view->poll();
        settle(view->model());
        return !rows().empty();
    }));
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_FALSE(rows()[0].damaged);
    EXPECT_EQ(rows()[0].call, sent);
    EXPECT_TRUE(rows()[0].distress);
    const ChannelModel& model = view->model();
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.cell(rows()[0], ChannelModel::From), "211000001");
    EXPECT_FALSE(model.cell(rows()[0], ChannelModel::Nature).isEmpty());
}

TEST_F(BrokerWindowTest, SendFromTheComposeDialogReachesTheChannelAsComposeCallBuildsIt) {
    CallForm form;
    form.call = "individual";
    form.from = "002111240";
    form.to = "211000001";
    form.category = "safety";
    form.channel = "16";
    ComposeDialog* dialog = window->open_compose_dialog(form);
    // If the button is disabled the click below would do nothing, so the dialog's own reason is
    // printed here instead of a later timeout.
    ASSERT_TRUE(dialog->send_button()->isEnabled()) << dialog->send_error().toStdString();
    dialog->send_button()->click();
    const ComposedCall want = compose_call(form, "");
    ASSERT_TRUE(want.record);
    const std::optional<EtherBytes> heard = trainee_hears();
    ASSERT_TRUE(heard);
    EXPECT_EQ(*heard, encode_ether(*want.record));
    // No poll() is needed here: the row is there after the send and settle(). The scenario test
    // below has to poll for its row.
    settle(window->channel_view()->model());
    ASSERT_EQ(rows().size(), 1u) << "the instructor's own call is in the view";
    EXPECT_EQ(rows()[0].call, *want.record);
}

TEST_F(BrokerWindowTest, ASendWhileTheBrokerIsGoneIsToldAsAFailedAppend) {
    // The status line is awaited before the send, so that the window's link has noticed the loss
    // and the send meets a link that knows it is not connected.
    broker.kill();
    // The lost connection, or already the next try that found no broker.
    ASSERT_TRUE(status_shows({"Broker: Verbindung verloren", "Broker: nicht erreichbar"}));
    CallForm form;
    form.call = "test";
    form.from = "002111240";
    form.to = "211000001";
    ComposeDialog* dialog = window->open_compose_dialog(form);
    EXPECT_FALSE(dialog->send());
    // The errno value itself is looked for in the text as a decimal number, so the check does not
    // depend on the wording around it.
    EXPECT_TRUE(dialog->send_error().contains(QString::number(ENOTCONN)))
        << dialog->send_error().toStdString();
    EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open with the call";
    settle(window->channel_view()->model());
    EXPECT_TRUE(rows().empty()) << "a call that did not go out is not in the view";
}

TEST_F(BrokerWindowTest, AScenariosEventGoesOutOnTheChannel) {
    const fs::path file = files.path() / "watch.toml";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before load_file() reads it.
    std::ofstream(file) << "[[event]]\nat = \"10s\"\ncall = \"individual\"\nfrom = \"002111240\"\n"
                           "to = \"211000002\"\nchannel = 72\n";
    ScenarioTab* tab = window->scenario_tab();
    ASSERT_TRUE(tab->load_file(QString::fromStdString(file.string())))
        << tab->message().toStdString();
    tab->start();
    // The scenario was started with nowMs at 0 and its event is set for 10s. At 10000 ms the
    // elapsed time just reaches it, so this one tick sends it and the Sent column shows 00:10.
    nowMs = 10000;
    tab->tick();
    const std::optional<EtherBytes> heard = trainee_hears();
    ASSERT_TRUE(heard);
    const EtherRecord r = decode_ether(*heard);
    EXPECT_EQ(r.sender, "002111240");
    EXPECT_EQ(r.destination, "211000002");
    EXPECT_EQ(r.channel, 72);
    EXPECT_EQ(tab->events()->item(0, ScenarioTab::Sent)->text(), "00:10");
    window->channel_view()->poll();  // the view's next look, as its timer makes it
    settle(window->channel_view()->model());
    ASSERT_EQ(rows().size(), 1u) << "the instructor's own event is in the view";
    EXPECT_EQ(encode_ether(rows()[0].call), *heard);
}

TEST_F(BrokerWindowTest, AResultPublishedOnTheResultsTopicIsInTheTableAfterAnImport) {
    ResultSketch sketch;
    sketch.mmsi = "211456780";
    ASSERT_EQ(trainee->publish_result("211456780_einzelruf.json", result_json(sketch)), 0);
    const fs::path laid = files.path() / "kurs" / "Ergebnisse" / "211456780_einzelruf.json";
    // The comma runs take_from_broker() first and yields the result of exists(). The file is laid
    // down by the window as it takes the message, so waiting without taking would not bring it.
    ASSERT_TRUE(wait_until([&] { return window->take_from_broker(), fs::exists(laid); }));
    EXPECT_EQ(window->results_folder(), results_folder());

    const fs::path database = files.path() / kCourseDbFileName;
    ResultsPage page(clock, window->results_folder().toStdString(), database);
    // The spy is connected before the click, so a signal sent early cannot be missed.
    QSignalSpy finished(&page, &ResultsPage::import_finished);
    page.findChild<QPushButton*>("ImportButton")->click();
    ASSERT_TRUE(finished.wait(30000));
    ASSERT_EQ(page.trainee_model().rowCount(), 1);
    EXPECT_EQ(page.trainee_model().index(0, 0).data().toString(), "211456780");
}

TEST_F(BrokerWindowTest, TheChannelIsRememberedWithoutItsPasswordUntilAFolderIsChosen) {
    EXPECT_EQ(window->remembered_broker(), kChoice);
    // Writes pending settings to disk; without it the file read next could lack what the window
    // has just stored.
    settings->sync();
    std::ifstream in(files.path() / "instructor.ini");
    const std::string kept{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Finding the user name shows that the channel really was written, so the absent password
    // below cannot come from an empty file.
    EXPECT_NE(kept.find("ausbilder"), std::string::npos);
    EXPECT_EQ(kept.find("geheim-1234"), std::string::npos);

    ExchangeFolder ether;
    // Choosing a folder leaves the broker, forgets the remembered channel and makes that folder
    // the results folder as well.
    window->set_exchange_folder(ether.qpath());
    EXPECT_FALSE(window->on_broker());
    EXPECT_EQ(window->remembered_broker(), std::nullopt);
    EXPECT_EQ(window->results_folder(), ether.qpath());
}

// The window on a folder, with "Broker-Kanal wählen…" in its menu.
class BrokerMenuTest : public ::testing::Test {
  protected:
    // No link is made here: the broker only runs, and the window starts on the exchange folder, so
    // a refused choice has something to stay on. The data folder is where the results of a chosen
    // channel go.
    void SetUp() override {
        BRELVAN_NEED_MOSQUITTO();
        test_application();
        const auto error = broker.start();
        ASSERT_EQ(error, std::nullopt) << *error;
        settings = std::make_unique<QSettings>(
            QString::fromStdString((files.path() / "instructor.ini").string()),
            QSettings::IniFormat);
        InstructorWindowParts parts;
        parts.clock = &clock;
        parts.steadyMs = [] { return std::int64_t{0}; };
        parts.settings = settings.get();
        parts.random = &random;
        parts.dataFolder = QString::fromStdString((files.path() / "daten").string());
        window = std::make_unique<InstructorWindow>(std::move(parts));
        window->set_exchange_folder(ether.qpath());
    }
    // The dialog of the menu entry, filled in and accepted.
    void choose(const std::map<const char*, QString>& fields) {
        QAction* entry = nullptr;
        // Looks through the entries of each top-level menu, one level deep, and compares the text
        // with its & mnemonic included. Each action in the menu bar must have a menu, as menu() is
        // used without a check.
        for (QAction* menu : window->menuBar()->actions()) {
            for (QAction* a : menu->menu()->actions()) {
                if (a->text() == QStringLiteral("Broker-&Kanal wählen…")) entry = a;
            }
        }
        // A failed ASSERT leaves only choose(), not the test that called it; the caller's own
        // checks then fail in turn.
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        // findChild gives one dialog out of those the window owns, so a test that calls choose()
        // again must first delete the earlier one.
        auto* dialog = window->findChild<BrokerChoiceDialog*>();
        ASSERT_NE(dialog, nullptr);
        // The map is keyed by pointer, so the fields are filled in an order that is not fixed. No
        // field may depend on another being set first.
        for (const auto& [name, value] : fields)
            dialog->field(name)->setText(value);
        dialog->accept();
    }
    QString url() const { return QString::fromStdString(broker.url()); }

    test::MosquittoBroker broker;
    TempFolder files;
    ExchangeFolder ether;
    FakeClock clock{encode_date_time({2026, 12, 21, 9, 0, 0, 0})};
    SeededRandom random{7};
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<InstructorWindow> window;
};

TEST_F(BrokerMenuTest, TheChannelChosenInTheDialogIsReadAndItsResultsFolderIsTheInstructorsOwn) {
    choose({{"broker", url()}, {"broker_channel", QStringLiteral("kurs")}});
    ASSERT_TRUE(window->on_broker());
    const fs::path results = files.path() / "daten" / "broker" / "kurs";
    EXPECT_EQ(window->results_folder().toStdString(), results.string());
    // Both levels are checked, daten/broker and daten/broker/kurs. The mask 0777 drops the file
    // type bits from st_mode, which leaves the permissions: 0700 is access for the owner alone.
    for (const fs::path& level : {results.parent_path(), results}) {
        struct stat st {};
        ASSERT_EQ(::stat(level.c_str(), &st), 0) << level;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << level;
    }
    ASSERT_TRUE(wait_until([&] {
        window->take_from_broker();
        return window->statusBar()->currentMessage().startsWith(QLatin1String("Broker: verbunden"));
    }));
    BrokerLink trainee(link_settings(broker, "kurs", "trainee"));
    trainee.start();
    ASSERT_TRUE(wait_until([&] { return trainee.connected(); }));
    const EtherRecord sent = individual("211000003", "002111240");
    ASSERT_EQ(trainee.publish_record(encode_ether(sent)), 0);
    ChannelView* view = window->channel_view();
    ASSERT_TRUE(wait_until([&] {
        view->poll();
        settle(view->model());
        return view->model().rowCount() > 0;
    }));
    EXPECT_EQ(view->model().log()->rows().back().call, sent);
    EXPECT_EQ(window->remembered_broker()->url, url());
}

TEST_F(BrokerMenuTest, ARefusedChoiceIsToldAndTheFolderStaysInUse) {
    // In each case told is a piece of text that the message box must contain. In an MQTT topic /
    // separates levels and # is a wildcard, so kurs/# as a channel name would reach beyond one
    // channel.
    const struct {
        const char* name;
        std::map<const char*, QString> fields;
        const char* told;
    } cases[] = {
        {"another scheme",
         {{"broker", "http://127.0.0.1:1883"}, {"broker_channel", "kurs"}},
         "mqtt://"},
        {"a channel that changes the topic",
         {{"broker", url()}, {"broker_channel", "kurs/#"}},
         "Kanalname"},
        {"a password file that is not there",
         {{"broker", url()}, {"broker_channel", "kurs"}, {"password_file", "/nonexistent/kurs.pw"}},
         "/nonexistent/kurs.pw"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        choose(c.fields);
        EXPECT_FALSE(window->on_broker());
        EXPECT_EQ(window->exchange_folder(), ether.qpath());
        EXPECT_EQ(window->remembered_broker(), std::nullopt);
        auto* box = window->findChild<QMessageBox*>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->text().contains(QString::fromUtf8(c.told))) << box->text().toStdString();
        // Box and dialog are deleted after each case, or findChild in the next round could return
        // the old ones and check the wrong message.
        delete box;
        delete window->findChild<BrokerChoiceDialog*>();
    }
}

}  // namespace
}  // namespace brelvan
