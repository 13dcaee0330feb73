// The course record of the instructor station: every exercise result the trainees' copies hand
// in through the exchange folder's "Ergebnisse", kept in an SQLite database in the
// instructor's data folder ("Kurs.sqlite", for its owner only).
//
// - The schema carries its version in `PRAGMA user_version`; opening runs the migration steps
//   from the file's version up to kCourseDbVersion, each in its own transaction, so a newer
//   program opens an older course. A database of a newer version, a file that is no SQLite
//   database and an SQLite database of other tables are refused with their reason, untouched.
// - Rollback journal (journal_mode DELETE), not WAL: WAL needs shared memory beside the file,
//   which network shares of a school (SMB, NFS home folders) do not give reliably; the journal
//   file takes the database's permissions.
// - Foreign keys are on; every value that comes from a file is a bound parameter.
// - Importing takes each "*.json" of "Ergebnisse" once: a file whose content (SHA-256) is
//   already in the course is counted as known, under any name; a file under a known name with
//   other content, a damaged file, a link, a folder or an oversized file is refused with its
//   reason and left alone. Each file goes in whole or not at all (a savepoint of its own in
//   the run's one transaction).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "instructor/result_file.h"

struct sqlite3;

namespace brelvan {

inline constexpr const char* kCourseDbFileName = "Kurs.sqlite";
inline constexpr const char* kResultsFolder = "Ergebnisse";
// 1: trainees (mmsi, name), exercises, results, criteria. 2: the trainee's seat.
inline constexpr int kCourseDbVersion = 2;

struct ImportRefusal {
    std::string file;  // the file's name in "Ergebnisse"
    std::string reason;
};

struct ImportReport {
    int imported = 0;
    int known = 0;  // seen before (same content), not counted again
    std::vector<ImportRefusal> refused;
    std::string folderError;  // "Ergebnisse" could not be listed at all
};

// The class list's names by MMSI.
using NameMap = std::map<std::string, std::string>;

// One trainee's results in one exercise.
struct ResultSummary {
    std::string mmsi;
    std::string name;  // from the class list, else the name stored with the trainee
    std::string exercise;
    std::string title;
    int attempts = 0;
    int passedCount = 0;
    std::string lastStarted;
    std::string lastScore;
    bool lastPassed = false;
    std::string bestScore;  // the highest share of criteria met; the earliest of equal ones
};

// One result as the course keeps it, with the name of the file it came from.
struct StoredResult {
    std::string sourceFile;  // the file's name in "Ergebnisse"
    ResultFile result;
};

class CourseDb {
  public:
    struct Opened {
        std::unique_ptr<CourseDb> db;
        std::string error;  // why the database was refused, when there is none
    };
    // Opens or creates kCourseDbFileName in the folder (which must exist).
    static Opened open(const std::filesystem::path& folder);
    // The same for a file of any name.
    static Opened open_file(const std::filesystem::path& file);

    ~CourseDb();
    CourseDb(const CourseDb&) = delete;
    CourseDb& operator=(const CourseDb&) = delete;

    int schema_version() const;

    // Takes the results in exchangeFolder/"Ergebnisse" into the course.
    ImportReport import_folder(const std::filesystem::path& exchangeFolder);

    // A trainee of the class list, with name and seat (an MMSI not seen yet is added).
    bool set_trainee(const std::string& mmsi, const std::string& name, const std::string& seat,
                     std::string& error);

    // Every trainee with every exercise done: by MMSI, then exercise.
    std::vector<ResultSummary> results_by_trainee(const NameMap& names) const;
    // Every exercise with every trainee who did it: by exercise, then MMSI.
    std::vector<ResultSummary> results_by_exercise(const NameMap& names) const;
    // A trainee's results in one exercise with their criteria, in the order they were started.
    std::vector<StoredResult> results_of(const std::string& mmsi,
                                         const std::string& exercise) const;

  private:
    struct ImportStatements;
    explicit CourseDb(sqlite3* db) : db_(db) {}
    bool import_one(ImportStatements& sql, const std::filesystem::path& file,
                    const std::string& name, ImportReport& report);
    std::vector<ResultSummary> summaries(const NameMap& names, bool byExercise) const;

    sqlite3* db_;
};

}  // namespace brelvan
