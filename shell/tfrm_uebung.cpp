#include "shell/tfrm_uebung.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace brelvan {

QString minutes_text(std::int64_t ms) {
    const std::int64_t seconds = (std::max<std::int64_t>(ms, 0) + 999) / 1000;
    return QStringLiteral("%1:%2")
        .arg(seconds / 60)
        .arg(static_cast<int>(seconds % 60), 2, 10, QLatin1Char('0'));
}

Tfrm_uebung::Tfrm_uebung(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_uebung"));
    setWindowTitle(QStringLiteral("Übung"));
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
    layout->addWidget(BriefingText, 1);

    auto* buttons = new QHBoxLayout;
    StartButton = new QPushButton(QStringLiteral("Starten"), this);
    StartButton->setObjectName(QStringLiteral("StartButton"));
    DemoButton = new QPushButton(QStringLiteral("Vorführen"), this);
    DemoButton->setObjectName(QStringLiteral("DemoButton"));
    CancelButton = new QPushButton(QStringLiteral("Abbrechen"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addStretch(1);
    buttons->addWidget(StartButton);
    buttons->addWidget(DemoButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    StartButton->setDefault(true);
    resize(460, 340);

    connect(StartButton, &QPushButton::clicked, this, [this] {
        hide();
        if (start_) start_();
    });
    connect(DemoButton, &QPushButton::clicked, this, [this] {
        hide();
        if (demonstrate_) demonstrate_();
    });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrm_uebung::brief(const ListedExercise& listed, std::function<void()> start,
                        std::function<void()> demonstrate) {
    const Exercise& exercise = *listed.exercise;
    start_ = std::move(start);
    demonstrate_ = std::move(demonstrate);
    TitleLabel->setText(QString::fromStdString(exercise.title));
    LevelLabel->setText(QStringLiteral("%1 – Zeit: %2 min")
                            .arg(exercise.level == ExerciseLevel::LRC ? QStringLiteral("LRC")
                                                                      : QStringLiteral("SRC"),
                                 minutes_text(exercise.timeLimitMs)));
    BriefingText->setPlainText(QString::fromStdString(exercise.briefing));
    DemoButton->setEnabled(!listed.solution.empty() && demonstrate_ != nullptr);
    DemoButton->setToolTip(listed.solution.empty()
                               ? QStringLiteral("Zu dieser Übung gibt es keine Musterlösung.")
                               : QString());
    open();
}

QString Tfrm_uebung::briefing_text() const {
    return BriefingText->toPlainText();
}

}  // namespace brelvan
