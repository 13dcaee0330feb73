// Exercises in the running program: the "Übungen" menu over the library, the data folder and
// the exchange folder; the run on the exercise's own copy of the station, which leaves the
// trainee's files as they were; the other stations' calls through the exchange file; the end
// at the time limit or once everything is decided; the result window and the result files;
// and the session's journal.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableWidget>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "controller/keys.h"
#include "ether/ether.h"
#include "journal/journal_reader.h"
#include "shell/shell_exercise.h"
#include "shell/shell_log_saver.h"
#include "shell/start_sequence.h"
#include "shell/support/program_test.h"
#include "shell/tfrm_ergebnis.h"
#include "shell/tfrm_uebung.h"
#include "station/log_files.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;

// Runs small TOML exercises inside a running copy and checks what a run changes, puts back and
// writes. The fixture lays the definitions into a library folder before a copy starts; a test then
// picks one with listed and hands it to ShellExercise. Time stands still until a test advances the
// clock, and tick, poll_ether and the session timer are called by hand, so the order counts:
// advance, then tick to act on the new time, then poll to receive what tick sent. A start swaps
// the station's state for the exercise's and the end puts it back, which is why tests note the
// trainee's MMSI before starting.
const std::string kHeader = R"(level = "SRC"
briefing = "Die Aufgabe."
briefing_en = "The task."
)";

// Met at the start: the exercise is decided at once.
const std::string kChannelExercise =
    "title = \"Kanal 16\"\ntitle_en = \"Channel 16\"\n"
    "time_limit = \"2m\"\n" +
    kHeader + R"(
[station]
mmsi = "211999990"
channel = 16
channel_group = "DSC"

[[station.individual]]
mmsi = "211456780"
name = "MEERKATZE"

[[expect]]
id = "kanal16"
feedback = "Kanal 16 wurde nicht gewählt."
state = { channel = 16 }
)";

// Never met by itself: it runs to its time limit; MEERKATZE calls after five seconds.
const std::string kCallExercise =
    "title = \"Einzelruf\"\ntitle_en = \"Individual call\"\n"
    "time_limit = \"1m\"\n" +
    kHeader + R"(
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

// Offers two exercises that behave in opposite ways: kanal.toml is over as soon as it starts,
// einzelruf.toml goes on until it is handed in, abandoned, solved or out of time. A test picks the
// one whose course it needs.
class ProgramExerciseTest : public ProgramTest {
  protected:
    // Writing the files in the constructor puts them in place before a test body can call start();
    // a test may still add files of its own before that.
    ProgramExerciseTest() {
        exerciseLibrary_ = temp_.path() / "library";
        write_file(exerciseLibrary_ / "kanal.toml", kChannelExercise);
        // A model solution belongs to the exercise with the same file name before the extension.
        // einzelruf.toml gets none here, so tests that demonstrate it write one themselves.
        write_file(exerciseLibrary_ / "kanal.keys", "DOWN\n");
        write_file(exerciseLibrary_ / "einzelruf.toml", kCallExercise);
    }

    // Goes through the groups in menu order and takes the first exercise whose file name matches,
    // not its title. A missing name fails the test but does not stop it, so the caller goes on
    // with an empty exercise.
    static const ListedExercise& listed(RunningCopy& copy, const std::string& name) {
        for (const ExerciseGroup& group : copy.windows->exercises.groups()) {
            for (const ListedExercise& l : group.exercises) {
                if (l.file.filename() == name) return l;
            }
        }
        ADD_FAILURE() << name << " is not listed";
        // Static, because the function returns a reference and a local object would be gone by the
        // time the caller uses it.
        static const ListedExercise none;
        return none;
    }

    // The trainee's files: configuration and the three call logs.
    static std::vector<fs::path> trainee_files(const Station& station) {
        // The paths are asked of the station at each call. As the maps compared later are keyed by
        // path, a path that changed during an exercise would show up as a difference too.
        return {station.configuration_file(), distress_rx_log_path(station),
                other_rx_log_path(station), tx_log_path(station)};
    }

    fs::path exchange() const { return temp_.path() / "exchange"; }

    static std::map<std::string, std::string> file_contents(const std::vector<fs::path>& files) {
        std::map<std::string, std::string> contents;
        for (const fs::path& file : files)
            contents[file.string()] = fs::exists(file) ? read_file(file) : "<none>";
        return contents;
    }
};

