// The course tables per trainee and per exercise, and their CSV for a spreadsheet.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/temp_folder.h"
#include "instructor/course_db.h"
#include "instructor/course_db_csv.h"
#include "instructor/support/course_results.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;

// Builds a known set of results, imports it and checks the summary tables and the CSV text made
// from them. The sketches pass through result_json, write_result and import_folder in the fixture,
// so the tests start from a filled course and add to it only where they need more. Expected rows
// are kept as constants and shared by the table per trainee and the one per exercise, which
// contain the same rows in a different order. Quoting and export are tested on top of that.
ResultSketch sketch(const char* mmsi, const char* exercise, const char* started,
                    std::vector<bool> criteria) {
    ResultSketch s;
    s.mmsi = mmsi;
    s.exercise = exercise;
    // The conversion to std::string makes this compare the text; two const char* would be compared
    // by address.
    s.title = exercise == std::string("einzelruf") ? "Einzelruf" : "Notalarm";
    s.started = started;
    s.criteria = std::move(criteria);
    return s;
}

// Anna (211456780): three tries of the individual call (failed, passed, failed again; the
// first two score the same share as 2/4 and 1/2 would), one distress alert. Bert (211456790):
// one individual call.
class CourseTables : public ::testing::Test {
  protected:
    void SetUp() override {
        CourseDb::Opened opened = CourseDb::open(temp_.path());
        ASSERT_TRUE(opened.db) << opened.error;
        db_ = std::move(opened.db);
        // The file numbers do not follow the start times: r1.json started at 11:00 and r2.json at
        // 10:00. The last attempt must therefore be found by its start time.
        const ResultSketch results[] = {
            sketch("211456780", "einzelruf", "2026-12-21T11:00:00", {true, true, true}),
            sketch("211456780", "einzelruf", "2026-12-21T10:00:00", {true, false, false}),
            sketch("211456780", "einzelruf", "2026-12-21T12:00:00", {true, true, false}),
            sketch("211456790", "einzelruf", "2026-12-21T10:05:00", {true, false}),
            sketch("211456780", "notalarm", "2026-12-21T13:00:00", {true, true}),
        };
        int n = 0;
        for (const ResultSketch& r : results) {
            // The counter makes the names r1.json to r5.json. They have to differ, since a known
            // name with other content is refused.
            write_result(temp_.path(), "r" + std::to_string(++n) + ".json", result_json(r));
        }
        ASSERT_EQ(db_->import_folder(temp_.path()).imported, 5);
    }
    // Declared before db_, so the database object is destroyed first and the folder object after
    // it.
    TempFolder temp_;
    std::unique_ptr<CourseDb> db_;
};

// The expected part of a ResultSummary. The title is not compared here; it shows up in the CSV
// test.
struct Row {
    std::string mmsi, name, exercise;
    int attempts, passedCount;
    std::string lastStarted, lastScore;
    bool lastPassed;
    std::string bestScore;
};

void expect_rows(const std::vector<ResultSummary>& got, const std::vector<Row>& want) {
    // Stops before the loop could index past a shorter result.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].mmsi, want[i].mmsi);
        EXPECT_EQ(got[i].name, want[i].name);
        EXPECT_EQ(got[i].exercise, want[i].exercise);
        EXPECT_EQ(got[i].attempts, want[i].attempts);
        EXPECT_EQ(got[i].passedCount, want[i].passedCount);
        EXPECT_EQ(got[i].lastStarted, want[i].lastStarted);
        EXPECT_EQ(got[i].lastScore, want[i].lastScore);
        EXPECT_EQ(got[i].lastPassed, want[i].lastPassed);
        EXPECT_EQ(got[i].bestScore, want[i].bestScore);
    }
}

// Three attempts, of which only the one at 11:00 passed. The last one, at 12:00, scored 2/3, while
// the best remains the 3/3 before it, so last and best come from different attempts.
const Row kAnnaCall = {"211456780",           "Anna Berg", "einzelruf", 3,    1,
                       "2026-12-21T12:00:00", "2/3",       false,       "3/3"};
const Row kAnnaDistress = {"211456780",           "Anna Berg", "notalarm", 1,    1,
                           "2026-12-21T13:00:00", "2/2",       true,       "2/2"};
// The name is empty because Bert is neither in the class list passed in nor given a name with
// set_trainee.
const Row kBertCall = {"211456790",           "",    "einzelruf", 1,    0,
                       "2026-12-21T10:05:00", "1/2", false,       "1/2"};

TEST_F(CourseTables, PerTraineeEveryExerciseWithItsLastAndBestResult) {
    expect_rows(db_->results_by_trainee({{"211456780", "Anna Berg"}}),
                {kAnnaCall, kAnnaDistress, kBertCall});
}

// The same three rows as per trainee, now grouped by exercise: both trainees of "einzelruf" come
// before "notalarm".
TEST_F(CourseTables, PerExerciseEveryTrainee) {
    expect_rows(db_->results_by_exercise({{"211456780", "Anna Berg"}}),
                {kAnnaCall, kBertCall, kAnnaDistress});
}

