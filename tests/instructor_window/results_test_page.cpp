// The results page with real widgets and a real course database in a temporary folder: the
// import on the importer's thread with its counts and refused files, the tables, the CSV
// export and a failed one, the lines for the stations heard, the page's own import while shown.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/temp_folder.h"
#include "common/test_application.h"
#include "instructor/course_db.h"
#include "instructor/course_db_csv.h"
#include "instructor/support/course_results.h"
#include "instructor_window/results_page.h"
#include "station/replace_file.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;

// Drives a ResultsPage against result files and a course database in a temporary folder, and
// checks what its widgets, models and exported files then hold. The usual path is to write results
// into the exchange folder, make the page, import through its button and wait for import_finished,
// since the import runs apart from the caller. Pages are left unshown except in the timer test,
// because showing one starts an import of its own. Failures of the export and of the database are
// read from the page's labels.
std::string file_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each entry in criteria is one criterion, met or not: {true, true, false} later shows as 2/3.
ResultSketch sketch(const char* mmsi, const char* exercise, const char* started,
                    std::vector<bool> criteria) {
    ResultSketch s;
    s.mmsi = mmsi;
    s.exercise = exercise;
    // The std::string makes this a comparison of text; two const char* would be compared by
    // address. Any exercise other than einzelruf gets the title Notalarm.
    s.title = exercise == std::string("einzelruf") ? "Einzelruf" : "Notalarm";
    s.started = started;
    s.criteria = std::move(criteria);
    return s;
}

class ResultsPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(exchange());
        fs::create_directories(temp_.path() / "kurs");
    }
    fs::path exchange() const { return temp_.path() / "ether"; }
    fs::path database() const { return temp_.path() / "kurs" / kCourseDbFileName; }
    // The page comes back unshown and has imported nothing yet, so a test can still add names or
    // spies first.
    std::unique_ptr<ResultsPage> make_page() {
        return std::make_unique<ResultsPage>(clock_, exchange(), database());
    }
    // One import through the button, waited for.
    static void import(ResultsPage& page) {
        // Connected before the click. A failed ASSERT in here leaves just this helper, and the
        // calling test runs on.
        QSignalSpy finished(&page, &ResultsPage::import_finished);
        page.findChild<QPushButton*>("ImportButton")->click();
        ASSERT_TRUE(finished.wait(30000));
    }
    // The same label carries the message when the database cannot be opened, so it is not limited
    // to counts.
    static QString counts(ResultsPage& page) {
        return page.findChild<QLabel*>("ImportCounts")->text();
    }
    // A row or column out of range gives an invalid index and so an empty string: the comparison
    // fails, but nothing crashes.
    static QString cell(QStandardItemModel& model, int row, int column) {
        return model.index(row, column).data().toString();
    }

    // The application must exist before any page, and the fixture's members are built before the
    // test body makes one.
    QApplication& app_ = test_application();
    TempFolder temp_;
    FakeClock clock_{46377.4375};
};

TEST_F(ResultsPageTest, GoodDuplicateAndDamagedFilesAreCountedOnceAndTheDamagedOneListed) {
    const std::string good = result_json(ResultSketch{});
    write_result(exchange(), "20261221_091500_211456780_einzelruf.json", good);
    // The same content under another name: a duplicate is recognised by what the result says, not
    // by its file name.
    write_result(exchange(), "kopie.json", good);
    // Cut off in the middle of the object, so it cannot be parsed.
    write_result(exchange(), "kaputt.json", "{\"exercise\": \"einzelruf\", \"mmsi\":");
    auto page = make_page();
    QPushButton* button = page->findChild<QPushButton*>("ImportButton");

    // Counts the imports really handed on, which is how the ignored second start shows: two calls,
    // one request.
    QSignalSpy requested(page.get(), &ResultsPage::import_requested);
    QSignalSpy finished(page.get(), &ResultsPage::import_finished);
    page->start_import();
    // In flight: the button is off and a second start is no second import.
    EXPECT_TRUE(page->importing());
    EXPECT_FALSE(button->isEnabled());
    page->start_import();
    EXPECT_EQ(requested.count(), 1);
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_FALSE(page->importing());
    EXPECT_TRUE(button->isEnabled());

    EXPECT_EQ(counts(*page), "Übernommen: 1 · schon bekannt: 1 · abgelehnt: 1");
    const QListWidget* refused = page->findChild<QListWidget*>("RefusedList");
    ASSERT_EQ(refused->count(), 1);
    EXPECT_TRUE(refused->item(0)->text().startsWith("kaputt.json: "));
    // Longer than the bare prefix, meaning some reason follows the file name; its wording is left
    // open.
    EXPECT_GT(refused->item(0)->text().size(), QString("kaputt.json: ").size());
    EXPECT_EQ(page->trainee_model().rowCount(), 1);

    // Again: nothing new, the same file still refused, no second row.
    import(*page);
    // Both good copies are known by now, so the middle count goes from 1 to 2. The damaged file
    // was not remembered and is refused anew.
    EXPECT_EQ(counts(*page), "Übernommen: 0 · schon bekannt: 2 · abgelehnt: 1");
    // Still one entry: the list is filled afresh with each import instead of growing.
    EXPECT_EQ(refused->count(), 1);
    EXPECT_EQ(page->trainee_model().rowCount(), 1);
    EXPECT_EQ(cell(page->trainee_model(), 0, 4), "1");  // attempts
}

