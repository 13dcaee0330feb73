// The instructor's page of the course's results: "Ergebnisse einlesen" takes the result files
// the trainees' copies put into the exchange folder's "Ergebnisse" into the course database
// (and so does the page by itself every 30 s while it is shown), tells how many were taken,
// seen before and refused (each refused file with its reason), and shows the tables per
// trainee and per exercise, each exportable as CSV. The database is worked on a thread of its
// own (ResultsImporter); one import is in flight at a time, the button disabled meanwhile.
// A double-click on a row opens that trainee's result in the exercise (ResultDialog).
#pragma once

#include <QPointer>
#include <QStandardItemModel>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <vector>

#include "instructor/course_db.h"
#include "instructor_window/results_dialog.h"
#include "instructor_window/results_importer.h"
#include "station/clock.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTableView;

namespace brelvan {

inline constexpr int kAutoImportMs = 30 * 1000;

class ResultsPage final : public QWidget {
    Q_OBJECT
  public:
    // `database` empty: kCourseDbFileName in the instructor's data folder
    // (default_database_path()).
    ResultsPage(const Clock& clock, std::filesystem::path exchangeFolder,
                std::filesystem::path database = {}, QWidget* parent = nullptr);
    ~ResultsPage() override;

    // "Kurs.sqlite" in QStandardPaths::AppDataLocation; the folder is made for its owner only
    // (0700) when it is not there.
    static std::filesystem::path default_database_path();

    // The class list's names, for the tables from the next import on.
    void set_names(NameMap names) { names_ = std::move(names); }
    // The exchange folder whose "Ergebnisse" the next import takes.
    void set_exchange_folder(std::filesystem::path folder) { exchange_ = std::move(folder); }

    bool importing() const { return importing_; }
    QStandardItemModel& trainee_model() { return traineeModel_; }
    QStandardItemModel& exercise_model() { return exerciseModel_; }
    ResultDialog* result_dialog() const { return dialog_; }

    // The tables of the last import as CSV, through the safe replace; the outcome is told
    // below the tables.
    bool export_trainee_csv(const std::filesystem::path& file);
    bool export_exercise_csv(const std::filesystem::path& file);

  public slots:
    // Nothing happens while an import is in flight.
    void start_import();
    // The trainee's results in the exercise, shown in a ResultDialog when the database gave them.
    void open_result(const QString& mmsi, const QString& exercise);

  signals:
    // After each import, for every trainee: the latest result in a line.
    void last_result(const QString& mmsi, const QString& text);
    void import_finished();
    void result_opened(brelvan::ResultDialog* dialog);
    // Internal: to the importer's thread.
    void import_requested(const brelvan::NameMap& names, const QString& exchangeFolder);
    void results_requested(const QString& mmsi, const QString& exercise);

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void imported(const ImportOutcome& outcome);
    void fetched(const TraineeResults& results);
    void ask_file(bool byExercise);
    bool export_table(bool byExercise, const std::filesystem::path& file);

    const Clock& clock_;
    std::filesystem::path exchange_;
    NameMap names_;
    QThread thread_;
    ResultsImporter* importer_;
    bool importing_ = false;
    QTimer* autoImport_;
    QPushButton* importButton_;
    QLabel* counts_;
    QListWidget* refused_;
    QStandardItemModel traineeModel_;
    QStandardItemModel exerciseModel_;
    QTableView* traineeTable_;
    QTableView* exerciseTable_;
    QLabel* exportStatus_;
    std::vector<ResultSummary> byTrainee_;
    std::vector<ResultSummary> byExercise_;
    QPointer<ResultDialog> dialog_;
};

}  // namespace brelvan
