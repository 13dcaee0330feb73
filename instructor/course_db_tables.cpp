/*
 * Condenses the stored results into one summary for each pair of trainee and exercise, in a single
 * pass over sorted rows. Both public tables use the same pass and differ only in the sort order.
 * The summary being built is the last one in the list, and the points behind its best score are
 * kept beside it, since the summary holds only the score's text.
 */
#include <sqlite3.h>

#include "instructor/course_db.h"
#include "instructor/course_db_sql.h"

namespace brelvan {
namespace {

// A share of criteria met above another: points/total compared without division (a result
// of no criteria counts as none met).
bool better(std::int64_t points, std::int64_t total, std::int64_t bestPoints,
            std::int64_t bestTotal) {
    // The order of these two tests matters: a result without criteria never wins, and one with
    // criteria beats a best without any, even with 0 of 5 met.
    if (total == 0) return false;
    if (bestTotal == 0) return true;
    // Multiplying crosswise avoids rounding: 3 of 4 against 5 of 8 gives 24 > 20, so it is better.
    // 2 of 4 against 1 of 2 gives 4 > 4, which is false, so the earlier of equal shares stays.
    return points * bestTotal > bestPoints * total;
}

}  // namespace

std::vector<ResultSummary> CourseDb::results_by_trainee(const NameMap& names) const {
    return summaries(names, false);
}

std::vector<ResultSummary> CourseDb::results_by_exercise(const NameMap& names) const {
    return summaries(names, true);
}

std::vector<ResultSummary> CourseDb::summaries(const NameMap& names, bool byExercise) const {
    // Each (trainee, exercise) pair's results in the order they were started.
    const char* sql = byExercise
                          ? "SELECT t.mmsi, t.name, e.code, e.title, r.started, r.passed, r.score, "
                            "r.points, r.total FROM results r JOIN trainees t ON t.id = r.trainee "
                            "JOIN exercises e ON e.id = r.exercise "
                            "ORDER BY e.code, t.mmsi, r.started, r.id"
                          : "SELECT t.mmsi, t.name, e.code, e.title, r.started, r.passed, r.score, "
                            "r.points, r.total FROM results r JOIN trainees t ON t.id = r.trainee "
                            "JOIN exercises e ON e.id = r.exercise "
                            "ORDER BY t.mmsi, e.code, r.started, r.id";
    Statement rows(db_, sql);
    std::vector<ResultSummary> out;
    std::int64_t bestPoints = 0, bestTotal = 0;
    // A statement that could not be prepared gives an empty list.
    while (rows.ok() && rows.step() == SQLITE_ROW) {
        const std::string mmsi = rows.text(0), exercise = rows.text(2);
        // A change of trainee or exercise starts a new summary. This relies on the ORDER BY
        // keeping a pair's rows together; otherwise one pair would appear several times.
        if (out.empty() || out.back().mmsi != mmsi || out.back().exercise != exercise) {
            ResultSummary summary;
            summary.mmsi = mmsi;
            const auto named = names.find(mmsi);
            // A name in the class list wins over the stored one, even if it is empty.
            summary.name = named != names.end() ? named->second : rows.text(1);
            summary.exercise = exercise;
            summary.title = rows.text(3);
            out.push_back(std::move(summary));
            // Cleared so that the previous pair's best is not compared with this one's results.
            bestPoints = bestTotal = 0;
        }
        ResultSummary& s = out.back();
        const bool passed = rows.integer(5) != 0;
        const std::int64_t points = rows.integer(7), total = rows.integer(8);
        ++s.attempts;
        s.passedCount += passed ? 1 : 0;
        // Overwritten by each row, so after the pair's last row these hold its latest start.
        s.lastStarted = rows.text(4);
        s.lastScore = rows.text(6);
        s.lastPassed = passed;
        // An empty bestScore lets the first row in without comparison, since better() would turn
        // down one without criteria. With 2, 4 and 4 of 5 met, the best is the second attempt.
        if (s.bestScore.empty() || better(points, total, bestPoints, bestTotal)) {
            s.bestScore = s.lastScore;
            bestPoints = points;
            bestTotal = total;
        }
    }
    return out;
}

}  // namespace brelvan