TEST_F(ResultsPageTest, TablesShowEachTraineeAndExerciseWithTheClassListsNames) {
    // Anna has a failed and a passed attempt at one exercise and a later failure at another, so
    // last score, best score and number passed have something to differ on.
    const ResultSketch results[] = {
        sketch("211456780", "einzelruf", "2026-12-21T10:00:00", {true, false}),
        sketch("211456780", "einzelruf", "2026-12-21T11:00:00", {true, true}),
        sketch("211456780", "notalarm", "2026-12-21T12:00:00", {true, true, false}),
        sketch("211456790", "einzelruf", "2026-12-21T10:05:00", {true, true}),
    };
    int n = 0;
    for (const ResultSketch& r : results)
        write_result(exchange(), "r" + std::to_string(++n) + ".json", result_json(r));
    auto page = make_page();
    page->set_names({{"211456780", "Anna"}, {"211456790", "Bert"}});
    // Connected before the import, which is what sends the lines for the stations.
    QSignalSpy heard(page.get(), &ResultsPage::last_result);
    import(*page);

    struct Row {
        const char* first;  // MMSI per trainee, exercise per exercise
        const char* name;
        const char* third;  // exercise per trainee, MMSI per exercise
        const char* attempts;
        const char* passed;
        const char* lastScore;
        const char* bestScore;
    };
    // Ordered by MMSI, then exercise. Anna's two attempts at einzelruf, 1/2 and then 2/2, become
    // one row with 2 attempts, 1 passed.
    const Row byTrainee[] = {
        {"211456780", "Anna", "einzelruf", "2", "1", "2/2 bestanden", "2/2"},
        {"211456780", "Anna", "notalarm", "1", "0", "2/3 nicht bestanden", "2/3"},
        {"211456790", "Bert", "einzelruf", "1", "1", "2/2 bestanden", "2/2"},
    };
    // The same three groups ordered by exercise first, which puts Bert between Anna's two rows.
    const Row byExercise[] = {
        {"einzelruf", "Anna", "211456780", "2", "1", "2/2 bestanden", "2/2"},
        {"einzelruf", "Bert", "211456790", "1", "1", "2/2 bestanden", "2/2"},
        {"notalarm", "Anna", "211456780", "1", "0", "2/3 nicht bestanden", "2/3"},
    };
    // The two tables differ in where the name stands, column 1 or 3; the other columns compared
    // have the same positions. Column 6 is not compared.
    const struct {
        QStandardItemModel& model;
        const Row* rows;
        int nameColumn;
    } tables[] = {{page->trainee_model(), byTrainee, 1}, {page->exercise_model(), byExercise, 3}};
    for (const auto& table : tables) {
        // Ends the test on a wrong count, before rows are compared that would not line up.
        ASSERT_EQ(table.model.rowCount(), 3);
        for (int row = 0; row < 3; ++row) {
            const Row& want = table.rows[row];
            SCOPED_TRACE(row);
            EXPECT_EQ(cell(table.model, row, 0), want.first);
            EXPECT_EQ(cell(table.model, row, table.nameColumn), want.name);
            EXPECT_EQ(cell(table.model, row, 2), want.third);
            EXPECT_EQ(cell(table.model, row, 4), want.attempts);
            EXPECT_EQ(cell(table.model, row, 5), want.passed);
            EXPECT_EQ(cell(table.model, row, 7), want.lastScore);
            EXPECT_EQ(cell(table.model, row, 8), want.bestScore);
        }
    }

    // One line a trainee: the latest result, Anna's distress alert after her calls.
    ASSERT_EQ(heard.count(), 2);
    // Keyed by MMSI, so the order in which the signals come does not matter.
    std::map<QString, QString> lines;
    for (const QList<QVariant>& signal : heard)
        lines[signal.at(0).toString()] = signal.at(1).toString();
    EXPECT_EQ(lines["211456780"], "Notalarm: nicht bestanden 2/3 (2026-12-21 12:00)");
    EXPECT_EQ(lines["211456790"], "Einzelruf: bestanden 2/2 (2026-12-21 10:05)");
}

TEST_F(ResultsPageTest, CsvExportWritesTheTableShown) {
    write_result(exchange(), "a.json", result_json(ResultSketch{}));
    write_result(exchange(), "b.json",
                 result_json(sketch("211456790", "notalarm", "2026-12-21T10:05:00", {false})));
    auto page = make_page();
    import(*page);
    // What the course database gives, exported the same way.
    CourseDb::Opened own = CourseDb::open_file(database());
    ASSERT_TRUE(own.db) << own.error;
    const fs::path byTrainee = temp_.path() / "je_teilnehmer.csv";
    const fs::path byExercise = temp_.path() / "je_uebung.csv";
    ASSERT_TRUE(page->export_trainee_csv(byTrainee));
    EXPECT_EQ(file_text(byTrainee), trainee_table_csv(own.db->results_by_trainee({})));
    ASSERT_TRUE(page->export_exercise_csv(byExercise));
    EXPECT_EQ(file_text(byExercise), exercise_table_csv(own.db->results_by_exercise({})));
    // The label names the file of the latest export, here the one by exercise.
    EXPECT_TRUE(page->findChild<QLabel*>("ExportStatus")
                    ->text()
                    .contains(QString::fromStdString(byExercise.string())));
}

