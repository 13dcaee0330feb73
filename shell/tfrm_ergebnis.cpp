/*
 * Fills a result dialog from an exercise and its assessment, and fills it again whenever the
 * program's language changes. Both are kept in the dialog, so a language change can rebuild labels
 * and table without the caller. The constructor, the language event and a new result all end in
 * the same filling step, which does nothing until a result has been stored. The debrief button
 * appears only when its page exists on disk, either when the result is shown or on a later notice
 * for the same page.
 */
#include "shell/tfrm_ergebnis.h"

#include <QEvent>

#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "shell/program_language.h"

namespace brelvan {

// Minutes are neither padded nor carried into hours: 83456 gives "1:23.456" and 3725004 gives
// "62:05.004".
QString moment_text(std::int64_t ms) {
    return QStringLiteral("%1:%2.%3")
        .arg(ms / 60000)
        .arg(static_cast<int>(ms / 1000 % 60), 2, 10, QLatin1Char('0'))
        .arg(static_cast<int>(ms % 1000), 3, 10, QLatin1Char('0'));
}

Tfrm_ergebnis::Tfrm_ergebnis(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_ergebnis"));
    auto* layout = new QVBoxLayout(this);
    TitleLabel = new QLabel(this);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    TitleLabel->setWordWrap(true);
    VerdictLabel = new QLabel(this);
    VerdictLabel->setObjectName(QStringLiteral("VerdictLabel"));
    QFont big = VerdictLabel->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    VerdictLabel->setFont(big);
    ScoreLabel = new QLabel(this);
    ScoreLabel->setObjectName(QStringLiteral("ScoreLabel"));
    Criteria = new QTableWidget(0, 4, this);
    // The four columns match the order of the cells in show_texts: mark, criterion, moment, hint.
    Criteria->setObjectName(QStringLiteral("Criteria"));
    Criteria->horizontalHeader()->setStretchLastSection(true);
    Criteria->verticalHeader()->hide();
    Criteria->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Criteria->setWordWrap(true);
    NoteLabel = new QLabel(this);
    NoteLabel->setObjectName(QStringLiteral("NoteLabel"));
    NoteLabel->setWordWrap(true);
    NoteLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(TitleLabel);
    layout->addWidget(VerdictLabel);
    layout->addWidget(ScoreLabel);
    layout->addWidget(Criteria, 1);
    layout->addWidget(NoteLabel);

    auto* buttons = new QHBoxLayout;
    DebriefButton = new QPushButton(this);
    DebriefButton->setObjectName(QStringLiteral("DebriefButton"));
    CloseButton = new QPushButton(this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    buttons->addStretch(1);
    buttons->addWidget(DebriefButton);
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);
    resize(620, 380);

    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(DebriefButton, &QPushButton::clicked, this, [this] {
        if (!debriefPage_.isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(debriefPage_));
    });
    // Comes last because it writes to the labels, table and buttons created above.
    retranslate();
}

void Tfrm_ergebnis::retranslate() {
    setWindowTitle(tr("Ergebnis der Übung"));
    Criteria->setHorizontalHeaderLabels(
        {QString(), tr("Kriterium"), tr("Erfüllt um"), tr("Hinweis")});
    DebriefButton->setText(tr("Auswertung öffnen"));
    CloseButton->setText(tr("Schließen"));
    show_texts();
}

void Tfrm_ergebnis::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
}

// The result in the language shown, the exercise's own texts included.
void Tfrm_ergebnis::show_texts() {
    // Empty until the first show_result, as when the constructor gets here through retranslate.
    if (!exercise_ || !assessment_) return;
    const Exercise& exercise = *exercise_;
    const Assessment& assessment = *assessment_;
    TitleLabel->setText(
        QString::fromStdString(in_shown_language(exercise.title, exercise.titleEn)));
    VerdictLabel->setText(assessment.passed ? tr("bestanden") : tr("nicht bestanden"));
    ScoreLabel->setText(tr("Punkte: %1 von %2").arg(assessment.met).arg(assessment.total));
    // Rows left over from a longer earlier result are dropped here; the loop below overwrites the
    // rest.
    Criteria->setRowCount(static_cast<int>(assessment.criteria.size()));
    int row = 0;
    for (const CriterionResult& c : assessment.criteria) {
        QString id = QString::fromStdString(c.id);
        if (!c.essential) id += tr(" (nicht wesentlich)");
        // A criterion can be met without a recorded moment; its cell then stays empty, as it does
        // for a missed one.
        const QString moment = c.passed && c.atMs ? moment_text(*c.atMs) : QString();
        const QString feedback =
            c.passed ? QString()
                     : QString::fromStdString(in_shown_language(c.feedback, c.feedbackEn));
        const QStringList cells{c.passed ? QStringLiteral("✓") : QStringLiteral("✗"), id, moment,
                                feedback};
        // The table owns its items and deletes the one it replaces, so filling it repeatedly leaks
        // nothing.
        for (int column = 0; column < cells.size(); ++column)
            Criteria->setItem(row, column, new QTableWidgetItem(cells[column]));
        ++row;
    }
    // Columns go first: with word wrap, the row heights depend on the column widths.
    Criteria->resizeColumnsToContents();
    Criteria->resizeRowsToContents();
}

void Tfrm_ergebnis::show_result(const Exercise& exercise, const Assessment& assessment,
                                const QString& resultNote, const QString& debriefPage) {
    // Stored before show_texts, which reads only these members.
    exercise_ = exercise;
    assessment_ = assessment;
    show_texts();
    // Shown as passed in; a language change does not translate the note again.
    NoteLabel->setText(resultNote);
    // Kept even when the file does not exist yet, so that debrief_ready can recognise the page
    // later.
    debriefPage_ = debriefPage;
    DebriefButton->setVisible(!debriefPage.isEmpty() && QFileInfo::exists(debriefPage));
    show();
    raise();
}

void Tfrm_ergebnis::debrief_ready(const QString& page) {
    // A notice for a closed window or for another run's page changes nothing. The path must equal
    // the stored one exactly.
    if (!isVisible() || page != debriefPage_) return;
    DebriefButton->setVisible(QFileInfo::exists(page));
}

QString Tfrm_ergebnis::verdict_text() const {
    return VerdictLabel->text();
}

QString Tfrm_ergebnis::score_text() const {
    return ScoreLabel->text();
}

}  // namespace brelvan