TEST_F(ProgramExerciseTest, TheMenuListsTheLibraryTheOwnAndTheClassExercisesAndABrokenFile) {
    // kHeader stands before the first table because TOML counts a key after a table header as part
    // of that table.
    write_file(data_folder() / "Übungen" / "eigene.toml",
               "title = \"Eigene\"\ntime_limit = \"3m\"\n" + kHeader +
                   "[[expect]]\nid = \"a\"\nfeedback = \"f\"\npath = \"MAIN\"\n");
    // Valid TOML, but "telegram" is no kind of call the exercise reader knows, so the file is
    // refused for its content.
    write_file(data_folder() / "Übungen" / "kaputt.toml",
               "title = \"Kaputt\"\ntime_limit = \"3m\"\n" + kHeader +
                   "[[event]]\nat = \"5s\"\nfrom = \"211456780\"\ncall = \"telegram\"\n");
    // Must not turn up in the menu: the group of own exercises is expected to have two entries,
    // both from .toml files.
    write_file(data_folder() / "Übungen" / "notiz.txt", "no exercise");
    write_file(exchange() / "Übungen" / "klasse.toml", kChannelExercise);
    auto copy = start();
    // The exchange folder changes after the start, so the menu has to be filled again before it
    // can list the class's exercises.
    copy->station.exchangeDirectory = exchange().string() + "/";
    ShellExercise& exercises = copy->windows->exercises;
    exercises.fill_menu();

    QMenuBar* bar = copy->main().menuBar();
    QMenu* menu = menu_named(bar, QStringLiteral("Ü&bungen"));
    ASSERT_NE(menu, nullptr);
    // Before "&Hilfe", and its access key is no other menu's.
    const QStringList titles = texts_of(bar->actions());
    EXPECT_EQ(titles.indexOf(QStringLiteral("Ü&bungen")) + 1,
              titles.indexOf(QStringLiteral("&Hilfe")));
    // Collects the letter after each "&" in lower case, so "Ü&bungen" gives "b" and an equal
    // letter in another title counts as a clash whatever its case.
    QStringList keys;
    for (const QString& title : titles) {
        const qsizetype amp = title.indexOf(QLatin1Char('&'));
        if (amp >= 0) keys << title.mid(amp + 1, 1).toLower();
    }
    // removeDuplicates returns how many entries it took out, so 0 means that no access key occurs
    // twice.
    EXPECT_EQ(keys.removeDuplicates(), 0) << titles.join(QLatin1Char(' ')).toStdString();

    QList<QMenu*> groups;
    // Entries without a submenu are passed over; the groups are the submenus, in the order
    // library, own, class.
    for (QAction* a : menu->actions()) {
        if (a->menu() != nullptr) groups << a->menu();
    }
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0]->title(), QStringLiteral("&Bibliothek"));
    EXPECT_EQ(texts_of(groups[0]->actions()),
              (QStringList{QStringLiteral("Einzelruf"), QStringLiteral("Kanal 16")}));
    EXPECT_EQ(groups[1]->title(), QStringLiteral("&Eigene Übungen"));
    // The broken file is listed under its file name although it holds a title, and it stays in the
    // menu so that choosing it can tell the error.
    EXPECT_EQ(texts_of(groups[1]->actions()),
              (QStringList{QStringLiteral("Eigene"), QStringLiteral("kaputt.toml (fehlerhaft)")}));
    EXPECT_EQ(groups[2]->title(), QStringLiteral("Übungen der &Klasse"));
    EXPECT_EQ(texts_of(groups[2]->actions()), QStringList{QStringLiteral("Kanal 16")});

    // The broken file tells its file, line and message, as tooltip and when chosen.
    const QString tip = groups[1]->actions()[1]->toolTip();
    EXPECT_TRUE(tip.contains(QStringLiteral("kaputt.toml:9:"))) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("telegram"))) << tip.toStdString();
    groups[1]->actions()[1]->trigger();
    // Choosing the broken entry gives the same text as its tooltip and opens no briefing.
    EXPECT_TRUE(exercises.last_refusal().contains(tip));
    EXPECT_FALSE(exercises.running());
    EXPECT_FALSE(exercises.briefing_dialog().isVisible());

    // A good one shows its briefing; the model solution beside it offers "Vorführen".
    groups[0]->actions()[1]->trigger();
    Tfrm_uebung& briefing = exercises.briefing_dialog();
    EXPECT_TRUE(briefing.isVisible());
    // The definition holds the briefing in German and English; no translation is installed here,
    // so the German one is expected.
    EXPECT_EQ(briefing.briefing_text(), QStringLiteral("Die Aufgabe."));
    EXPECT_TRUE(briefing.demonstrate_button()->isEnabled());
    // Cancelling the briefing must leave the station without a run; it is the start button further
    // down that begins one.
    briefing.cancel_button()->click();
    EXPECT_FALSE(exercises.running());
    groups[0]->actions()[0]->trigger();
    // This is einzelruf.toml, which has no .keys file beside it, so there is nothing to
    // demonstrate.
    EXPECT_FALSE(briefing.demonstrate_button()->isEnabled());
    briefing.start_button()->click();
    EXPECT_TRUE(exercises.running());
    exercises.abandon();
}

