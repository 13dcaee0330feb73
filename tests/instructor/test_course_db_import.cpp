// Taking the trainees' result files from the exchange folder into the course database.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "common/temp_folder.h"
#include "instructor/course_db.h"
#include "instructor/support/course_results.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;

// Runs CourseDb::import_folder against real files in temporary folders and checks both the
// returned ImportReport and what the database then holds. The fixture opens a course in one folder
// and lets the tests write result files into another, since the import reads from "Ergebnisse"
// below the folder it is given. Tests that need a fresh course per case, or a manipulated
// database, open their own instead of using db_. Small helpers turn one good result text into
// damaged variants, so that a refusal can be traced to a single change.
class CourseImport : public ::testing::Test {
  protected:
    // The folders must exist before open, which does not create a missing one. A failed ASSERT
    // here makes GoogleTest skip the test body, so the tests can use db_ without checking it.
    void SetUp() override {
        fs::create_directory(data_);
        fs::create_directory(exchange_);
        CourseDb::Opened opened = CourseDb::open(data_);
        ASSERT_TRUE(opened.db) << opened.error;
        db_ = std::move(opened.db);
    }
    // Counts stored results through the public summary: results_by_trainee gives one row per
    // trainee and exercise, so the attempts have to be added up. The empty map means that no class
    // list supplies names.
    int results_in_course() const {
        int attempts = 0;
        for (const ResultSummary& row : db_->results_by_trainee({}))
            attempts += row.attempts;
        return attempts;
    }

    // Declared first because the initialisers of data_ and exchange_ call temp_.path(). Members
    // are destroyed in reverse order, so db_ goes before the folder object does.
    TempFolder temp_;
    fs::path data_ = temp_.path() / "daten";
    fs::path exchange_ = temp_.path() / "austausch";
    std::unique_ptr<CourseDb> db_;
};

TEST_F(CourseImport, EachFileIsTakenOnceAndAFileSeenAgainIsKnown) {
    ResultSketch a, b;
    // Only the MMSI differs from a, which is enough to give the two files different content and so
    // different hashes.
    b.mmsi = "211456790";
    write_result(exchange_, "20261221_091500_211456780_einzelruf.json", result_json(a));
    write_result(exchange_, "20261221_091500_211456790_einzelruf.json", result_json(b));
    // A file without the .json ending counts neither as imported nor as known nor as refused; the
    // empty refused list below depends on that.
    write_result(exchange_, "notizen.txt", "keine Ergebnisdatei");

    const ImportReport first = db_->import_folder(exchange_);
    EXPECT_EQ(first.imported, 2);
    EXPECT_EQ(first.known, 0);
    EXPECT_TRUE(first.refused.empty());
    EXPECT_TRUE(first.folderError.empty());

    // The same folder again, and a copy of one file under another name: known by content.
    write_result(exchange_, "kopie.json", result_json(a));
    const ImportReport second = db_->import_folder(exchange_);
    EXPECT_EQ(second.imported, 0);
    // The two files of the first run are known again and kopie.json has the content of the first
    // one: 2 + 1 = 3.
    EXPECT_EQ(second.known, 3);
    EXPECT_TRUE(second.refused.empty());
    EXPECT_EQ(results_in_course(), 2);
}

// A file name stands for one result. When its content changes after the import, the new content is
// refused, not stored as a second attempt and not put in place of the first.
TEST_F(CourseImport, AKnownNameWithOtherContentIsReportedAndTheFirstResultStays) {
    const std::string name = "20261221_091500_211456780_einzelruf.json";
    write_result(exchange_, name, result_json(ResultSketch{}));
    ASSERT_EQ(db_->import_folder(exchange_).imported, 1);

    ResultSketch other;
    // One of two criteria passed makes this a 1/2, while the default sketch stored before is a
    // 2/2. The lastScore checked at the end therefore shows which of the two contents the course
    // kept.
    other.criteria = {false, true};
    write_result(exchange_, name, result_json(other));
    const ImportReport report = db_->import_folder(exchange_);
    EXPECT_EQ(report.imported, 0);
    ASSERT_EQ(report.refused.size(), 1u);
    EXPECT_EQ(report.refused[0].file, name);
    EXPECT_NE(report.refused[0].reason.find("anderen Inhalt"), std::string::npos);
    const std::vector<ResultSummary> rows = db_->results_by_trainee({});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].lastScore, "2/2");
}

// One row of the damage table: what labels the failure output, make puts the entry on disk, and
// reason has to occur in the refusal text.
struct Damage {
    const char* what;
    // Makes the damaged entry "schaden.json" in the results folder.
    std::function<void(const fs::path& results)> make;
    const char* reason;  // part of the reason told
};

