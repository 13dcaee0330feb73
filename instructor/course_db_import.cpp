/*
 * Imports the result files of the exchange folder in one pass: list and sort the names, prepare
 * the statements once, then take file after file within one transaction. import_one reads and
 * hashes a file, asks the database whether its content or name is known, and only then parses and
 * stores it. Trouble with a single file ends up in the refused list and the run goes on; trouble
 * with the folder or the run as a whole goes into folderError.
 */
#include <sqlite3.h>

#include <algorithm>

#include "instructor/course_db.h"
#include "instructor/course_db_sql.h"
#include "instructor/result_file_hash.h"

namespace brelvan {
namespace {

bool ends_with_json(const std::string& name) {
    // The comparison respects case, so "A.JSON" is passed over, and a name that is nothing but
    // ".json" is too short.
    return name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0;
}

}  // namespace

// Prepared once an import, used for every file.
struct CourseDb::ImportStatements {
    // A known trainee is left as it is, so a stored name survives the import. An exercise's title
    // is replaced only by one that is not empty. The results row finds its trainee and exercise by
    // subselect, so both must exist before it is inserted.
    explicit ImportStatements(sqlite3* db)
        : byHash(db, "SELECT 1 FROM results WHERE file_hash = ?1"),
          byName(db, "SELECT 1 FROM results WHERE source_file = ?1"),
          trainee(db, "INSERT INTO trainees (mmsi) VALUES (?1) ON CONFLICT (mmsi) DO NOTHING"),
          exercise(db,
                   "INSERT INTO exercises (code, title) VALUES (?1, ?2) ON CONFLICT (code) "
                   "DO UPDATE SET title = excluded.title WHERE excluded.title <> ''"),
          row(db,
              "INSERT INTO results (trainee, exercise, started, passed, score, points, total, "
              "source_file, file_hash) VALUES ((SELECT id FROM trainees WHERE mmsi = ?1), "
              "(SELECT id FROM exercises WHERE code = ?2), ?3, ?4, ?5, ?6, ?7, ?8, ?9)"),
          criterion(db,
                    "INSERT INTO criteria (result, position, id, passed, essential, at_ms, "
                    "feedback) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)") {}
    bool ok() const {
        return byHash.ok() && byName.ok() && trainee.ok() && exercise.ok() && row.ok() &&
               criterion.ok();
    }
    // import_one can return with a statement still on a row or with parameters bound, so all six
    // are cleared between files.
    void reset() {
        for (Statement* s : {&byHash, &byName, &trainee, &exercise, &row, &criterion})
            s->reset();
    }
    // One result and its criteria, in the transaction the caller opened.
    bool store(sqlite3* db, const ResultFile& result, const std::string& name,
               const std::string& hash) {
        // Trainee and exercise go in first: without them the subselects of the results row would
        // give NULL, which its NOT NULL columns reject. An insert that does nothing because the
        // MMSI is known still ends in SQLITE_DONE.
        if (trainee.bind(1, result.mmsi).step() != SQLITE_DONE) return false;
        if (exercise.bind(1, result.exercise).bind(2, result.title).step() != SQLITE_DONE) {
            return false;
        }
        row.bind(1, result.mmsi).bind(2, result.exercise).bind(3, result.started);
        row.bind(4, std::int64_t{result.passed}).bind(5, result.score);
        row.bind(6, std::int64_t{result.points}).bind(7, std::int64_t{result.total});
        row.bind(8, name).bind(9, hash);
        if (row.step() != SQLITE_DONE) return false;
        // Taken before the loop, because each criterion inserted changes the last row id.
        const std::int64_t id = sqlite3_last_insert_rowid(db);
        for (std::size_t i = 0; i < result.criteria.size(); ++i) {
            const ResultCriterion& c = result.criteria[i];
            // A statement that has been stepped must be reset before it takes new values; on the
            // first pass this changes nothing.
            criterion.reset();
            // Positions count from 1 and keep the file's order. They, not the criterion's id, form
            // the key together with the result, so an id may occur twice in one result.
            criterion.bind(1, id).bind(2, static_cast<std::int64_t>(i + 1)).bind(3, c.id);
            criterion.bind(4, std::int64_t{c.passed}).bind(5, std::int64_t{c.essential});
            if (c.atMs) {
                criterion.bind(6, *c.atMs);
            } else {
                // A criterion without a time is stored as NULL, which keeps it apart from one met
                // at 0 ms.
                criterion.bind_null(6);
            }
            criterion.bind(7, c.feedback);
            if (criterion.step() != SQLITE_DONE) return false;
        }
        return true;
    }