TEST_F(ProgramExerciseTest, ARunLeavesTheTraineesFilesByteForByteAndPutsTheStateBack) {
    {
        // The first copy exists to leave real files behind: closing it saves the book entry and
        // the sent call, and the second copy then starts from them.
        auto first = start();
        first->station.settings.individualBook[0] = {"211777770", "NORDSTERN"};
        CallLogEntry sent;
        sent.call.destination = "211777770";
        sent.call.sender = "211222220";
        insert_log_entry(first->station.txLog, sent);
        first->main().close();
    }
    auto copy = start();
    Station& station = copy->station;
    const std::string trainee = station.ownMmsi;
    const auto before = file_contents(trainee_files(station));
    // The log is written at its full size of 50 entries of 144 bytes, 7200 bytes, even with one
    // call in it. The check also makes sure that the comparison below is not one of missing files.
    ASSERT_EQ(before.at(tx_log_path(station).string()).size(), 50u * 144u);

    ShellExercise& exercises = copy->windows->exercises;
    exercises.start(listed(*copy, "einzelruf.toml"));
    ASSERT_TRUE(exercises.running());
    EXPECT_EQ(station.ownMmsi, "211999990");
    EXPECT_EQ(station.settings.individualBook[0].name, "MEERKATZE");
    // The exercise's book takes the place of the trainee's and is not merged with it: after the
    // one station it defines, the next entry is empty.
    EXPECT_EQ(station.settings.individualBook[1].mmsi, "");
    EXPECT_EQ(copy->windows->controller.state().channelNumber, 72);
    EXPECT_FALSE(copy->main().menuBar()->actions()[3]->isEnabled() &&
                 copy->main().menuBar()->actions()[3]->text() == QStringLiteral("&Einstellungen"));

    // What would write the trainee's files does not while the exercise runs.
    CallLogEntry exerciseCall;
    exerciseCall.call.destination = "211456780";
    exerciseCall.call.sender = "211999990";
    insert_log_entry(station.txLog, exerciseCall);
    // The value is turned round first, so storing it would really change the configuration file if
    // the write went through.
    station.settings.keyBeep = !station.settings.keyBeep;
    store_key_beep(station);
    keep_own_mmsi(station, copy->random);
    copy->main().log_saver().save_changes();
    // Waiting before the files are read makes sure that a write still under way would be seen by
    // the comparison.
    copy->main().log_saver().wait_until_written();
    EXPECT_EQ(file_contents(trainee_files(station)), before);

    exercises.abandon();
    EXPECT_FALSE(exercises.running());
    EXPECT_EQ(station.ownMmsi, trainee);
    EXPECT_EQ(station.settings.individualBook[0].name, "NORDSTERN");
    // The call entered during the run is gone, and the call from the first copy is back at the
    // head of the log.
    EXPECT_EQ(station.txLog[0].call.destination, "211777770");
    // The flag that kept the files from being written must be lifted, or the trainee's later
    // changes would not be saved.
    EXPECT_FALSE(station.filesHeld);
    // Saving works again now, and the bytes stay equal because the logs put back are the ones that
    // were read from these files.
    copy->main().log_saver().save_changes();
    copy->main().log_saver().wait_until_written();
    EXPECT_EQ(file_contents(trainee_files(station)), before);
}