// The export's failures are told below the tables, and no file is left where none was meant.
class FailedExport : public ResultsPageTest {
  protected:
    // Imports first, so there is a row to write and the target is the sole reason to fail. The
    // failure must show in the return value, in a message naming the full path, and in the folder,
    // where neither the target nor its replacement file may remain.
    void expect_failure(const fs::path& target) {
        write_result(exchange(), "a.json", result_json(ResultSketch{}));
        auto page = make_page();
        import(*page);
        EXPECT_FALSE(page->export_trainee_csv(target));
        EXPECT_TRUE(page->findChild<QLabel*>("ExportStatus")
                        ->text()
                        .startsWith("Die CSV-Datei ließ sich nicht schreiben: " +
                                    QString::fromStdString(target.string())));
        EXPECT_FALSE(fs::exists(target));
        EXPECT_FALSE(fs::exists(replacement_path(target)));
    }
};

TEST_F(FailedExport, IntoAFolderThatIsNotThere) {
    expect_failure(temp_.path() / "fehlt" / "je_teilnehmer.csv");
}

TEST_F(FailedExport, IntoAReadOnlyFolder) {
    // Permission bits do not hold root back, so the export would succeed and the test would fail
    // for no fault of the page.
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root, which may write into a read-only folder: the failed "
                        "export into one is not tested";
    // A folder of its own, so that the database and the exchange folder stay writable and the
    // import before the export still works.
    const fs::path locked = temp_.path() / "gesperrt";
    fs::create_directories(locked);
    // 0500 lets the owner list and enter the folder but not create files in it, so the checks that
    // no file exists can still look inside.
    ASSERT_EQ(::chmod(locked.c_str(), 0500), 0);
    expect_failure(locked / "je_teilnehmer.csv");
    ::chmod(locked.c_str(), 0700);
}

TEST_F(ResultsPageTest, ADatabaseThatCannotBeOpenedIsToldAndTheButtonComesBack) {
    // The path holds a file that is not a database, so opening fails on its content and not
    // because it is missing.
    std::ofstream(database(), std::ios::binary) << std::string(4096, 'x');
    write_result(exchange(), "a.json", result_json(ResultSketch{}));
    auto page = make_page();
    import(*page);
    // The helper above waited for import_finished, so that signal comes after a failed opening as
    // well.
    EXPECT_TRUE(counts(*page).startsWith("Die Kursdatenbank lässt sich nicht öffnen: "));
    EXPECT_EQ(page->trainee_model().rowCount(), 0);
    EXPECT_TRUE(page->findChild<QPushButton*>("ImportButton")->isEnabled());
}

TEST_F(ResultsPageTest, ShownThePageImportsByItselfEveryThirtySecondsAndStopsWhenHidden) {
    write_result(exchange(), "a.json", result_json(ResultSketch{}));
    auto page = make_page();
    const QTimer* timer = page->findChild<QTimer*>("ResultsImportTimer");
    ASSERT_NE(timer, nullptr);
    // Making the page starts neither the timer nor an import; both wait for show().
    EXPECT_FALSE(timer->isActive());
    EXPECT_FALSE(page->importing());
    QSignalSpy finished(page.get(), &ResultsPage::import_finished);
    page->show();
    // The first import begins with show() itself and does not wait for the timer's first 30
    // seconds.
    EXPECT_TRUE(page->importing());
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 30000);
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_EQ(page->trainee_model().rowCount(), 1);
    // Hiding stops the timer, so a page out of sight asks for no further imports.
    page->hide();
    EXPECT_FALSE(timer->isActive());
}

TEST(ResultsPageDatabase, TheDefaultIsKursSqliteInAFolderForTheOwnerOnly) {
    TempFolder home;
    // On Linux Qt builds the data path from this variable followed by the organisation and
    // application names, so all three must be set before the path is asked for.
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(home.str()));
    QApplication& app = test_application();
    app.setOrganizationName("BrelvanTest");
    app.setApplicationName("Instruktor");
    const fs::path path = ResultsPage::default_database_path();
    EXPECT_EQ(path.filename(), kCourseDbFileName);
    EXPECT_EQ(path.parent_path(), home.path() / "BrelvanTest" / "Instruktor");
    struct stat info {};
    // Nothing here creates the folder, so stat succeeds only if asking for the default path has
    // made it.
    ASSERT_EQ(::stat(path.parent_path().c_str(), &info), 0);
    // The mask drops the file type bits, leaving the permissions: all rights for the owner, none
    // for group and others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

}  // namespace
}  // namespace brelvan
