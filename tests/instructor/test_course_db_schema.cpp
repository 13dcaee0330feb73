// The course database on disk: a new file, its versions, and files that are refused.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "common/temp_folder.h"
#include "instructor/course_db.h"
#include "instructor/support/course_results.h"

namespace brelvan {
namespace {

namespace fs = std::filesystem;

// Checks which database files CourseDb::open creates, upgrades or refuses. The helpers here read
// the raw bytes or run SQL over a separate SQLite connection, so what is prepared and expected
// does not depend on the course database's own code. The tests put a file in place under
// kCourseDbFileName, open its folder and then look at the returned error or at the file itself. A
// refusal must leave the file's bytes unchanged.
std::string file_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// SQL on a database file outside the course database's code.
void run_raw(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    // SQLite allocates the message and leaves it null on success. It is copied so that both the
    // message and the connection can be released before the ASSERT, which may leave the function.
    const std::string text = message != nullptr ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(code, SQLITE_OK) << text;
}

std::string raw_value(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    std::string value = "<none>";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        // The text belongs to the statement and becomes invalid with sqlite3_finalize, so it is
        // copied first.
        value = text != nullptr ? reinterpret_cast<const char*>(text) : "<null>";
    }
    // Also reached when preparing failed; finalizing a null statement does nothing.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

TEST(CourseDbFile, ANewCourseIsARealSqliteFileForItsOwnerWithARollbackJournal) {
    TempFolder temp;
    const fs::path file = temp.path() / kCourseDbFileName;
    {
        // The inner block ends the life of opened, so the file is looked at after the course has
        // let go of it.
        CourseDb::Opened opened = CourseDb::open(temp.path());
        ASSERT_TRUE(opened.db) << opened.error;
        EXPECT_EQ(opened.db->schema_version(), kCourseDbVersion);
        write_result(temp.path(), "a.json", result_json(ResultSketch{}));
        ASSERT_EQ(opened.db->import_folder(temp.path()).imported, 1);
    }
    // The header is 15 characters and a closing NUL. The length 16 is given because a string made
    // from the literal alone would stop before that NUL.
    EXPECT_EQ(file_bytes(file).substr(0, 16), std::string("SQLite format 3\0", 16));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask leaves the permission bits and drops the file type that st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // WAL mode is recorded in the database file, so a new connection would report "wal" here if
    // the course had switched to it.
    EXPECT_EQ(raw_value(file, "PRAGMA journal_mode"), "delete");
    EXPECT_FALSE(fs::exists(temp.path() / (std::string(kCourseDbFileName) + "-wal")));
    EXPECT_EQ(raw_value(file, "PRAGMA user_version"), std::to_string(kCourseDbVersion));
    EXPECT_EQ(raw_value(file, "SELECT count(*) FROM criteria"), "2");

    // Opened again: the course is still there and the file imported is known.
    CourseDb::Opened again = CourseDb::open(temp.path());
    ASSERT_TRUE(again.db) << again.error;
    const ImportReport report = again.db->import_folder(temp.path());
    EXPECT_EQ(report.imported, 0);
    EXPECT_EQ(report.known, 1);
}

// The mode 0600 belongs to creating the file. Opening an existing course must not set it again, or
// a group the owner let in with 0640 would be shut out the next time.
TEST(CourseDbFile, AModeTheOwnerSetStays) {
    TempFolder temp;
    const fs::path file = temp.path() / kCourseDbFileName;
    ASSERT_TRUE(CourseDb::open(temp.path()).db);
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    ASSERT_TRUE(CourseDb::open(temp.path()).db);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// The layout of version 1 as it was written then: trainees without their seat.
constexpr const char* kVersion1Course = R"(
CREATE TABLE trainees (id INTEGER PRIMARY KEY, mmsi TEXT NOT NULL UNIQUE,
                       name TEXT NOT NULL DEFAULT '');
CREATE TABLE exercises (id INTEGER PRIMARY KEY, code TEXT NOT NULL UNIQUE,
                        title TEXT NOT NULL DEFAULT '');
CREATE TABLE results (id INTEGER PRIMARY KEY, trainee INTEGER NOT NULL REFERENCES trainees(id),
    exercise INTEGER NOT NULL REFERENCES exercises(id), started TEXT NOT NULL,
    passed INTEGER NOT NULL, score TEXT NOT NULL, points INTEGER NOT NULL,
    total INTEGER NOT NULL, source_file TEXT NOT NULL UNIQUE, file_hash TEXT NOT NULL UNIQUE);
CREATE INDEX results_by_trainee ON results(trainee, exercise);
CREATE INDEX results_by_exercise ON results(exercise, trainee);
CREATE TABLE criteria (result INTEGER NOT NULL REFERENCES results(id) ON DELETE CASCADE,
    position INTEGER NOT NULL, id TEXT NOT NULL, passed INTEGER NOT NULL,
    essential INTEGER NOT NULL, at_ms INTEGER, feedback TEXT NOT NULL,
    PRIMARY KEY (result, position));
INSERT INTO trainees (mmsi, name) VALUES ('211456780', 'Anna Berg');
INSERT INTO exercises (code, title) VALUES ('einzelruf', 'Einzelruf');
INSERT INTO results VALUES (1, 1, 1, '2026-11-02T10:00:00', 0, '1/2', 1, 2, 'alt.json',
                            'ab12');
INSERT INTO criteria VALUES (1, 1, 'kanal', 1, 1, 3000, '');
INSERT INTO criteria VALUES (1, 2, 'ruf', 0, 1, NULL, 'Einzelruf senden');
PRAGMA user_version = 1;
)";

TEST(CourseDbFile, ACourseOfVersionOneIsTakenOverWithItsResults) {
    TempFolder temp;
    const fs::path file = temp.path() / kCourseDbFileName;
    // Creates the file in the old layout before CourseDb sees the folder, so that open finds a
    // course with user_version 1 and has to upgrade it.
    run_raw(file, kVersion1Course);

    CourseDb::Opened opened = CourseDb::open(temp.path());
    ASSERT_TRUE(opened.db) << opened.error;
    EXPECT_EQ(opened.db->schema_version(), kCourseDbVersion);
    std::vector<ResultSummary> rows = opened.db->results_by_trainee({});
    ASSERT_EQ(rows.size(), 1u);
    // The map passed is empty, so this name can only come from the stored trainee row.
    EXPECT_EQ(rows[0].name, "Anna Berg");
    EXPECT_EQ(rows[0].lastScore, "1/2");
    EXPECT_EQ(raw_value(file, "SELECT seat FROM trainees WHERE mmsi = '211456780'"), "");

    // The new column takes the class list's seat; new results join the old ones.
    std::string error;
    ASSERT_TRUE(opened.db->set_trainee("211456780", "Anna Berg", "3", error)) << error;
    EXPECT_EQ(raw_value(file, "SELECT seat FROM trainees WHERE mmsi = '211456780'"), "3");
    // The default sketch has the same MMSI and exercise as the old result, so it joins that row: 1
    // + 1 attempts, and the best score rises from 1/2 to 2/2.
    write_result(temp.path(), "neu.json", result_json(ResultSketch{}));
    ASSERT_EQ(opened.db->import_folder(temp.path()).imported, 1);
    rows = opened.db->results_by_trainee({});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].attempts, 2);
    EXPECT_EQ(rows[0].bestScore, "2/2");
}