TEST_F(ProgramExerciseTest, TheEndOfTheProgramDuringAnExerciseSavesTheTraineesState) {
    auto copy = start();
    const std::string trainee = copy->station.ownMmsi;
    copy->windows->exercises.start(listed(*copy, "einzelruf.toml"));
    ASSERT_TRUE(copy->windows->exercises.running());
    // Closing has to end the exercise before it saves, as otherwise the exercise's MMSI would go
    // into the trainee's configuration.
    copy->main().close();
    EXPECT_FALSE(copy->windows->exercises.running());
    EXPECT_TRUE(copy->main().saved_at_close());
    const std::string config = read_file(config_path());
    // The exercise's MMSI must not stand anywhere in the file, not just be absent from the MMSI
    // entry.
    EXPECT_EQ(config.find("211999990"), std::string::npos);
    EXPECT_NE(config.find("MMSI=" + trainee), std::string::npos);
}

TEST_F(ProgramExerciseTest, TheOtherStationsCallGoesOutAtItsTimeAndArrivesThroughThePoll) {
    auto copy = start();
    ShellExercise& exercises = copy->windows->exercises;
    exercises.start(listed(*copy, "einzelruf.toml"));
    EXPECT_EQ(exercises.state_text(), QStringLiteral("Übung: Einzelruf – noch 1:00"));
    // The call is due at 5 s. At 4.9 s neither the tick nor the poll may bring it; the 0.2 s added
    // below make it 5.1 s.
    copy->clock.advance_seconds(4.9);
    exercises.tick();
    copy->windows->ether.poll_ether();
    EXPECT_NE(copy->windows->controller.path().text(), "RECEIVE");

    copy->clock.advance_seconds(0.2);
    exercises.tick();
    // Of the 60 s, 54.9 are left, shown as 0:55.
    EXPECT_EQ(exercises.state_text(), QStringLiteral("Übung: Einzelruf – noch 0:55"));
    // The tick puts the call onto the exchange file and this poll reads it from there, the same
    // way a call from another copy arrives.
    copy->windows->ether.poll_ether();
    EXPECT_EQ(copy->windows->controller.path().text(), "RECEIVE");
    EXPECT_EQ(copy->station.otherRxLog[0].call.sender, "211456780");
    // The event names no receiver, so the call goes to the MMSI the exercise gave the station, not
    // to the trainee's.
    EXPECT_EQ(copy->station.otherRxLog[0].call.destination, "211999990");
    exercises.abandon();
}

TEST_F(ProgramExerciseTest, TheTimeLimitEndsTheRunWithItsResultWindowAndFile) {
    auto copy = start();
    const std::string trainee = copy->station.ownMmsi;
    ShellExercise& exercises = copy->windows->exercises;
    exercises.start(listed(*copy, "einzelruf.toml"));
    // isVisibleTo asks whether the button would show if the main window did, so the answer does
    // not depend on the window being on screen.
    EXPECT_TRUE(exercises.hand_in_button()->isVisibleTo(&copy->main()));
    // 59.9 s are still inside the limit of one minute; with the next 0.2 s the run is at 60.1 s
    // and the tick ends it.
    copy->clock.advance_seconds(59.9);
    exercises.tick();
    EXPECT_TRUE(exercises.running());
    copy->clock.advance_seconds(0.2);
    exercises.tick();
    EXPECT_FALSE(exercises.running());
    EXPECT_FALSE(exercises.hand_in_button()->isVisibleTo(&copy->main()));

    Tfrm_ergebnis& result = exercises.result_dialog();
    EXPECT_TRUE(result.isVisible());
    EXPECT_EQ(result.verdict_text(), QStringLiteral("nicht bestanden"));
    // The exercise has one criterion, worth one point, and no call was sent, so the score is 0 of
    // 1.
    EXPECT_EQ(result.score_text(), QStringLiteral("Punkte: 0 von 1"));
    ASSERT_EQ(result.criteria()->rowCount(), 1);
    // Column 0 holds the mark and column 3 the feedback, which comes from the exercise's
    // definition.
    EXPECT_EQ(result.criteria()->item(0, 0)->text(), QStringLiteral("✗"));
    EXPECT_EQ(result.criteria()->item(0, 3)->text(),
              QStringLiteral("Es wurde kein Einzelruf gesendet."));
    // No debrief page was made: no button for one.
    EXPECT_FALSE(result.debrief_button()->isVisibleTo(&result));

    const fs::path file = exercises.last_result_file();
    EXPECT_EQ(file.parent_path(), data_folder() / "Ergebnisse");
    // The name is made of the start time, the trainee's own MMSI and the exercise's file name
    // without extension; the MMSI used during the run does not appear in it.
    EXPECT_EQ(file.filename(), "20240506_120000_" + trainee + "_einzelruf.json");
    // Folder and file are open to their owner alone: 0700 and 0600. The mask leaves special bits
    // such as set-group-ID out of the comparison.
    EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    const auto json = nlohmann::json::parse(read_file(file));
    EXPECT_EQ(json["exercise"], "einzelruf");
    EXPECT_EQ(json["title"], "Einzelruf");
    EXPECT_EQ(json["mmsi"], trainee);
    // This is the moment the run began; by the time the file is written the clock stands 60.1 s
    // later.
    EXPECT_EQ(json["started"], "2024-05-06T12:00:00");
    EXPECT_EQ(json["passed"], false);
    EXPECT_EQ(json["score"], "0/1");
    ASSERT_EQ(json["criteria"].size(), 1u);
    EXPECT_EQ(json["criteria"][0]["id"], "einzelruf");
    // A criterion that was not met has no time, so the entry is null and not 0, which would mean
    // met at the start.
    EXPECT_TRUE(json["criteria"][0]["at_ms"].is_null());
    // The exchange folder is the data folder here: the class's copy is the same file.
    EXPECT_EQ(exercises.last_class_result_file(), file);
}

