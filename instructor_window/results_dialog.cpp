/*
 * Shows a trainee's attempts at an exercise and lets the instructor open the debrief or the replay
 * of the matching journal. Choosing an attempt fills the labels and the criteria table and looks
 * for a journal beside the result file; another one can be picked by hand. Both ways set journal_,
 * on which the debrief and the replay work. The debrief is made by a DebriefMaker that reports
 * back through its finished signal, while the replay opens in a window of its own.
 */
#include "instructor_window/results_dialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "instructor_window/debrief_maker.h"
#include "instructor_window/replay_view.h"
#include "tools/screen_script/debrief_report.h"

namespace brelvan {
namespace {

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

QString path_text(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

}  // namespace

// Replaces the last extension, so "a/run.json" becomes "a/run.jsonl"; a name without one gets it
// appended. Whether the file exists is left to the caller.
std::filesystem::path journal_beside(const std::filesystem::path& resultFile) {
    std::filesystem::path journal = resultFile;
    journal.replace_extension(".jsonl");
    return journal;
}

ResultDialog::ResultDialog(const Clock& clock, std::vector<StoredResult> attempts,
                           std::filesystem::path resultsFolder, QWidget* parent)
    : QDialog(parent),
      clock_(clock),
      attempts_(std::move(attempts)),
      folder_(std::move(resultsFolder)) {
    setObjectName(QStringLiteral("ResultDialog"));
    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("ResultHeading"));
    attemptBox_ = new QComboBox(this);
    attemptBox_->setObjectName(QStringLiteral("AttemptBox"));
    verdict_ = new QLabel(this);
    verdict_->setObjectName(QStringLiteral("ResultVerdict"));
    criteria_ = new QTableWidget(0, 5, this);
    criteria_->setObjectName(QStringLiteral("CriteriaTable"));
    criteria_->setHorizontalHeaderLabels(
        {QCoreApplication::translate("brelvan::ResultDialog", "Kriterium"),
         QCoreApplication::translate("brelvan::ResultDialog", "Erfüllt"),
         QCoreApplication::translate("brelvan::ResultDialog", "Wesentlich"),
         QCoreApplication::translate("brelvan::ResultDialog", "Zeitpunkt"),
         QCoreApplication::translate("brelvan::ResultDialog", "Rückmeldung")});
    criteria_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    criteria_->horizontalHeader()->setStretchLastSection(true);
    criteria_->verticalHeader()->hide();
    debriefButton_ = new QPushButton(
        QCoreApplication::translate("brelvan::ResultDialog", "Debrief öffnen"), this);
    debriefButton_->setObjectName(QStringLiteral("DebriefButton"));
    auto* journalButton = new QPushButton(
        QCoreApplication::translate("brelvan::ResultDialog", "Journal öffnen…"), this);
    journalButton->setObjectName(QStringLiteral("JournalButton"));
    replayButton_ =
        new QPushButton(QCoreApplication::translate("brelvan::ResultDialog", "Wiedergabe"), this);
    replayButton_->setObjectName(QStringLiteral("ReplayButton"));
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("DebriefMessage"));
    message_->setWordWrap(true);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("DebriefBrowser"));
    // A click on a link in the debrief must not make the browser load another document in its
    // place.
    browser_->setOpenLinks(false);
    browser_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    auto* attemptRow = new QHBoxLayout;
    attemptRow->addWidget(
        new QLabel(QCoreApplication::translate("brelvan::ResultDialog", "Versuch:"), this));
    attemptRow->addWidget(attemptBox_, 1);
    layout->addLayout(attemptRow);
    layout->addWidget(verdict_);
    layout->addWidget(criteria_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(debriefButton_);
    buttons->addWidget(journalButton);
    buttons->addWidget(replayButton_);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addWidget(message_);
    layout->addWidget(browser_, 3);
    resize(760, 560);

    // Must exist before the first show_attempt(), which ends in update_buttons() and asks the
    // maker whether it is busy.
    maker_ = new DebriefMaker(this);
    connect(maker_, &DebriefMaker::finished, this, &ResultDialog::debrief_done);
    connect(debriefButton_, &QPushButton::clicked, this, &ResultDialog::open_debrief);
    connect(journalButton, &QPushButton::clicked, this, &ResultDialog::ask_journal);
    connect(replayButton_, &QPushButton::clicked, this, &ResultDialog::open_replay);

    for (const StoredResult& stored : attempts_) {
        QString started = text(stored.result.started);
        started.replace(QLatin1Char('T'), QLatin1Char(' '));
        // The three texts go in with a single arg() call, so a percent sign followed by a digit in
        // one of them is not taken for a placeholder.
        attemptBox_->addItem(
            QStringLiteral("%1 – %2 %3")
                .arg(
                    started, text(stored.result.score),
                    stored.result.passed
                        ? QCoreApplication::translate("brelvan::ResultDialog", "bestanden")
                        : QCoreApplication::translate("brelvan::ResultDialog", "nicht bestanden")));
    }
    // Connected after the box is filled: the first item added to an empty combo box becomes the
    // current one, and the signal would show attempt 0 before the last one is chosen.
    connect(attemptBox_, &QComboBox::currentIndexChanged, this, &ResultDialog::show_attempt);
    if (!attempts_.empty()) {
        attemptBox_->setCurrentIndex(static_cast<int>(attempts_.size()) - 1);
        // With a single attempt the box is already at index 0, so setCurrentIndex() emits nothing
        // and this call does the showing. With several, the signal has shown the attempt already
        // and the repeated index is ignored.
        show_attempt(static_cast<int>(attempts_.size()) - 1);
    }
}

