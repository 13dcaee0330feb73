/*
 * Shows an exercise's texts and passes the user's choice on through one of two stored callbacks.
 * brief() stores the callbacks and a copy of the exercise, fills the labels and opens the dialog
 * without waiting. The copy lets a language change rewrite the texts later, while the dialog is
 * open or hidden.
 */
#include "shell/tfrm_uebung.h"

#include <QEvent>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "shell/program_language.h"

namespace brelvan {

// Rounds up to whole seconds, so a countdown shows 0:00 only when the time is used up: 1 ms gives
// 0:01, 89001 ms gives 1:30. Negative times count as zero. Minutes do not turn into hours: 3600000
// ms gives 60:00.
QString minutes_text(std::int64_t ms) {
    const std::int64_t seconds = (std::max<std::int64_t>(ms, 0) + 999) / 1000;
    return QStringLiteral("%1:%2")
        .arg(seconds / 60)
        .arg(static_cast<int>(seconds % 60), 2, 10, QLatin1Char('0'));
}

Tfrm_uebung::Tfrm_uebung(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_uebung"));
    auto* layout = new QVBoxLayout(this);
    TitleLabel = new QLabel(this);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    QFont bold = TitleLabel->font();
    bold.setBold(true);
    TitleLabel->setFont(bold);
    TitleLabel->setWordWrap(true);
    LevelLabel = new QLabel(this);
    LevelLabel->setObjectName(QStringLiteral("LevelLabel"));
    BriefingText = new QTextEdit(this);
    BriefingText->setObjectName(QStringLiteral("BriefingText"));
    BriefingText->setReadOnly(true);
    layout->addWidget(TitleLabel);
    layout->addWidget(LevelLabel);
    // The stretch factor gives the briefing the extra height when the dialog is enlarged.
    layout->addWidget(BriefingText, 1);

    auto* buttons = new QHBoxLayout;
    StartButton = new QPushButton(this);
    StartButton->setObjectName(QStringLiteral("StartButton"));
    DemoButton = new QPushButton(this);
    DemoButton->setObjectName(QStringLiteral("DemoButton"));
    CancelButton = new QPushButton(this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addStretch(1);
    buttons->addWidget(StartButton);
    buttons->addWidget(DemoButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    StartButton->setDefault(true);
    resize(460, 340);

    // Hidden first, so the briefing is out of the way while the callback runs. hide() does not
    // emit the dialog's finished signal; the callback is the only notice of this choice. An empty
    // function is skipped, since calling it would throw.
    connect(StartButton, &QPushButton::clicked, this, [this] {
        hide();
        if (start_) start_();
    });
    connect(DemoButton, &QPushButton::clicked, this, [this] {
        hide();
        if (demonstrate_) demonstrate_();
    });
    // Closes without running either callback.
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    retranslate();
}

void Tfrm_uebung::retranslate() {
    setWindowTitle(tr("Übung"));
    StartButton->setText(tr("Starten"));
    DemoButton->setText(tr("Vorführen"));
    CancelButton->setText(tr("Abbrechen"));
    show_texts();
}

void Tfrm_uebung::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
}

// The exercise's own texts in the language shown (the file's English ones in English).
void Tfrm_uebung::show_texts() {
    // The constructor gets here through retranslate() before anything was briefed; the labels then
    // stay empty.
    if (!listed_ || !listed_->exercise) return;
    const Exercise& exercise = *listed_->exercise;
    TitleLabel->setText(
        QString::fromStdString(in_shown_language(exercise.title, exercise.titleEn)));
    // Any level other than LRC appears as SRC. An SRC exercise of 300000 ms reads "SRC – Zeit:
    // 5:00 min" in German.
    LevelLabel->setText(tr("%1 – Zeit: %2 min")
                            .arg(exercise.level == ExerciseLevel::LRC ? QStringLiteral("LRC")
                                                                      : QStringLiteral("SRC"),
                                 minutes_text(exercise.timeLimitMs)));
    BriefingText->setPlainText(
        QString::fromStdString(in_shown_language(exercise.briefing, exercise.briefingEn)));
    // The empty string removes the tooltip an earlier exercise without a solution may have left.
    DemoButton->setToolTip(
        listed_->solution.empty() ? tr("Zu dieser Übung gibt es keine Musterlösung.") : QString());
}

void Tfrm_uebung::brief(const ListedExercise& listed, std::function<void()> start,
                        std::function<void()> demonstrate) {
    // Both callbacks replace those of the previous briefing. Below, the member demonstrate_ is
    // tested, because the parameter has been moved from.
    start_ = std::move(start);
    demonstrate_ = std::move(demonstrate);
    listed_ = listed;
    show_texts();
    DemoButton->setEnabled(!listed.solution.empty() && demonstrate_ != nullptr);
    // Returns at once; the choice comes later through the buttons.
    open();
}

QString Tfrm_uebung::briefing_text() const {
    return BriefingText->toPlainText();
}

}  // namespace brelvan