// Replaces the first occurrence only. A pattern that is not found leaves the text as it was; in
// the damage table the file would then have the same content as gut.json, nothing would be
// refused, and the size check on refused would fail.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the
// import can read the complete file afterwards.
void write_text(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The text is captured by value because the returned function runs long after this parameter is
// gone.
std::function<void(const fs::path&)> text_of(std::string text) {
    return [text](const fs::path& results) { write_text(results / "schaden.json", text); };
}

// Starts from the default result, so everything except the replaced piece stays valid. The
// patterns must match the spacing and line breaks of result_json exactly.
std::function<void(const fs::path&)> good_with(const std::string& from, const std::string& to) {
    return text_of(replaced(result_json(ResultSketch{}), from, to));
}

TEST_F(CourseImport, ADamagedFileIsReportedWithItsReasonAndSkipped) {
    const std::string good = result_json(ResultSketch{});
    // The entries that cut at "criteria" replace everything from that key to the end of the text,
    // so the new tail has to close the object itself. Where the key is to be missing, the comma
    // before it goes too, otherwise the text would fail as "kein JSON". The pattern for "passed"
    // includes the following "score" so that it hits the result's own field and not one of a
    // criterion. The huge file is valid JSON whose title alone fills kResultFileLimit.
    const Damage damages[] = {
        {"not JSON", text_of("exercise = \"einzelruf\"\n"), "kein JSON"},
        {"cut short", text_of(good.substr(0, good.size() / 2)), "kein JSON"},
        {"empty", text_of(""), "kein JSON"},
        {"an array", text_of("[1, 2]"), "kein JSON-Objekt"},
        {"passed a text",
         good_with("\"passed\": true,\n  \"score\"", "\"passed\": \"ja\",\n  \"score\""),
         "\"passed\" ist nicht true oder false"},
        {"mmsi a number", good_with("\"211456780\"", "211456780"), "\"mmsi\" ist kein Text"},
        {"mmsi of eight digits", good_with("\"211456780\"", "\"21145678\""), "neunstellige MMSI"},
        {"started no time", good_with("2026-12-21T09:15:00", "gestern"), "\"started\""},
        {"started out of range", good_with("2026-12-21T09:15:00", "2026-13-21T09:15:00"),
         "\"started\""},
        {"score no fraction", good_with("\"2/2\"", "\"100%\""), "\"score\""},
        {"score against the criteria", good_with("\"2/2\"", "\"1/2\""), "passt nicht"},
        {"criteria a text",
         text_of(replaced(good, good.substr(good.find("\"criteria\"")), "\"criteria\": \"alle\"}")),
         "\"criteria\" ist keine Liste"},
        {"criterion no object",
         text_of(replaced(good, good.substr(good.find("\"criteria\"")), "\"criteria\": [1, 2]}")),
         "Kriterium 1: ist kein Objekt"},
        {"at_ms a text", good_with("\"at_ms\": 4200", "\"at_ms\": \"4200\""), "\"at_ms\""},
        {"at_ms negative", good_with("\"at_ms\": 4200", "\"at_ms\": -1"), "\"at_ms\""},
        {"essential missing", good_with("\"essential\": true,", ""), "\"essential\" fehlt"},
        {"exercise missing", good_with("\"exercise\": \"einzelruf\",", ""), "\"exercise\" fehlt"},
        {"mmsi missing", good_with("\"mmsi\": \"211456780\",", ""), "\"mmsi\" fehlt"},
        {"criteria missing",
         text_of(replaced(good, ",\n  " + good.substr(good.find("\"criteria\"")), "}")),
         "\"criteria\" fehlt"},
        {"huge",
         text_of(replaced(good, "\"title\": \"Einzelruf\"",
                          "\"title\": \"" + std::string(kResultFileLimit, 'x') + "\"")),
         "zu groß"},
        {"a link to a good file",
         [good](const fs::path& results) {
             // The link's target is a good result outside the results folder, so the link itself
             // is the only thing to refuse.
             write_text(results.parent_path() / "ausserhalb.json", good);
             fs::create_symlink(results.parent_path() / "ausserhalb.json",
                                results / "schaden.json");
         },
         "Verknüpfung"},
        {"a folder",
         [](const fs::path& results) { fs::create_directory(results / "schaden.json"); },
         "keine gewöhnliche Datei"},
        {"a FIFO",
         [](const fs::path& results) {
             // Opening a FIFO for reading normally blocks until a writer appears, and none does
             // here. The import therefore has to look at the kind of entry before it opens it, or
             // this test would hang.
             ASSERT_EQ(::mkfifo((results / "schaden.json").c_str(), 0600), 0);
         },
         "keine gewöhnliche Datei"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        // A fresh folder and course for each damage keep the expected counts at one imported and
        // one refused.
        TempFolder temp;
        const fs::path data = temp.path() / "daten";
        fs::create_directory(data);
        CourseDb::Opened opened = CourseDb::open(data);
        ASSERT_TRUE(opened.db) << opened.error;
        // Comes before damage.make because write_result creates the folder "Ergebnisse", which the
        // damage functions expect to exist.
        write_result(temp.path(), "gut.json", good);
        damage.make(temp.path() / "Ergebnisse");

        const ImportReport report = opened.db->import_folder(temp.path());
        EXPECT_EQ(report.imported, 1);
        ASSERT_EQ(report.refused.size(), 1u);
        EXPECT_EQ(report.refused[0].file, "schaden.json");
        EXPECT_NE(report.refused[0].reason.find(damage.reason), std::string::npos)
            << report.refused[0].reason;
        const std::vector<ResultSummary> rows = opened.db->results_by_trainee({});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].attempts, 1);
    }
}