ResultDialog::~ResultDialog() = default;

QString ResultDialog::message() const {
    return message_->text();
}

// The box reports -1 when nothing is selected, which the range check drops. The check for the same
// index keeps a repeated call from closing an open debrief and from replacing a journal picked by
// hand.
void ResultDialog::show_attempt(int index) {
    if (index < 0 || index >= static_cast<int>(attempts_.size()) || index == attempt_) return;
    attempt_ = index;
    const ResultFile& r = attempts_[static_cast<std::size_t>(index)].result;
    setWindowTitle(QCoreApplication::translate("brelvan::ResultDialog", "Ergebnis %1 – %2")
                       .arg(text(r.mmsi), text(r.exercise)));
    // A result without a title shows the exercise's id in both places. For exercise "x1" and
    // station "123" that gives "x1 (x1), Station 123".
    heading_->setText(QCoreApplication::translate("brelvan::ResultDialog", "%1 (%2), Station %3")
                          .arg(r.title.empty() ? text(r.exercise) : text(r.title), text(r.exercise),
                               text(r.mmsi)));
    verdict_->setText(
        QCoreApplication::translate("brelvan::ResultDialog", "%1 – %2 Kriterien erfüllt")
            .arg(r.passed ? QCoreApplication::translate("brelvan::ResultDialog", "Bestanden")
                          : QCoreApplication::translate("brelvan::ResultDialog", "Nicht bestanden"),
                 text(r.score)));
    // The rows have to exist before the items are set, since the table takes no item outside its
    // range. Going from 6 criteria to 4 drops the last two rows; in the rows that stay, setItem()
    // deletes the old item and takes ownership of the new one.
    criteria_->setRowCount(static_cast<int>(r.criteria.size()));
    for (std::size_t i = 0; i < r.criteria.size(); ++i) {
        const ResultCriterion& c = r.criteria[i];
        const int row = static_cast<int>(i);
        criteria_->setItem(row, 0, new QTableWidgetItem(text(c.id)));
        criteria_->setItem(
            row, 1,
            new QTableWidgetItem(
                c.passed ? QCoreApplication::translate("brelvan::ResultDialog", "ja")
                         : QCoreApplication::translate("brelvan::ResultDialog", "nein")));
        criteria_->setItem(
            row, 2,
            new QTableWidgetItem(
                c.essential ? QCoreApplication::translate("brelvan::ResultDialog", "ja")
                            : QCoreApplication::translate("brelvan::ResultDialog", "nein")));
        // The dash stands for a criterion without a time. The test is for presence, so a criterion
        // met at 0 ms still shows its time.
        criteria_->setItem(
            row, 3,
            new QTableWidgetItem(c.atMs ? text(session_time_text(*c.atMs)) : QStringLiteral("–")));
        criteria_->setItem(row, 4, new QTableWidgetItem(text(c.feedback)));
    }
    // The debrief on show belongs to the attempt before, so it goes before the new attempt's
    // journal is looked up.
    browser_->clear();
    browser_->hide();
    const std::filesystem::path beside =
        journal_beside(folder_ / attempts_[static_cast<std::size_t>(index)].sourceFile);
    std::error_code code;
    // The overload with an error code does not throw: a folder that cannot be read counts as
    // having no journal. journal_ is then cleared, or the buttons would still open the journal of
    // the attempt before.
    if (std::filesystem::is_regular_file(beside, code)) {
        journal_ = beside;
        message_->setText(QStringLiteral("Journal: %1").arg(path_text(beside)));
    } else {
        journal_.clear();
        message_->setText(QCoreApplication::translate(
            "brelvan::ResultDialog",
            "Neben dem Ergebnis liegt kein Journal; „Journal öffnen…“ wählt eines."));
    }
    update_buttons();
}