// Anna is in the map, which wins over the stored "Anna B."; Bert is not, so his stored name is
// used. His row is the third, after Anna's two exercises.
TEST_F(CourseTables, TheClassListNamesTheTraineeBeforeTheStoredName) {
    std::string error;
    ASSERT_TRUE(db_->set_trainee("211456790", "Bert Kohl", "4", error)) << error;
    ASSERT_TRUE(db_->set_trainee("211456780", "Anna B.", "2", error)) << error;
    const std::vector<ResultSummary> rows = db_->results_by_trainee({{"211456780", "Anna Berg"}});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "Anna Berg");
    EXPECT_EQ(rows[2].name, "Bert Kohl");
}

// Both attempts reach half of the points, 2/4 at 09:00 and 1/2 at 09:30. The later one replaces
// the best score only if its share is greater, so 2/4 stays while the last score is 1/2.
TEST_F(CourseTables, AnEqualShareKeepsTheEarlierBestScore) {
    write_result(temp_.path(), "c1.json",
                 result_json(sketch("211456800", "einzelruf", "2026-12-21T09:00:00",
                                    {true, false, true, false})));
    write_result(
        temp_.path(), "c2.json",
        result_json(sketch("211456800", "einzelruf", "2026-12-21T09:30:00", {true, false})));
    ASSERT_EQ(db_->import_folder(temp_.path()).imported, 2);
    const std::vector<ResultSummary> rows = db_->results_by_trainee({});
    // Three rows from the fixture and one for the new trainee, whose two attempts share a row.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3].bestScore, "2/4");
    EXPECT_EQ(rows[3].lastScore, "1/2");
}

TEST(CourseCsv, AFieldIsQuotedAndAFormulaIsDefused) {
    struct Case {
        const char* text;
        const char* field;
    };
    // Two rules work together. A field that starts with =, +, -, @ or a tab gets an apostrophe in
    // front, so that a spreadsheet takes it as text; "a=b" is unchanged because its sign is not at
    // the start. After that, a comma, quote or line break puts the field in quotes and doubles the
    // quotes inside. The HYPERLINK case needs both, and its apostrophe ends up inside the quotes.
    const Case cases[] = {
        {"Anna Berg", "Anna Berg"},
        {"", ""},
        {"Berg, Anna", "\"Berg, Anna\""},
        {"Anna \"Ankerwinde\" Berg", "\"Anna \"\"Ankerwinde\"\" Berg\""},
        {"Zeile\nzwei", "\"Zeile\nzwei\""},
        {"Zeile\r\nzwei", "\"Zeile\r\nzwei\""},
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"+49 40", "'+49 40"},
        {"-1", "'-1"},
        {"@SUMME(A1)", "'@SUMME(A1)"},
        {"\tTab", "'\tTab"},
        {"a=b", "a=b"},
        {"Jürgen Süß", "Jürgen Süß"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(csv_field(c.text), c.field) << c.text;
}

TEST_F(CourseTables, BothTablesAsCsvWithAHeaderLine) {
    // This name needs the apostrophe for its = and the quotes for its comma, so the tables show
    // that names go through the same treatment as csv_field.
    const NameMap names = {{"211456780", "=Berg, Anna"}};
    EXPECT_EQ(
        trainee_table_csv(db_->results_by_trainee(names)),
        "MMSI,Name,Übung,Titel,Versuche,Bestanden (Anzahl),Letzter Start,"
        "Letzte Punktzahl,Letzter bestanden,Beste Punktzahl\r\n"
        "211456780,\"'=Berg, Anna\",einzelruf,Einzelruf,3,1,2026-12-21T12:00:00,2/3,nein,3/3\r\n"
        "211456780,\"'=Berg, Anna\",notalarm,Notalarm,1,1,2026-12-21T13:00:00,2/2,ja,2/2\r\n"
        "211456790,,einzelruf,Einzelruf,1,0,2026-12-21T10:05:00,1/2,nein,1/2\r\n");
    // Not just other row order: here the exercise and its title are the leading columns, so the
    // header changes with them.
    EXPECT_EQ(
        exercise_table_csv(db_->results_by_exercise(names)),
        "Übung,Titel,MMSI,Name,Versuche,Bestanden (Anzahl),Letzter Start,"
        "Letzte Punktzahl,Letzter bestanden,Beste Punktzahl\r\n"
        "einzelruf,Einzelruf,211456780,\"'=Berg, Anna\",3,1,2026-12-21T12:00:00,2/3,nein,3/3\r\n"
        "einzelruf,Einzelruf,211456790,,1,0,2026-12-21T10:05:00,1/2,nein,1/2\r\n"
        "notalarm,Notalarm,211456780,\"'=Berg, Anna\",1,1,2026-12-21T13:00:00,2/2,ja,2/2\r\n");
}

TEST_F(CourseTables, TheExportIsWrittenWholeAndAWriteProtectedFileStays) {
    const fs::path file = temp_.path() / "kurs.csv";
    const std::string csv = trainee_table_csv(db_->results_by_trainee({}));
    ASSERT_TRUE(export_csv(file, csv));
    // Read in binary so that the \r\n line ends are compared byte for byte.
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              csv);
    // Replaces all permission bits, leaving the owner read access and nobody write access.
    fs::permissions(file, fs::perms::owner_read);
    if (::access(file.c_str(), W_OK) != 0) {  // root may write anyway
        EXPECT_FALSE(export_csv(file, "anders\r\n"));
    }
}

}  // namespace
}  // namespace brelvan