TEST_F(ProgramExerciseTest, EverythingDecidedEndsTheRunAtOnceAndTheClassGetsItsCopy) {
    // The exchange folder has to be there already; the run adds the folder "Ergebnisse" inside it.
    fs::create_directories(exchange());
    auto copy = start();
    copy->station.exchangeDirectory = exchange().string() + "/";
    ShellExercise& exercises = copy->windows->exercises;
    exercises.start(listed(*copy, "kanal.toml"));
    // The start state has channel 16, which is all the exercise asks for, so start() returns with
    // the run already over and no tick is needed.
    EXPECT_FALSE(exercises.running());
    EXPECT_EQ(exercises.result_dialog().verdict_text(), QStringLiteral("bestanden"));
    EXPECT_EQ(exercises.result_dialog().criteria()->item(0, 0)->text(), QStringLiteral("✓"));
    // Column 2 shows when the criterion was met: at time 0 of the run.
    EXPECT_EQ(exercises.result_dialog().criteria()->item(0, 2)->text(), QStringLiteral("0:00.000"));
    const fs::path classFile = exercises.last_class_result_file();
    EXPECT_EQ(classFile.parent_path(), exchange() / "Ergebnisse");
    EXPECT_EQ(read_file(classFile), read_file(exercises.last_result_file()));
    EXPECT_EQ(nlohmann::json::parse(read_file(classFile))["passed"], true);
    // The run's journal lies beside it for the instructor's replay.
    fs::path journal = classFile;
    // The journal takes the name of the result file with another extension, so the two can be
    // paired by name.
    journal.replace_extension(".jsonl");
    // An empty path would mean that the run left no journal, so this is settled before the file is
    // read.
    ASSERT_FALSE(exercises.last_run_journal().empty());
    EXPECT_EQ(read_file(journal), read_file(exercises.last_run_journal()));
    EXPECT_NE(read_file(journal).find("\"exercise_start\""), std::string::npos);
}

TEST_F(ProgramExerciseTest, AReadOnlyExchangeFolderGetsNoResultAndTheOwnIsStillWritten) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write into any folder";
    fs::create_directories(exchange());
    // Without the write permission the folder can be entered and listed, but nothing can be
    // created in it.
    fs::permissions(exchange(), fs::perms::owner_read | fs::perms::owner_exec);
    auto copy = start();
    copy->station.exchangeDirectory = exchange().string() + "/";
    copy->windows->exercises.start(listed(*copy, "kanal.toml"));
    // An empty path tells that no class copy was written; the failure must not keep the trainee's
    // own result from being saved.
    EXPECT_TRUE(copy->windows->exercises.last_class_result_file().empty());
    EXPECT_TRUE(fs::is_regular_file(copy->windows->exercises.last_result_file()));
    EXPECT_FALSE(fs::exists(exchange() / "Ergebnisse"));
    fs::permissions(exchange(), fs::perms::owner_all);
}