// Takes the path as it is, without looking whether the file exists. The choice holds until another
// attempt is shown, which looks for a journal beside its own result again.
void ResultDialog::set_journal(const std::filesystem::path& journal) {
    journal_ = journal;
    message_->setText(QStringLiteral("Journal: %1").arg(path_text(journal)));
    update_buttons();
}

// Has to run after a change of journal_ or of the maker's state, as nothing else sets these
// buttons. A running debrief blocks another debrief but not the replay, which does not use the
// maker.
void ResultDialog::update_buttons() {
    debriefButton_->setEnabled(!journal_.empty() && !maker_->busy());
    replayButton_->setEnabled(!journal_.empty());
}

// open() returns at once, so the choice arrives later through fileSelected and the dialog deletes
// itself when closed. If it is cancelled, that signal does not come and journal_ stays as it was.
// A chosen file goes straight on to the debrief.
void ResultDialog::ask_journal() {
    auto* dialog = new QFileDialog(
        this, QCoreApplication::translate("brelvan::ResultDialog", "Journal öffnen"),
        path_text(folder_),
        QCoreApplication::translate("brelvan::ResultDialog",
                                    "Journale (*.jsonl);;Alle Dateien (*)"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& file) {
        set_journal(std::filesystem::path(file.toStdString()));
        open_debrief();
    });
    dialog->open();
}

void ResultDialog::open_debrief() {
    // The message and the buttons change after the maker has accepted the journal; if it refuses,
    // the dialog stays as it is. The check for an empty path is needed here too, since
    // ask_journal() calls this without going through the button.
    if (journal_.empty() || !maker_->make(journal_)) return;
    message_->setText(
        QCoreApplication::translate("brelvan::ResultDialog", "Das Debrief wird erstellt…"));
    update_buttons();
}

// The text is the debrief's HTML when ok is true, and otherwise the reason, which goes into the
// message line while the browser is emptied and hidden. Inside this method the parameter hides the
// helper function text(). debrief_shown is emitted in both cases.
void ResultDialog::debrief_done(bool ok, const QString& text) {
    update_buttons();
    if (ok) {
        browser_->setHtml(text);
        browser_->show();
        message_->setText(QCoreApplication::translate("brelvan::ResultDialog", "Debrief aus %1")
                              .arg(path_text(journal_)));
    } else {
        browser_->clear();
        browser_->hide();
        message_->setText(text);
    }
    emit debrief_shown(ok);
}

void ResultDialog::open_replay() {
    if (journal_.empty()) return;
    if (replay_ == nullptr) {
        replay_ = new ReplayView(clock_, this);
        // The view is a child of the dialog and would be drawn inside it without this flag; as a
        // window it still goes when the dialog does. Closing it deletes it, and its destructor
        // stops a replay still being computed.
        replay_->setWindowFlag(Qt::Window);
        replay_->setAttribute(Qt::WA_DeleteOnClose);
    }
    // A view already open is used again: loading gives up the replay it was computing and starts
    // over with the current journal.
    replay_->load_journal(journal_);
    replay_->show();
}

}  // namespace brelvan