// Each file must be stored completely or not at all. SQLite's RAISE(ABORT) takes back only the
// statement that failed, so the rows already written for the same file disappear only if the
// import rolls them back itself.
TEST(CourseImportFailure, AFileTheDatabaseRefusesHalfwayLeavesNothingBehind) {
    TempFolder temp;
    // Opened just to create the tables, since the trigger below needs the criteria table; the
    // temporary is destroyed at the end of the statement.
    ASSERT_TRUE(CourseDb::open(temp.path()).db);
    // The disk gives out while the second criterion of one result is stored.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((temp.path() / kCourseDbFileName).c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw,
                           "CREATE TRIGGER fails BEFORE INSERT ON criteria WHEN NEW.position = 2 "
                           "AND NEW.passed = 0 BEGIN SELECT RAISE(ABORT, 'Platte voll'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    ResultSketch failing;
    // A trainee of its own, so that a trainee row left behind by the failed file would show in the
    // count.
    failing.mmsi = "211456790";
    // The trigger fires at position 2 with passed = 0. This sketch meets it after its first
    // criterion went in, while a.json passes both criteria and is stored.
    failing.criteria = {true, false};
    write_result(temp.path(), "a.json", result_json(ResultSketch{}));
    write_result(temp.path(), "b.json", result_json(failing));

    CourseDb::Opened opened = CourseDb::open(temp.path());
    ASSERT_TRUE(opened.db) << opened.error;
    const ImportReport report = opened.db->import_folder(temp.path());
    EXPECT_EQ(report.imported, 1);
    ASSERT_EQ(report.refused.size(), 1u);
    EXPECT_EQ(report.refused[0].file, "b.json");
    EXPECT_NE(report.refused[0].reason.find("Platte voll"), std::string::npos);

    // A second connection while opened still holds its own sees only what has been committed.
    ASSERT_EQ(sqlite3_open((temp.path() / kCourseDbFileName).c_str(), &raw), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    // Packs three counts into one number: 1 * 100 + 2 * 10 + 1 = 121. Had the rows of b.json
    // before the failure stayed, it would be 2 * 100 + 3 * 10 + 2 = 232.
    ASSERT_EQ(sqlite3_prepare_v2(raw,
                                 "SELECT (SELECT count(*) FROM results) * 100 + "
                                 "(SELECT count(*) FROM criteria) * 10 + "
                                 "(SELECT count(*) FROM trainees)",
                                 -1, &count, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 121);  // one result, its two criteria, its trainee
    sqlite3_finalize(count);
    sqlite3_close(raw);
}

// Nothing calls write_result here, so exchange_ exists but has no "Ergebnisse" in it. That is told
// once in folderError, not as a refused file.
TEST_F(CourseImport, AMissingResultsFolderIsTold) {
    const ImportReport report = db_->import_folder(exchange_);
    EXPECT_EQ(report.imported, 0);
    EXPECT_NE(report.folderError.find("Ergebnisse"), std::string::npos);
}

TEST_F(CourseImport, TheResultFilesAreLeftAsTheyWere) {
    const fs::path file =
        write_result(exchange_, "20261221_091500_211456780_einzelruf.json", result_json({}));
    const auto before = fs::last_write_time(file);
    ASSERT_EQ(db_->import_folder(exchange_).imported, 1);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::last_write_time(file), before);
    // A count of one shows that the import put no marker, copy or temporary file beside the
    // result.
    EXPECT_EQ(
        std::distance(fs::directory_iterator(exchange_ / "Ergebnisse"), fs::directory_iterator()),
        1);
}

}  // namespace
}  // namespace brelvan
