// The briefing of an exercise, before it runs: title, level, time limit and the task as the
// examiner reads it out, with "Starten", "Vorführen" (when the exercise has a model solution)
// and "Abbrechen". Shown without a loop of its own; the choice arrives as a call.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "shell/exercise_catalogue.h"

class QLabel;
class QPushButton;
class QTextEdit;

namespace brelvan {

// "5:00", "1:30": minutes and seconds.
QString minutes_text(std::int64_t ms);

class Tfrm_uebung final : public QDialog {
    Q_OBJECT

  public:
    explicit Tfrm_uebung(QWidget* parent = nullptr);

    // Shows the exercise's briefing (it must have parsed). `start` runs on "Starten",
    // `demonstrate` on "Vorführen".
    void brief(const ListedExercise& listed, std::function<void()> start,
               std::function<void()> demonstrate);

    QPushButton* start_button() const { return StartButton; }
    QPushButton* demonstrate_button() const { return DemoButton; }
    QPushButton* cancel_button() const { return CancelButton; }
    QString briefing_text() const;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void retranslate();
    void show_texts();

    std::optional<ListedExercise> listed_;  // the exercise briefed last
    QLabel* TitleLabel = nullptr;
    QLabel* LevelLabel = nullptr;
    QTextEdit* BriefingText = nullptr;
    QPushButton* StartButton = nullptr;
    QPushButton* DemoButton = nullptr;
    QPushButton* CancelButton = nullptr;
    std::function<void()> start_;
    std::function<void()> demonstrate_;
};

}  // namespace brelvan