// One kind of unsuitable file. Unlike the damages of the import tests, make receives the full path
// of the database and puts its entry exactly there.
struct Refusal {
    const char* what;
    std::function<void(const fs::path& file)> make;
    const char* reason;
};

TEST(CourseDbFile, AFileThatIsNoCourseDatabaseIsRefusedAndLeftAsItWas) {
    const Refusal refusals[] = {
        {"a text file",
         [](const fs::path& file) {
             // Comes to 230 bytes, longer than the 100-byte header of an SQLite file.
             std::ofstream(file) << "Kursliste\nAnna Berg;211456780\n" << std::string(200, '#');
         },
         "keine SQLite-Datenbank"},
        {"a newer course",
         [](const fs::path& file) {
             // The 9 has to stay above kCourseDbVersion, otherwise this file would no longer count
             // as newer.
             run_raw(file, "CREATE TABLE t (a); PRAGMA user_version = 9;");
         },
         "neueren Programmversion"},
        {"another program's database",
         [](const fs::path& file) { run_raw(file, "CREATE TABLE adressen (name TEXT);"); },
         "keine Kursdatenbank"},
        {"a folder", [](const fs::path& file) { fs::create_directory(file); },
         "keine gewöhnliche Datei"},
        {"a link",
         [](const fs::path& file) {
             // The target is a database without foreign tables, so the reason told has to be the
             // link and not the content behind it.
             run_raw(file.parent_path() / "anderswo.sqlite", "PRAGMA user_version = 0;");
             fs::create_symlink(file.parent_path() / "anderswo.sqlite", file);
         },
         "Verknüpfung"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        TempFolder temp;
        const fs::path file = temp.path() / kCourseDbFileName;
        refusal.make(file);
        // is_regular_file follows links, so for the link case the target's bytes are compared. The
        // folder has no bytes to read and is left out here and in the check below.
        const std::string before = fs::is_regular_file(file) ? file_bytes(file) : "";

        const CourseDb::Opened opened = CourseDb::open(temp.path());
        EXPECT_FALSE(opened.db);
        EXPECT_NE(opened.error.find(refusal.reason), std::string::npos) << opened.error;
        // The message has to name the full path, so that the user can tell which file is meant.
        EXPECT_NE(opened.error.find(file.string()), std::string::npos) << opened.error;
        if (fs::is_regular_file(file)) {
            EXPECT_EQ(file_bytes(file), before);
        }
    }
}

TEST(CourseDbFile, AMissingFolderIsTold) {
    TempFolder temp;
    const CourseDb::Opened opened = CourseDb::open(temp.path() / "fehlt");
    EXPECT_FALSE(opened.db);
    EXPECT_NE(opened.error.find("fehlt"), std::string::npos);
    // Opening must not create the folder: a mistyped path would otherwise start an empty course
    // without notice.
    EXPECT_FALSE(fs::exists(temp.path() / "fehlt"));
}

}  // namespace
}  // namespace brelvan