TEST_F(ProgramExerciseTest, ADebriefPageBesideTheResultIsOffered) {
    auto copy = start();
    ShellExercise& exercises = copy->windows->exercises;
    exercises.start(listed(*copy, "kanal.toml"));
    // The page's path is derived from the result file's path, so a page belongs to one particular
    // result.
    const fs::path page = debrief_page_path(exercises.last_result_file());
    EXPECT_EQ(page.extension(), ".html");
    EXPECT_FALSE(
        exercises.result_dialog().debrief_button()->isVisibleTo(&exercises.result_dialog()));
    write_file(page, "<html></html>");
    // Result names are precise to the second. One second later the next run gets a new name, which
    // the page just written does not match.
    copy->clock.advance_seconds(1);
    exercises.start(listed(*copy, "kanal.toml"));
    write_file(debrief_page_path(exercises.last_result_file()), "<html></html>");
    // The clock has not moved since the second run, so this run's result has the same name and
    // finds the page written for that one.
    exercises.start(listed(*copy, "kanal.toml"));
    EXPECT_TRUE(
        exercises.result_dialog().debrief_button()->isVisibleTo(&exercises.result_dialog()));
}

#if defined(BRELVAN_SCREENS_TOOL)
// Goes on one character after each match, so overlapping ones count too: "aa" occurs twice in
// "aaa".
std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST_F(ProgramExerciseTest, TheRunsDebriefPageIsMadeFromItsOwnJournalAndOffered) {
    auto copy = start();
    Controller& controller = copy->windows->controller;
    ShellExercise& exercises = copy->windows->exercises;
    exercises.set_debrief_tool(BRELVAN_SCREENS_TOOL);
    // The session has run a while before the exercise starts.
    copy->clock.advance_seconds(30);
    // One pass of the session timer lets the controller see the 30 s that have gone by.
    controller.SessionTimerTimer();
    exercises.start(listed(*copy, "einzelruf.toml"));
    ASSERT_TRUE(exercises.running());
    // Into the menu and its first item, then handed in.
    for (char key : {KEY_MENU, KEY_ENT}) {
        // Two seconds lie between the keys, so each key has a time of its own in the journal.
        copy->clock.advance_seconds(2);
        controller.put_buffer(key);
        // put_buffer just queues the key; the passes of the session timer let the controller take
        // it and move on to the next screen.
        for (int pass = 0; pass < 3; ++pass)
            controller.SessionTimerTimer();
    }
    copy->clock.advance_seconds(2);
    // The spy has to listen before the run is handed in, since that starts the tool and a signal
    // sent earlier would be lost.
    QSignalSpy finished(&exercises, &ShellExercise::debrief_finished);
    exercises.hand_in();
    ASSERT_FALSE(exercises.running());

    // The run's journal starts with the exercise's start conditions at its own time 0.
    const fs::path journal = exercises.last_run_journal();
    ASSERT_FALSE(journal.empty());
    // The run has a journal of its own, apart from the one that covers the whole session.
    EXPECT_NE(journal, copy->windows->journal.writer().file());
    const JournalContents contents = read_journal(journal);
    EXPECT_EQ(contents.refusedLines, 0);
    ASSERT_FALSE(contents.events.empty());
    const JournalEvent& first = contents.events.front();
    EXPECT_EQ(first.kind, JournalEventKind::SessionStart);
    // Counted from the start of the exercise: 30 s of session came before, yet the first event
    // stands at 0.
    EXPECT_EQ(first.tMs, 0);
    EXPECT_EQ(first.mmsi, "211999990");
    EXPECT_EQ(first.channel, 72);
    // The clock counts in days. It moved 2 s before each of the two keys and 2 s before handing
    // in, so the run began 6 s ago; a millisecond of difference is allowed.
    EXPECT_NEAR(first.clockStart, copy->clock.now() - 6.0 / kSecondsPerDay, 1e-3 / kSecondsPerDay);
    // The number of screens reached is kept, as the page is checked against it further down.
    std::size_t paths = 0;
    for (const JournalEvent& e : contents.events)
        paths += e.kind == JournalEventKind::Path ? 1 : 0;
    EXPECT_GE(paths, 2u);
    EXPECT_EQ(contents.events.back().kind, JournalEventKind::ExerciseEnd);

    // Not there yet when the result window comes up; offered once the tool made it.
    Tfrm_ergebnis& result = exercises.result_dialog();
    const fs::path page = debrief_page_path(exercises.last_result_file());
    // wait() returns for a signal that comes after it is called, so the count is looked at first
    // in case the tool has already finished; otherwise it waits up to 60 s.
    ASSERT_TRUE(finished.count() > 0 || finished.wait(60000));
    ASSERT_EQ(finished.count(), 1);
    // The signal carries the page's path first and then whether the page was made.
    EXPECT_EQ(finished.at(0).at(0).toString().toStdString(), page.string());
    EXPECT_TRUE(finished.at(0).at(1).toBool());
    ASSERT_TRUE(fs::is_regular_file(page));
    EXPECT_TRUE(result.debrief_button()->isVisibleTo(&result));
    EXPECT_EQ(result.debrief_page().toStdString(), page.string());

    // One picture for the opening screen and one for each screen the run reached, and the
    // replay followed the run without a divergence.
    const std::string html = read_file(page);
    // With two screens reached, for example, the page needs three pictures.
    EXPECT_EQ(count_of(html, "<img "), paths + 1);
    // "weicht" is the word looked for as the sign of a divergence; on failure the start of the
    // page is printed.
    EXPECT_EQ(html.find("weicht"), std::string::npos) << html.substr(0, 2000);
    EXPECT_NE(html.find("Die Aufgabe."), std::string::npos);
}

