/*
 * Reads back the stored results of one trainee in one exercise, each with its criteria. An outer
 * statement walks the results while a second one, prepared once, is bound anew to each result's
 * id. Columns are fetched by their position in the SELECT, so a change to either query has to be
 * carried into the reads below it.
 */
#include <sqlite3.h>

#include "instructor/course_db.h"
#include "instructor/course_db_sql.h"

namespace brelvan {

std::vector<StoredResult> CourseDb::results_of(const std::string& mmsi,
                                               const std::string& exercise) const {
    // The start is stored as text and sorted as text; the id decides between equal starts, in
    // favour of the one stored first.
    Statement rows(db_,
                   "SELECT r.id, r.source_file, e.code, e.title, t.mmsi, r.started, r.passed, "
                   "r.score, r.points, r.total FROM results r "
                   "JOIN trainees t ON t.id = r.trainee JOIN exercises e ON e.id = r.exercise "
                   "WHERE t.mmsi = ?1 AND e.code = ?2 ORDER BY r.started, r.id");
    Statement criteria(db_,
                       "SELECT id, passed, essential, at_ms, feedback FROM criteria "
                       "WHERE result = ?1 ORDER BY position");
    std::vector<StoredResult> out;
    // If either statement cannot be prepared the list is empty, just as for a trainee without
    // results.
    if (!rows.ok() || !criteria.ok()) return out;
    rows.bind(1, mmsi).bind(2, exercise);
    while (rows.step() == SQLITE_ROW) {
        StoredResult stored;
        stored.sourceFile = rows.text(1);
        ResultFile& r = stored.result;
        r.exercise = rows.text(2);
        r.title = rows.text(3);
        r.mmsi = rows.text(4);
        r.started = rows.text(5);
        r.passed = rows.integer(6) != 0;
        r.score = rows.text(7);
        r.points = static_cast<int>(rows.integer(8));
        r.total = static_cast<int>(rows.integer(9));
        // The result's id is selected only to find its criteria and is not handed on.
        criteria.bind(1, rows.integer(0));
        while (criteria.step() == SQLITE_ROW) {
            ResultCriterion c;
            c.id = criteria.text(0);
            c.passed = criteria.integer(1) != 0;
            c.essential = criteria.integer(2) != 0;
            // NULL leaves the time unset; integer() alone would turn it into 0, a time in its own
            // right.
            if (!criteria.is_null(3)) c.atMs = criteria.integer(3);
            c.feedback = criteria.text(4);
            r.criteria.push_back(std::move(c));
        }
        // Needed before the next result's id can be bound, since the statement has been stepped to
        // its end.
        criteria.reset();
        out.push_back(std::move(stored));
    }
    return out;
}

}  // namespace brelvan
