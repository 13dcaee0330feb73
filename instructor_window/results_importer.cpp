/*
 * Answers the page's two requests, import and fetch, from one course database connection that is
 * opened on first need. A database that will not open is reported inside the answer itself.
 */
#include "instructor_window/results_importer.h"

namespace brelvan {

ResultsImporter::~ResultsImporter() = default;

// Gives null with the reason in error when opening fails; db_ then stays null, so the next request
// tries again.
CourseDb* ResultsImporter::database(std::string& error) {
    if (db_ == nullptr) {
        CourseDb::Opened opened = CourseDb::open_file(database_);
        if (opened.db == nullptr) {
            error = opened.error;
            return nullptr;
        }
        db_ = std::move(opened.db);
    }
    return db_.get();
}

void ResultsImporter::import_results(const NameMap& names, const QString& exchangeFolder) {
    ImportOutcome outcome;
    CourseDb* db = database(outcome.databaseError);
    if (db != nullptr) {
        outcome.report = db->import_folder(std::filesystem::path(exchangeFolder.toStdString()));
        outcome.byTrainee = db->results_by_trainee(names);
        outcome.byExercise = db->results_by_exercise(names);
    }
    // Sent after a failed opening too, because the page keeps its button disabled until this
    // answer comes.
    emit imported(outcome);
}

void ResultsImporter::fetch_results(const QString& mmsi, const QString& exercise) {
    TraineeResults results;
    results.mmsi = mmsi.toStdString();
    results.exercise = exercise.toStdString();
    CourseDb* db = database(results.databaseError);
    if (db != nullptr) results.attempts = db->results_of(results.mmsi, results.exercise);
    emit fetched(results);
}

}  // namespace brelvan
