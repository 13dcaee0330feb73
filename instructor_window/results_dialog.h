// A trainee's result in one exercise: the attempts (the newest shown first), passed or not
// with the score, and every criterion with its text; "Debrief öffnen" shows the run's debrief
// page, made from the run's journal (DebriefMaker), and "Wiedergabe" steps through its
// screens (ReplayView). The journal is the one lying beside the result file
// ("<result>.jsonl" in "Ergebnisse") when there is one, else the one "Journal öffnen…" picks.
#pragma once

#include <QDialog>
#include <QPointer>
#include <filesystem>
#include <vector>

#include "instructor/course_db.h"
#include "instructor_window/replay_view.h"
#include "station/clock.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTextBrowser;

namespace brelvan {

class DebriefMaker;

// Where a trainee's copy lays the run's journal beside a result file.
std::filesystem::path journal_beside(const std::filesystem::path& resultFile);

class ResultDialog final : public QDialog {
    Q_OBJECT
  public:
    // `attempts` in the order they were started; `resultsFolder`: where their files lie.
    ResultDialog(const Clock& clock, std::vector<StoredResult> attempts,
                 std::filesystem::path resultsFolder, QWidget* parent = nullptr);
    ~ResultDialog() override;

    int attempt() const { return attempt_; }
    void show_attempt(int index);
    const std::filesystem::path& journal() const { return journal_; }
    // The journal to debrief and replay (as "Journal öffnen…" sets it).
    void set_journal(const std::filesystem::path& journal);

    QTableWidget* criteria_table() const { return criteria_; }
    QTextBrowser* browser() const { return browser_; }
    QString message() const;
    ReplayView* replay_view() const { return replay_; }

  public slots:
    void open_debrief();
    void open_replay();

  signals:
    void debrief_shown(bool ok);

  private:
    void ask_journal();
    void debrief_done(bool ok, const QString& text);
    void update_buttons();

    const Clock& clock_;
    std::vector<StoredResult> attempts_;
    std::filesystem::path folder_;
    std::filesystem::path journal_;
    int attempt_ = -1;
    QLabel* heading_;
    QComboBox* attemptBox_;
    QLabel* verdict_;
    QTableWidget* criteria_;
    QPushButton* debriefButton_;
    QPushButton* replayButton_;
    QLabel* message_;
    QTextBrowser* browser_;
    DebriefMaker* maker_;
    QPointer<ReplayView> replay_;
};

}  // namespace brelvan
