// The exercises in the running program: the "Ü&bungen" menu, the briefing, the run on a copy
// of the station and the result.
//
// An exercise runs on the station's own object, set to the exercise's start conditions; the
// trainee's state is kept aside in memory and the station's files are held (Station::
// filesHeld), so that neither the call-log writer nor any key written at once puts the
// exercise's state into the trainee's configuration, books and logs; a crash in the middle
// leaves them as they were. The end puts the trainee's state back.
//
// `ExerciseTimer` (every 100 ms, between the controller's passes) puts the other stations'
// calls on the exchange file when they are due (the reception poll brings them to the set
// like any call), reports changes of the address books, shows the time left in the status
// bar and ends the exercise at its time limit or once every criterion is decided.
//
// A run that is not a demonstration has a journal of its own (ShellJournal::
// begin_run_journal). When it ends with a result, the screen tool makes the run's debrief page
// from that journal in a process of its own, beside the result file; the result window offers
// "Auswertung öffnen" once the page is there.
#pragma once

#include <QObject>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/controller.h"
#include "controller/key_input.h"
#include "ether/plain_text.h"
#include "exercise/book_watch.h"
#include "exercise/exercise_result.h"
#include "exercise/exercise_run.h"
#include "shell/exercise_catalogue.h"
#include "station/clock.h"
#include "station/station.h"
#include "tools/screen_script/key_script.h"

class QAction;
class QLabel;
class QMenu;
class QProcess;
class QPushButton;

namespace brelvan {

class ShellEther;

class ShellJournal;
class Tfrm_ergebnis;
class Tfrm_main;
class Tfrm_uebung;

// Where the debrief page of a run belongs: beside its result file, as "<result>.html". The
// result window offers "Auswertung öffnen" only when a page is there.
std::filesystem::path debrief_page_path(const std::filesystem::path& resultFile);

// The screen tool that makes debrief pages: beside the program (installed), or in the build
// tree's tools/ beside the program's folder; empty when neither is there.
std::filesystem::path find_debrief_tool(const std::filesystem::path& programFolder);

// "Übung: <title> – noch m:ss"
QString exercise_state_text(const Exercise& exercise, std::int64_t remainingMs);

class ShellExercise final : public QObject {
    Q_OBJECT

  public:
    static constexpr int kTickInterval = 100;   // ms
    static constexpr int kDemoStepPause = 700;  // ms between the model solution's steps

    // `library`: the folder of the exercises shipped with the program.
    ShellExercise(Station& station, const Clock& clock, Controller& controller, KeyInput& keys,
                  ShellJournal& journal, Tfrm_main& mainWindow, PlainTextOutput& plainText,
                  std::filesystem::path library);
    ~ShellExercise() override;

    // The menu's items afresh from the folders (also each time it opens).
    void fill_menu();
    // An item chosen: its briefing, or for a file that was refused, its error.
    void choose(const ListedExercise& listed);
    // "Starten": the exercise runs from now.
    void start(const ListedExercise& listed);
    // "Vorführen": the exercise runs with its model solution pressed step by step; at its end
    // the result is shown (and not kept as the trainee's).
    void demonstrate(const ListedExercise& listed);
    // "Abgeben": every criterion still open is decided now; the result is shown and saved.
    void hand_in();
    // "Übung abbrechen", and the program's end: the trainee's state back, no result.
    void abandon();
    // The screen tool that makes the debrief pages; empty: none are made.
    void set_debrief_tool(std::filesystem::path tool) { debriefTool_ = std::move(tool); }
    // The ether the other stations' calls go out on and, on a broker, the result goes to the
    // instructor by; without one, the exchange folder.
    void set_ether(ShellEther* ether) { ether_ = ether; }
    // The journal of the last run with a result (empty when none was written).
    const std::filesystem::path& last_run_journal() const { return lastRunJournal_; }

    // What ExerciseTimer does.
    void tick();
    // What DemoTimer does: the model solution's next key, or at its end the hand-in.
    void demo_step();

    bool running() const { return run_ != nullptr; }
    bool demonstrating() const { return demo_.has_value(); }
    QMenu* menu() const { return Uebungen1; }
    const std::vector<ExerciseGroup>& groups() const { return groups_; }
    Tfrm_uebung& briefing_dialog() const { return *briefing_; }
    Tfrm_ergebnis& result_dialog() const { return *result_; }
    QString state_text() const;
    QPushButton* hand_in_button() const { return HandInButton; }
    QAction* hand_in_action() const { return Abgeben1; }
    // The result files of the last run: the data folder's, the exchange folder's (empty when
    // none was written).
    const std::filesystem::path& last_result_file() const { return lastResult_; }
    const std::filesystem::path& last_class_result_file() const { return lastClassResult_; }
    // The message shown for the last file refused when chosen.
    const QString& last_refusal() const { return lastRefusal_; }

  protected:
    // The main window's LanguageChange: the menu, the button and the state in the language
    // shown.
    bool eventFilter(QObject* watched, QEvent* event) override;

  signals:
    // The debrief page of a run was made (`made`), or the tool failed; `page` is where it
    // belongs.
    void debrief_finished(const QString& page, bool made);

  private:
    struct Kept {
        Station station;
        bool callChannel = false;
        int channelNumber = 16;
        int channelSlot = 16;
    };
    struct DemoAction {
        enum class Kind { Press, Release, Character, Pause } kind = Kind::Pause;
        PanelKey key;
        char character = 0;
        int pauseMs = 0;  // before the next action
    };

    void begin(const ListedExercise& listed);
    // Ends the run: the end reported, the trainee's state back; returns the assessment.
    Assessment end_run(std::int64_t nowMs);
    void finish(bool keepResult);
    void report_books();
    void show_running(bool running);
    QString save_result(const ExerciseResult& result);
    bool share_run_journal(const std::filesystem::path& classResult) const;
    void make_debrief_page();

    Station& station_;
    const Clock& clock_;
    Controller& controller_;
    KeyInput& keys_;
    ShellJournal& journal_;
    Tfrm_main& main_;
    PlainTextOutput& plainText_;
    std::filesystem::path library_;
    ShellEther* ether_ = nullptr;

    std::vector<ExerciseGroup> groups_;
    std::unique_ptr<ExerciseRun> run_;
    std::optional<Kept> kept_;
    double startDays_ = 0.0;
    BookWatch books_;
    std::optional<std::vector<DemoAction>> demo_;
    std::size_t demoNext_ = 0;
    std::filesystem::path lastResult_;
    std::filesystem::path lastClassResult_;
    std::filesystem::path exerciseFile_;
    std::filesystem::path lastRunJournal_;
    std::filesystem::path debriefTool_;
    QString lastRefusal_;

    QMenu* Uebungen1 = nullptr;
    QAction* Abgeben1 = nullptr;
    QAction* Abbrechen1 = nullptr;
    QLabel* ExerciseState = nullptr;
    QPushButton* HandInButton = nullptr;
    Tfrm_uebung* briefing_ = nullptr;
    Tfrm_ergebnis* result_ = nullptr;
    QTimer ExerciseTimer;
    QTimer DemoTimer;
};

}  // namespace brelvan
