// The course database's side of the results page, on a thread of its own: the page never
// waits for the disk. The importer holds its own connection to the database (opened on its
// thread at the first request and kept), takes the exchange folder's "Ergebnisse" in and
// hands the report and both tables back through queued signals.
#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <string>
#include <vector>

#include "instructor/course_db.h"

namespace brelvan {

// What one import gives the page.
struct ImportOutcome {
    std::string databaseError;  // the database could not be opened (nothing else is set then)
    ImportReport report;
    std::vector<ResultSummary> byTrainee;
    std::vector<ResultSummary> byExercise;
};

// A trainee's results in one exercise, asked for by the page.
struct TraineeResults {
    std::string mmsi;
    std::string exercise;
    std::vector<StoredResult> attempts;
    std::string databaseError;
};

class ResultsImporter final : public QObject {
    Q_OBJECT
  public:
    explicit ResultsImporter(std::filesystem::path database) : database_(std::move(database)) {}
    ~ResultsImporter() override;

  public slots:
    // Both run on the importer's thread.
    // The "Ergebnisse" of that exchange folder.
    void import_results(const brelvan::NameMap& names, const QString& exchangeFolder);
    void fetch_results(const QString& mmsi, const QString& exercise);

  signals:
    void imported(const brelvan::ImportOutcome& outcome);
    void fetched(const brelvan::TraineeResults& results);

  private:
    CourseDb* database(std::string& error);

    std::filesystem::path database_;
    std::unique_ptr<CourseDb> db_;
};

}  // namespace brelvan

Q_DECLARE_METATYPE(brelvan::ImportOutcome)
Q_DECLARE_METATYPE(brelvan::TraineeResults)
Q_DECLARE_METATYPE(brelvan::NameMap)
