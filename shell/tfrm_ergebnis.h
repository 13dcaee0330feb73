// The result of an exercise: "bestanden" or "nicht bestanden", the score, and every
// criterion with ✓ / ✗, the moment it was met and, where it was missed, what the trainee is
// told. "Auswertung öffnen" opens the debrief page when one was made for the run.
#pragma once

#include <optional>

#include <QDialog>
#include <QString>

#include "exercise/exercise_file.h"
#include "exercise/judge.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace brelvan {

// "m:ss.mmm" from the exercise's start.
QString moment_text(std::int64_t ms);

class Tfrm_ergebnis final : public QDialog {
    Q_OBJECT

  public:
    explicit Tfrm_ergebnis(QWidget* parent = nullptr);

    // Shows the result without a loop of its own. `resultNote`: where the result file went
    // (or why it did not); `debriefPage`: the page to open, empty when none was made.
    void show_result(const Exercise& exercise, const Assessment& assessment,
                     const QString& resultNote, const QString& debriefPage);

    // The debrief page was made after the result was shown: offered if this window still
    // shows the run it belongs to.
    void debrief_ready(const QString& page);

    QString verdict_text() const;
    QString score_text() const;
    QTableWidget* criteria() const { return Criteria; }
    QPushButton* debrief_button() const { return DebriefButton; }
    QString debrief_page() const { return debriefPage_; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void retranslate();
    void show_texts();

    // The result shown last.
    std::optional<Exercise> exercise_;
    std::optional<Assessment> assessment_;
    QLabel* TitleLabel = nullptr;
    QLabel* VerdictLabel = nullptr;
    QLabel* ScoreLabel = nullptr;
    QTableWidget* Criteria = nullptr;
    QLabel* NoteLabel = nullptr;
    QPushButton* DebriefButton = nullptr;
    QPushButton* CloseButton = nullptr;
    QString debriefPage_;
};

}  // namespace brelvan
