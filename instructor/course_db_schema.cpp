/*
 * Holds the course database's layout as a chain of SQL steps and runs those a file still lacks.
 * Each step ends by writing its own version number inside the same transaction as its tables, so
 * layout and number change together or not at all. The number in the file thus tells the next
 * opening where to go on.
 */
#include "instructor/course_db_schema.h"

#include <string>

#include "instructor/course_db.h"
#include "instructor/course_db_sql.h"

namespace brelvan {
namespace {

// Version 1: the course as the first instructor station kept it.
constexpr const char* kVersion1 = R"(
CREATE TABLE trainees (
    id INTEGER PRIMARY KEY,
    mmsi TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL DEFAULT ''
);
CREATE TABLE exercises (
    id INTEGER PRIMARY KEY,
    code TEXT NOT NULL UNIQUE,
    title TEXT NOT NULL DEFAULT ''
);
CREATE TABLE results (
    id INTEGER PRIMARY KEY,
    trainee INTEGER NOT NULL REFERENCES trainees(id),
    exercise INTEGER NOT NULL REFERENCES exercises(id),
    started TEXT NOT NULL,
    passed INTEGER NOT NULL,
    score TEXT NOT NULL,
    points INTEGER NOT NULL,
    total INTEGER NOT NULL,
    source_file TEXT NOT NULL UNIQUE,
    file_hash TEXT NOT NULL UNIQUE
);
CREATE INDEX results_by_trainee ON results(trainee, exercise);
CREATE INDEX results_by_exercise ON results(exercise, trainee);
CREATE TABLE criteria (
    result INTEGER NOT NULL REFERENCES results(id) ON DELETE CASCADE,
    position INTEGER NOT NULL,
    id TEXT NOT NULL,
    passed INTEGER NOT NULL,
    essential INTEGER NOT NULL,
    at_ms INTEGER,
    feedback TEXT NOT NULL,
    PRIMARY KEY (result, position)
);
PRAGMA user_version = 1;
)";

// Version 2: the seat of the class list.
constexpr const char* kVersion2 = R"(
ALTER TABLE trainees ADD COLUMN seat TEXT NOT NULL DEFAULT '';
PRAGMA user_version = 2;
)";

// The index is the version a step starts from: kSteps[0] leads from 0 to 1, kSteps[1] from 1 to 2.
// New steps go at the end; a change to an old one would not reach databases that have already
// passed it.
constexpr const char* kSteps[] = {kVersion1, kVersion2};
// Raising kCourseDbVersion without adding a step, or the reverse, does not compile.
static_assert(std::size(kSteps) == kCourseDbVersion);

}  // namespace

// An empty file runs both steps, one of version 1 only the second, and one already at
// kCourseDbVersion is not touched. The start must not be negative, as it is used as an index;
// open_file refuses such versions beforehand. Steps committed before a failure remain.
bool migrate_course_db(sqlite3* db, int from, std::string& error) {
    for (int version = from; version < kCourseDbVersion; ++version) {
        std::string stepError;
        if (!run_sql(db, "BEGIN IMMEDIATE", stepError)) {
            error = stepError;
            return false;
        }
        if (!run_sql(db, kSteps[version], stepError)) {
            std::string ignored;
            run_sql(db, "ROLLBACK", ignored);
            // Names the version being aimed at: a failure in kSteps[1] speaks of version 2.
            error = "Umstellung auf Version " + std::to_string(version + 1) +
                    " fehlgeschlagen: " + stepError;
            return false;
        }
        if (!run_sql(db, "COMMIT", stepError)) {
            std::string ignored;
            run_sql(db, "ROLLBACK", ignored);
            error = stepError;
            return false;
        }
    }
    return true;
}

}  // namespace brelvan