TEST_F(ProgramExerciseTest, AFailingDebriefToolLeavesNoButtonAndTellsSo) {
    auto copy = start();
    ShellExercise& exercises = copy->windows->exercises;
    // A tool that is there but makes nothing.
    exercises.set_debrief_tool("/bin/false");
    QSignalSpy finished(&exercises, &ShellExercise::debrief_finished);
    exercises.start(listed(*copy, "kanal.toml"));
    ASSERT_FALSE(exercises.running());
    // The run was over when start() returned, so the signal may be here already; if not, the test
    // waits for it.
    ASSERT_TRUE(finished.count() > 0 || finished.wait(60000));
    EXPECT_FALSE(finished.at(0).at(1).toBool());
    EXPECT_FALSE(fs::exists(debrief_page_path(exercises.last_result_file())));
    EXPECT_FALSE(
        exercises.result_dialog().debrief_button()->isVisibleTo(&exercises.result_dialog()));
    // The failure is told in the plain-text window, while the result window just goes without the
    // button.
    EXPECT_TRUE(copy->windows->textWindow.lines()
                    .join(QLatin1Char('\n'))
                    .contains(QStringLiteral("Auswertung ließ sich nicht erstellen")));
}
#endif

TEST_F(ProgramExerciseTest, TheDebriefToolIsFoundBesideTheProgramOrInTheBuildTreeIfItRuns) {
    const TempFolder& temp = temp_;
    const fs::path installed = temp.path() / "bin";
    const fs::path build = temp.path() / "build";
    // Sets the permissions itself: all for the owner makes the file executable, read alone leaves
    // a file that is there but cannot be run.
    const auto make_tool = [](const fs::path& file, bool runs) {
        write_file(file, "#!/bin/sh\n");
        fs::permissions(file, runs ? fs::perms::owner_all : fs::perms::owner_read);
    };
    make_tool(installed / "brelvan-screens", true);
    // In the build tree the tool lies in "tools", next to the program's folder "shell", and not
    // beside the program.
    make_tool(build / "tools" / "brelvan-screens", true);
    fs::create_directories(build / "shell");
    // The tool lies beside the program here, but it cannot be run, so it must count as not found.
    make_tool(temp.path() / "odd" / "shell" / "brelvan-screens", false);
    // An empty path as the answer means no tool. It is also expected for a folder that does not
    // exist and for an empty program folder.
    const struct {
        fs::path programFolder;
        fs::path tool;
    } cases[] = {
        {installed, installed / "brelvan-screens"},
        {build / "shell", build / "tools" / "brelvan-screens"},
        {temp.path() / "odd" / "shell", {}},
        {temp.path() / "nowhere", {}},
        {{}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(find_debrief_tool(c.programFolder), c.tool) << c.programFolder;
}

TEST_F(ProgramExerciseTest, VorfuehrenPressesTheModelSolutionOnTheExercisesCopy) {
    // The keys call 211456780, the station the exercise expects the call to go to, so pressing
    // them solves it.
    write_file(exerciseLibrary_ / "einzelruf.keys",
               "# an Individual Call typed by hand\nMENU\nENT\nDOWN\nENT\nENT\n211456780\n"
               "ENT\nENT\nENT\nwait 1\nSOFT4\n");
    auto copy = start();
    const std::string trainee = copy->station.ownMmsi;
    Controller& controller = copy->windows->controller;
    ShellExercise& exercises = copy->windows->exercises;
    exercises.fill_menu();
    exercises.demonstrate(listed(*copy, "einzelruf.toml"));
    ASSERT_TRUE(exercises.demonstrating());
    EXPECT_EQ(copy->station.ownMmsi, "211999990");
    // There is nothing to hand in during a demonstration, so the button stays hidden, unlike in a
    // run by the trainee.
    EXPECT_FALSE(exercises.hand_in_button()->isVisibleTo(&copy->main()));
    // The limit of 200 steps makes a demonstration that gets stuck fail at the check below and not
    // loop for ever.
    for (int step = 0; step < 200 && exercises.running(); ++step) {
        exercises.demo_step();
        // The session timer runs between the steps, so the controller has worked off one key
        // before the next is pressed.
        for (int pass = 0; pass < 5; ++pass)
            controller.SessionTimerTimer();
    }
    EXPECT_FALSE(exercises.running());
    // The call went out on the exchange file, and the trainee's state is back.
    EXPECT_EQ(fs::file_size(data_folder() / "AETER.DAT"), 136u);
    EXPECT_EQ(copy->station.ownMmsi, trainee);
    // The demonstration is judged like a run and shows its verdict, although nothing is written to
    // file.
    EXPECT_EQ(exercises.result_dialog().verdict_text(), QStringLiteral("bestanden"));
    EXPECT_TRUE(exercises.last_result_file().empty()) << "a demonstration keeps no result";
    EXPECT_FALSE(fs::exists(data_folder() / "Ergebnisse"));
}

TEST_F(ProgramExerciseTest, AModelSolutionThatDoesNotParseIsToldAndNothingStarts) {
    write_file(exerciseLibrary_ / "einzelruf.keys", "MENU\nfly-away\n");
    auto copy = start();
    copy->windows->exercises.demonstrate(listed(*copy, "einzelruf.toml"));
    EXPECT_FALSE(copy->windows->exercises.running());
    EXPECT_TRUE(copy->windows->exercises.last_refusal().contains(QStringLiteral("Zeile 2")))
        << copy->windows->exercises.last_refusal().toStdString();
    EXPECT_EQ(copy->station.ownMmsi.size(), 9u);
    // The solution is read before the station is changed over: after the refusal the MMSI is still
    // the trainee's.
    EXPECT_NE(copy->station.ownMmsi, "211999990");
}

TEST_F(ProgramExerciseTest, TheJournalHoldsTheSessionAndTheExercise) {
    auto copy = start();
    ShellJournal& journal = copy->windows->journal;
    EXPECT_TRUE(journal.timer().isActive());
    EXPECT_EQ(journal.timer().interval(), 1000);
    copy->windows->exercises.start(listed(*copy, "kanal.toml"));
    // One and a half seconds is longer than the interval of one second, so the flush called next
    // is due and the events reach the file.
    copy->clock.advance_seconds(1.5);
    journal.flush_if_due();
    const fs::path file = journal.writer().file();
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.parent_path(), data_folder() / "Journal");
    const JournalContents contents = read_journal(file);
    // Each line written must be readable again; a line the reader could not take would be counted
    // here.
    EXPECT_EQ(contents.refusedLines, 0);
    std::vector<JournalEventKind> kinds;
    for (const JournalEvent& e : contents.events)
        kinds.push_back(e.kind);
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds.front(), JournalEventKind::SessionStart);
    // Beginning and end of the exercise both stand in the session's journal, since kanal.toml ends
    // as soon as it starts. Just their presence is checked, not their order.
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), JournalEventKind::ExerciseStart), kinds.end());
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), JournalEventKind::ExerciseEnd), kinds.end());
}

}  // namespace
}  // namespace brelvan
