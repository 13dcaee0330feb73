// The "Szenario" tab on a fake steady clock with a class of three: the events listed for each
// trainee, each going out into the real exchange file at its time and marked with it, Pause
// and Fortsetzen (the paused time does not count), Neustart, an event that waits for a
// trainee's call, a failed append marked as such, and a file that is no scenario.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTableWidget>

#include "common/test_application.h"
#include "instructor_window/exchange_fixture.h"
#include "instructor_window/scenario_tab.h"
#include "station/code_tables.h"

namespace brelvan {
namespace {

// The events stand out of time order in the file (30 s before 10 s), so the list test also shows
// that rows are sorted. Against the class of three, "each" makes three calls, all ships one, and
// the test_ack without a "to" one answer per trainee: rows 0-2, 3 and 4-6.
constexpr const char* kScenario = R"(
title = "Morning watch"

[[event]]
at = "30s"
call = "all_ships"
from = "002111240"
category = "safety"

[[event]]
at = "10s"
call = "individual"
from = "002111240"
to = "each"
channel = 72

[[event]]
after = { sent = "test" }
delay = "5s"
call = "test_ack"
from = "002111240"
)";

const std::vector<std::string> kClass = {"211000001", "211000002", "211000003"};

// Only the destination and call type of a record; the defaulted comparison lets a test compare
// whole batches, order included.
struct Out {
    std::string to;  // empty: all ships
    int callType;
    bool operator==(const Out&) const = default;
};

class ScenarioTabTest : public ::testing::Test {
  protected:
    // The tab already exists here with an empty class list, so it has to see the stations added
    // now when a test loads the scenario.
    void SetUp() override {
        classList.add({"002111240", "Küstenfunk", ""});
        for (std::size_t i = 0; i < kClass.size(); ++i)
            classList.add({kClass[i], "Teilnehmer " + std::to_string(i + 1), ""});
        file = (files.path() / "watch.toml").string();
        write(file, kScenario);
        tab.set_exchange_folder(ether.qpath());
    }
    static void write(const std::string& path, const char* text) {
        QFile f(QString::fromStdString(path));
        // A failed ASSERT leaves only this function, not the calling test. The file is closed, and
        // so written out, when f goes out of scope.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // The calls in the exchange file since the last look.
    std::vector<Out> sent() {
        const std::vector<char> bytes = file_bytes(ether.file);
        std::vector<Out> out;
        // seen_ is a byte offset kept between calls, so each look consumes what it returns: after
        // three records it stands at 3 * kEtherRecordSize. An incomplete record at the end is left
        // for the next look.
        for (; seen_ + kEtherRecordSize <= bytes.size(); seen_ += kEtherRecordSize) {
            EtherBytes record{};
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(seen_), kEtherRecordSize,
                        record.begin());
            const EtherRecord r = decode_ether(record);
            out.push_back({r.destination, r.callType});
        }
        return out;
    }
    // Takes an absolute clock time, not a step. No test runs an event loop, so the tick is given
    // by hand.
    void at_seconds(std::int64_t s) {
        now = s * 1000;
        tab.tick();
    }
    // item() gives null for a cell that was never filled, so a scenario with this row must be
    // loaded first.
    QString mark(int row) const { return tab.events()->item(row, ScenarioTab::Sent)->text(); }
    QString target(int row) const { return tab.events()->item(row, ScenarioTab::Target)->text(); }