    Statement byHash, byName, trainee, exercise, row, criterion;
};

ImportReport CourseDb::import_folder(const std::filesystem::path& exchangeFolder) {
    ImportReport report;
    const std::filesystem::path folder = exchangeFolder / kResultsFolder;
    std::error_code code;
    std::vector<std::string> names;
    // With the error code passed in, a missing or unreadable folder is reported here instead of
    // throwing.
    std::filesystem::directory_iterator it(folder, code);
    if (code) {
        report.folderError =
            "Der Ordner " + folder.string() + " ist nicht lesbar: " + code.message();
        return report;
    }
    for (; it != std::filesystem::directory_iterator(); it.increment(code)) {
        std::string name = it->path().filename().string();
        if (ends_with_json(name)) names.push_back(std::move(name));
        if (code) break;
    }
    // A listing that breaks off does not end the run: the names gathered so far are still
    // imported, so the report can hold both this error and imported files.
    if (code) {
        report.folderError =
            "Der Ordner " + folder.string() + " ist nicht ganz lesbar: " + code.message();
    }
    // A directory lists its entries in no fixed order. Sorted, the outcome is repeatable: if
    // a.json and b.json are new and have the same content, a.json is imported and b.json counted
    // as known.
    std::sort(names.begin(), names.end());
    ImportStatements sql(db_);
    if (!sql.ok()) {
        report.folderError =
            std::string("Die Kursdatenbank ist nicht bereit: ") + sqlite3_errmsg(db_);
        return report;
    }
    // One transaction for the run, one savepoint for each file inside it: a file goes in
    // whole or not at all, and the run costs the disk one synchronised commit instead of one
    // per file. Should the commit fail, nothing of the run is kept; the next run takes the
    // same files again, since none of them is known yet.
    std::string error;
    // IMMEDIATE asks for the write lock at once, so a database that is locked or read-only stops
    // the run before a file is read.
    if (!run_sql(db_, "BEGIN IMMEDIATE", error)) {
        report.folderError = "Die Kursdatenbank ist nicht beschreibbar: " + error;
        return report;
    }
    for (const std::string& name : names) {
        // The returned value is not needed, since the report already carries the outcome.
        import_one(sql, folder / name, name, report);
        sql.reset();
    }
    if (!run_sql(db_, "COMMIT", error)) {
        std::string ignored;
        // A failed commit can leave the transaction open; the rollback ends it, and the count of
        // imported files goes back to 0 to match.
        run_sql(db_, "ROLLBACK", ignored);
        report.folderError = "Die Ergebnisse konnten nicht gespeichert werden: " + error;
        report.imported = 0;
    }
    return report;
}

bool CourseDb::import_one(ImportStatements& sql, const std::filesystem::path& file,
                          const std::string& name, ImportReport& report) {
    // Each refusal goes through here, so the entry in the report and the false returned stay
    // together.
    const auto refuse = [&](std::string reason) {
        report.refused.push_back({name, std::move(reason)});
        return false;
    };
    const ResultBytes read = read_result_bytes(file);
    if (!read.ok) return refuse(read.error);
    // The hash covers the raw bytes, so the same result with different spacing counts as other
    // content.
    const std::string hash = sha256_hex(read.bytes);
    if (hash.empty()) return refuse("sein Inhalt ließ sich nicht prüfen (SHA-256)");

    // Content is asked before name. A renamed copy is therefore known, and a name found by the
    // second query can only belong to different content. Both queries also see rows added earlier
    // in this run.
    if (sql.byHash.bind(1, hash).step() == SQLITE_ROW) {
        ++report.known;
        return true;
    }
    if (sql.byName.bind(1, name).step() == SQLITE_ROW) {
        return refuse("trägt den Namen eines schon übernommenen Ergebnisses, aber anderen Inhalt");
    }
    sql.byHash.reset();
    sql.byName.reset();
    const ResultParse parsed = parse_result_json(read.bytes);
    if (!parsed.result) return refuse(parsed.error);

    std::string error;
    if (!run_sql(db_, "SAVEPOINT result_file", error)) return refuse("Datenbank: " + error);
    if (!sql.store(db_, *parsed.result, name, hash)) {
        // The message is copied first, because the rollback below would replace it.
        error = sqlite3_errmsg(db_);
        std::string ignored;
        // ROLLBACK TO undoes the file's rows, including a trainee or exercise added just for it,
        // but leaves the savepoint in place; RELEASE then removes it. The files imported before
        // stay in the outer transaction.
        run_sql(db_, "ROLLBACK TO result_file; RELEASE result_file", ignored);
        return refuse("Datenbank: " + error);
    }
    if (!run_sql(db_, "RELEASE result_file", error)) return refuse("Datenbank: " + error);
    ++report.imported;
    return true;
}

}  // namespace brelvan
