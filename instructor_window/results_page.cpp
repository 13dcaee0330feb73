/*
 * Builds the results page and passes requests and answers between it and the importer on its own
 * thread. A shown page asks for an import at once and then by timer; the answer refills both
 * tables and is kept for the CSV export. A double-click sends a second kind of request, whose
 * answer opens a dialog. importing_ is set when an import is asked for and cleared when its answer
 * arrives, so each request must be answered, failures included. Widgets are touched on the page's
 * side only, and the destructor has to stop the thread before the members go.
 */
#include "instructor_window/results_page.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

#include "instructor/course_db_csv.h"
#include "instructor_window/results_dialog.h"
#include "instructor_window/results_tables.h"

namespace brelvan {
namespace {

QString path_text(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// The view refers to the model without owning it; both models are members of the page. Rows are
// selected whole and singly because a double-click acts on the row, whichever cell was hit.
QTableView* table_of(QStandardItemModel& model, const QString& name, QWidget* parent) {
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(&model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setStretchLastSection(true);
    view->verticalHeader()->hide();
    return view;
}

}  // namespace

// The error_code overloads keep a file system failure from throwing here. The path is returned
// even when the folder could not be made, so the caller learns nothing of that from this function.
// A folder that is already there keeps its permissions; 0700 is set just after creating one.
std::filesystem::path ResultsPage::default_database_path() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const std::filesystem::path path(folder.toStdString());
    std::error_code code;
    if (!std::filesystem::exists(path, code)) {
        std::filesystem::create_directories(path, code);
        if (!code) ::chmod(path.c_str(), 0700);
    }
    return path / kCourseDbFileName;
}

ResultsPage::ResultsPage(const Clock& clock, std::filesystem::path exchangeFolder,
                         std::filesystem::path database, QWidget* parent)
    : QWidget(parent), clock_(clock), exchange_(std::move(exchangeFolder)) {
    setObjectName(QStringLiteral("ResultsPage"));
    // Queued signals carry copies of their arguments from one thread to the other, and for that Qt
    // has to know these three types.
    qRegisterMetaType<ImportOutcome>();
    qRegisterMetaType<TraineeResults>();
    qRegisterMetaType<NameMap>();
    if (database.empty()) database = default_database_path();

    importButton_ = new QPushButton(
        QCoreApplication::translate("brelvan::ResultsPage", "Ergebnisse einlesen"), this);
    importButton_->setObjectName(QStringLiteral("ImportButton"));
    counts_ = new QLabel(
        QCoreApplication::translate("brelvan::ResultsPage", "Noch nicht eingelesen."), this);
    counts_->setObjectName(QStringLiteral("ImportCounts"));
    counts_->setWordWrap(true);
    refused_ = new QListWidget(this);
    refused_->setObjectName(QStringLiteral("RefusedList"));
    refused_->setMaximumHeight(90);
    traineeTable_ = table_of(traineeModel_, QStringLiteral("TraineeTable"), this);
    exerciseTable_ = table_of(exerciseModel_, QStringLiteral("ExerciseTable"), this);
    auto* traineeCsv = new QPushButton(
        QCoreApplication::translate("brelvan::ResultsPage", "Als CSV exportieren…"), this);
    traineeCsv->setObjectName(QStringLiteral("TraineeCsvButton"));
    auto* exerciseCsv = new QPushButton(
        QCoreApplication::translate("brelvan::ResultsPage", "Als CSV exportieren…"), this);
    exerciseCsv->setObjectName(QStringLiteral("ExerciseCsvButton"));
    exportStatus_ = new QLabel(this);
    exportStatus_->setObjectName(QStringLiteral("ExportStatus"));
    exportStatus_->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(importButton_);
    top->addWidget(counts_, 1);
    layout->addLayout(top);
    layout->addWidget(new QLabel(
        QCoreApplication::translate("brelvan::ResultsPage", "Abgelehnte Dateien:"), this));
    layout->addWidget(refused_);
    layout->addWidget(
        new QLabel(QCoreApplication::translate("brelvan::ResultsPage", "Je Teilnehmer:"), this));
    layout->addWidget(traineeTable_, 1);
    layout->addWidget(traineeCsv, 0, Qt::AlignRight);
    layout->addWidget(
        new QLabel(QCoreApplication::translate("brelvan::ResultsPage", "Je Übung:"), this));
    layout->addWidget(exerciseTable_, 1);
    layout->addWidget(exerciseCsv, 0, Qt::AlignRight);
    layout->addWidget(exportStatus_);

    autoImport_ = new QTimer(this);
    autoImport_->setObjectName(QStringLiteral("ResultsImportTimer"));
    autoImport_->setInterval(kAutoImportMs);
    connect(autoImport_, &QTimer::timeout, this, &ResultsPage::start_import);
    connect(importButton_, &QPushButton::clicked, this, &ResultsPage::start_import);
    connect(traineeCsv, &QPushButton::clicked, this, [this] { ask_file(false); });
    connect(exerciseCsv, &QPushButton::clicked, this, [this] { ask_file(true); });
    // The ids are read from the first cell because fill() stores them there, whichever column was
    // clicked. The view shows the model directly, without a sorting proxy, so its row number is
    // the model's row number.
    const auto open_row = [this](QStandardItemModel& model, const QModelIndex& index) {
        const QStandardItem* first = model.item(index.row(), 0);
        if (first == nullptr) return;
        open_result(first->data(kMmsiRole).toString(), first->data(kExerciseRole).toString());
    };
    connect(traineeTable_, &QTableView::doubleClicked, this,
            [this, open_row](const QModelIndex& index) { open_row(traineeModel_, index); });
    connect(exerciseTable_, &QTableView::doubleClicked, this,
            [this, open_row](const QModelIndex& index) { open_row(exerciseModel_, index); });

    // The importer lives on its own thread; everything between it and the page is queued.
    importer_ = new ResultsImporter(std::move(database));
    // Qt does not move an object that has a parent, which is why the importer is created without
    // one. Its slots run on thread_ when they are reached through the queued connections below.
    importer_->moveToThread(&thread_);
    // With no parent to delete it, the importer is deleted when its thread finishes. Its database
    // connection thus goes away on the thread that opened it.
    connect(&thread_, &QThread::finished, importer_, &QObject::deleteLater);
    connect(this, &ResultsPage::import_requested, importer_, &ResultsImporter::import_results,
            Qt::QueuedConnection);
    connect(this, &ResultsPage::results_requested, importer_, &ResultsImporter::fetch_results,
            Qt::QueuedConnection);
    connect(importer_, &ResultsImporter::imported, this, &ResultsPage::imported,
            Qt::QueuedConnection);
    connect(importer_, &ResultsImporter::fetched, this, &ResultsPage::fetched,
            Qt::QueuedConnection);
    thread_.setObjectName(QStringLiteral("ResultsImporterThread"));
    thread_.start();
}

ResultsPage::~ResultsPage() {
    // The import in flight is let finish; its answer is not delivered any more.
    thread_.quit();
    // thread_ is a member, and Qt aborts the program when a QThread object is destroyed while
    // still running. quit() only asks the event loop to end, so the wait for a slot in progress
    // happens here.
    thread_.wait();
}

// The first import is asked for directly, since the timer would fire only after a full interval of
// 30 s.
void ResultsPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    autoImport_->start();
    start_import();
}

// This stops new automatic imports only. One already in flight runs on, and its answer still fills
// the tables of the hidden page.
void ResultsPage::hideEvent(QHideEvent* event) {
    autoImport_->stop();
    QWidget::hideEvent(event);
}

// Timer and button both come through here. A tick during a running import is dropped rather than
// queued, so slow imports do not pile up. The names and the folder are copied into the request: a
// change made afterwards counts from the next import on.
void ResultsPage::start_import() {
    if (importing_) return;
    importing_ = true;
    importButton_->setEnabled(false);
    counts_->setText(
        QCoreApplication::translate("brelvan::ResultsPage", "Ergebnisse werden eingelesen…"));
    emit import_requested(names_, QString::fromStdString(exchange_.string()));
}

// The flag is cleared first, so a receiver of import_finished can already start the next import.
// Both ways out emit import_finished. When the database could not be opened, the tables and the
// rows kept for export stay as the last good import left them.
void ResultsPage::imported(const ImportOutcome& outcome) {
    importing_ = false;
    importButton_->setEnabled(true);
    refused_->clear();
    if (!outcome.databaseError.empty()) {
        counts_->setText(
            QCoreApplication::translate("brelvan::ResultsPage",
                                        "Die Kursdatenbank lässt sich nicht öffnen: %1")
                .arg(QString::fromStdString(outcome.databaseError)));
        emit import_finished();
        return;
    }
    const ImportReport& report = outcome.report;
    // With 2 files taken, 5 known and 1 refused the line reads "Übernommen: 2 · schon bekannt: 5 ·
    // abgelehnt: 1".
    QString counts =
        QCoreApplication::translate("brelvan::ResultsPage",
                                    "Übernommen: %1 · schon bekannt: %2 · abgelehnt: %3")
            .arg(report.imported)
            .arg(report.known)
            .arg(static_cast<int>(report.refused.size()));
    // A folder error adds a second line but does not end the function: the tables still show what
    // the database already holds.
    if (!report.folderError.empty())
        counts += QStringLiteral("\n") + QString::fromStdString(report.folderError);
    counts_->setText(counts);
    for (const ImportRefusal& refusal : report.refused) {
        refused_->addItem(QStringLiteral("%1: %2").arg(QString::fromStdString(refusal.file),
                                                       QString::fromStdString(refusal.reason)));
    }
    // Kept so that an export writes the rows of this import without asking the importer's thread
    // again.
    byTrainee_ = outcome.byTrainee;
    byExercise_ = outcome.byExercise;
    fill_trainee_table(traineeModel_, byTrainee_);
    fill_exercise_table(exerciseModel_, byExercise_);
    for (const auto& [mmsi, text] : latest_results(byTrainee_))
        emit last_result(QString::fromStdString(mmsi), text);
    emit import_finished();
}

// Only sends the request; the dialog comes later, in fetched(). As both requests are served by the
// same thread in turn, this one waits behind an import that is running.
void ResultsPage::open_result(const QString& mmsi, const QString& exercise) {
    emit results_requested(mmsi, exercise);
}

// Called with the answer to open_result(). A database error and an empty list of attempts both end
// in a message in the line below the tables, and a dialog that is already open stays open.
void ResultsPage::fetched(const TraineeResults& results) {
    if (!results.databaseError.empty() || results.attempts.empty()) {
        exportStatus_->setText(
            results.databaseError.empty()
                ? QCoreApplication::translate("brelvan::ResultsPage",
                                              "Zu %1 in %2 ist kein Ergebnis gespeichert.")
                      .arg(QString::fromStdString(results.mmsi),
                           QString::fromStdString(results.exercise))
                : QCoreApplication::translate("brelvan::ResultsPage",
                                              "Die Kursdatenbank lässt sich nicht öffnen: %1")
                      .arg(QString::fromStdString(results.databaseError)));
        return;
    }
    // One result dialog is open at a time. dialog_ is a QPointer, so it turns null by itself once
    // a closed dialog has been deleted, and this test does not meet a dangling pointer.
    if (dialog_ != nullptr) dialog_->close();
    dialog_ = new ResultDialog(clock_, results.attempts, exchange_ / kResultsFolder, this);
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
    dialog_->show();
    emit result_opened(dialog_);
}

// Returns before a file is chosen. The export runs from fileSelected, so cancelling the dialog
// writes nothing and leaves the status line as it was.
void ResultsPage::ask_file(bool byExercise) {
    // A dialog of its own rather than a nested event loop.
    auto* dialog = new QFileDialog(
        this, QCoreApplication::translate("brelvan::ResultsPage", "Als CSV exportieren"),
        QDir::homePath(),
        QCoreApplication::translate("brelvan::ResultsPage", "CSV-Dateien (*.csv)"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an ending gets one: "Kurs" becomes "Kurs.csv".
    dialog->setDefaultSuffix(QStringLiteral("csv"));
    dialog->selectFile(byExercise ? QStringLiteral("Ergebnisse_je_Uebung.csv")
                                  : QStringLiteral("Ergebnisse_je_Teilnehmer.csv"));
    connect(dialog, &QFileDialog::fileSelected, this, [this, byExercise](const QString& file) {
        export_table(byExercise, std::filesystem::path(file.toStdString()));
    });
    dialog->open();
}

bool ResultsPage::export_trainee_csv(const std::filesystem::path& file) {
    return export_table(false, file);
}

bool ResultsPage::export_exercise_csv(const std::filesystem::path& file) {
    return export_table(true, file);
}

// Writes the rows kept from the last successful import, not a fresh query; before the first one
// the lists are empty. The status line tells the outcome either way, and the return value gives it
// to callers that do not look at the page.
bool ResultsPage::export_table(bool byExercise, const std::filesystem::path& file) {
    const std::string csv =
        byExercise ? exercise_table_csv(byExercise_) : trainee_table_csv(byTrainee_);
    const bool written = export_csv(file, csv);
    exportStatus_->setText(
        written ? QCoreApplication::translate("brelvan::ResultsPage", "Exportiert: %1")
                      .arg(path_text(file))
                : QCoreApplication::translate(
                      "brelvan::ResultsPage",
                      "Die CSV-Datei ließ sich nicht schreiben: %1 (Ordner nicht "
                      "beschreibbar oder Datei schreibgeschützt)")
                      .arg(path_text(file)));
    return written;
}

}  // namespace brelvan