    QApplication& app = test_application();  // before the tab
    TempFolder files;
    ExchangeFolder ether;
    ClassList classList;
    std::int64_t now = 0;
    // Declared after now and classList, which it uses: they are made before the tab and destroyed
    // after it.
    ScenarioTab tab{[this] { return now; }, classList};
    std::string file;
    std::size_t seen_ = 0;
};

TEST_F(ScenarioTabTest, TheEventsAreListedForEachTraineeByTheirTimes) {
    ASSERT_TRUE(tab.load_file(QString::fromStdString(file))) << tab.message().toStdString();
    const QTableWidget* events = tab.events();
    ASSERT_EQ(events->rowCount(), 7) << "3 individual calls, 1 to all ships, 3 answers";
    EXPECT_EQ(events->item(0, ScenarioTab::Due)->text(), "00:10");
    EXPECT_EQ(target(0), "211000001 Teilnehmer 1");
    EXPECT_EQ(target(2), "211000003 Teilnehmer 3");
    EXPECT_EQ(events->item(0, ScenarioTab::Kind)->text(), "individual");
    EXPECT_EQ(events->item(3, ScenarioTab::Due)->text(), "00:30");
    EXPECT_EQ(target(3), "alle Schiffe");
    // An answer has no fixed time yet, so its Due cell names the call it waits for.
    EXPECT_TRUE(events->item(4, ScenarioTab::Due)->text().contains("test"));
    EXPECT_TRUE(tab.start_button()->isEnabled());
    EXPECT_FALSE(tab.pause_button()->isEnabled());
}

TEST_F(ScenarioTabTest, StartPauseResumeAndRestartOnTheClock) {
    ASSERT_TRUE(tab.load_file(QString::fromStdString(file)));
    // Times count from the start: the 10 s event is due at 5 + 10 = 15 s on this clock.
    now = 5000;  // the steady clock does not start at 0
    tab.start_button()->click();
    EXPECT_TRUE(tab.running());
    at_seconds(14);
    EXPECT_EQ(sent(), std::vector<Out>{}) << "9 s after the start";
    at_seconds(15);
    const std::vector<Out> individual = {
        {kClass[0], CALL_INDIVIDUAL}, {kClass[1], CALL_INDIVIDUAL}, {kClass[2], CALL_INDIVIDUAL}};
    EXPECT_EQ(sent(), individual) << "each trainee at 10 s";
    EXPECT_EQ(mark(0), "00:10");
    EXPECT_EQ(mark(2), "00:10");
    EXPECT_EQ(mark(3), "");

    at_seconds(20);
    // Paused with 20 - 5 = 15 s counted. Resumed at 200 s, the 30 s event needs 15 s more and is
    // due at 215 s.
    tab.pause_button()->click();
    EXPECT_FALSE(tab.running());
    EXPECT_TRUE(tab.resume_button()->isEnabled());
    at_seconds(200);
    EXPECT_EQ(sent(), std::vector<Out>{}) << "nothing goes out while paused";
    tab.resume_button()->click();
    at_seconds(214);
    EXPECT_EQ(sent(), std::vector<Out>{}) << "29 s counted";
    at_seconds(215);
    EXPECT_EQ(sent(), (std::vector<Out>{{"", CALL_ALL_SHIPS}}));
    EXPECT_EQ(mark(3), "00:30");

    // Restart at 215 s keeps the scenario running without another click on Start, so the 10 s
    // event is due again at 225 s.
    tab.restart_button()->click();
    EXPECT_EQ(mark(0), "") << "the marks are cleared";
    at_seconds(224);
    EXPECT_EQ(sent(), std::vector<Out>{});
    at_seconds(225);
    EXPECT_EQ(sent(), individual) << "from the beginning again";
}

TEST_F(ScenarioTabTest, AnEventThatWaitsForATraineesCallGoesToThatTrainee) {
    ASSERT_TRUE(tab.load_file(QString::fromStdString(file)));
    tab.start();
    at_seconds(12);
    // Discards the three individual calls of 10 s, so that later looks show only the answer.
    sent();
    CallForm test;
    test.call = "test";
    test.from = kClass[1];
    test.to = "002111240";
    // Handed straight to the tab and not written to the exchange file, so sent() never returns it.
    // Heard at 12 s, it makes the answer due at 12 + 5 = 17 s.
    tab.heard({call_of(test)});  // as the channel view reads it
    at_seconds(16);
    EXPECT_EQ(sent(), std::vector<Out>{}) << "4 s after the call";
    at_seconds(17);
    const std::vector<Out> answer = {{kClass[1], CALL_TEST}};
    EXPECT_EQ(sent(), answer);
    EXPECT_EQ(mark(5), "00:17") << "the answer's row of the second trainee";
    EXPECT_EQ(mark(4), "");
}

TEST_F(ScenarioTabTest, AFailedAppendIsMarkedWithItsFailure) {
    // Removed after SetUp has set the folder, so the append finds no file at sending time.
    std::filesystem::remove(ether.file);
    ASSERT_TRUE(tab.load_file(QString::fromStdString(file)));
    tab.start();
    at_seconds(10);
    EXPECT_TRUE(mark(0).contains("nicht gesendet")) << mark(0).toStdString();
    EXPECT_FALSE(std::filesystem::exists(ether.file)) << "the window makes no exchange file";
}

TEST_F(ScenarioTabTest, WithoutTraineesTheEventsForEachAreToldToGoToNobody) {
    ClassList coastOnly;
    coastOnly.add({"002111240", "Küstenfunk", ""});
    // A second tab on the same clock and folder; the fixture's own tab has no scenario loaded and
    // adds nothing to the file.
    ScenarioTab alone([this] { return now; }, coastOnly);
    alone.set_exchange_folder(ether.qpath());
    ASSERT_TRUE(alone.load_file(QString::fromStdString(file)));
    alone.start();
    EXPECT_TRUE(alone.message().contains("keine Teilnehmer")) << alone.message().toStdString();
    // One jump past both times: the 10 s event finds no trainee and must not hold back the one at
    // 30 s.
    now = 30000;
    alone.tick();
    EXPECT_EQ(sent(), (std::vector<Out>{{"", CALL_ALL_SHIPS}})) << "the call to all ships goes out";
}

TEST_F(ScenarioTabTest, AFileThatIsNoScenarioIsRefusedWithFileLineAndMessage) {
    const std::string bad = (files.path() / "broken.toml").string();
    // The unknown call word stands on the third line, which the message must name as ":3".
    write(bad, "[[event]]\nat = \"10s\"\ncall = \"mayday\"\n");
    EXPECT_FALSE(tab.load_file(QString::fromStdString(bad)));
    EXPECT_TRUE(tab.message().contains("broken.toml")) << tab.message().toStdString();
    EXPECT_TRUE(tab.message().contains(":3")) << tab.message().toStdString();
    EXPECT_FALSE(tab.start_button()->isEnabled());
}

}  // namespace
}  // namespace brelvan
