/*
 * Runs exercises on the live station: lists them in a menu, briefs the trainee, swaps in the
 * exercise's start conditions and puts the trainee's own state back at the end. Starting and
 * demonstrating both pass through begin, which keeps a copy of the state; handing in, running out
 * of time and abandoning all pass through end_run, which restores it. While a run lasts, one timer
 * feeds it session time and sends the calls it has due, and in a demonstration a second one
 * presses the keys of the model solution. Results are saved only after the restore, so they go to
 * the trainee's own folders.
 */
#include "shell/shell_exercise.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

#include "ether/ether.h"
#include "shell/program_language.h"
#include "shell/shell_ether.h"
#include "shell/shell_journal.h"
#include "shell/tfrm_ergebnis.h"
#include "shell/tfrm_main.h"
#include "shell/tfrm_uebung.h"
#include "shell/window_layout.h"
#include "station/replace_file.h"

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace brelvan {
namespace fs = std::filesystem;
namespace {

// The demonstration's rhythm: a pressed key stays down for 150 ms, and digits follow one another
// every 350 ms.
constexpr int kKeyDownMs = 150;
constexpr int kDigitPauseMs = 350;

QString path_text(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// Creating a file needs both write and search permission on the folder. On Windows only its
// existence is tested, so a refusal shows up when the file is written.
bool writable_folder(const fs::path& folder) {
    std::error_code code;
    if (folder.empty() || !fs::is_directory(folder, code)) return false;
#if defined(_WIN32)
    return true;
#else
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
#endif
}

// The size is checked before anything is read, so an oversized file is never loaded. A missing,
// unreadable or too large file gives nullopt, while an empty one gives an empty string.
std::optional<std::string> read_small_file(const fs::path& file) {
    std::error_code code;
    const std::uintmax_t size = fs::file_size(file, code);
    if (code || size > kExerciseFileLimit) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int pause_of(double seconds) {
    // Written as a negation so that NaN gives 0 as well as zero and negative values. Longer waits
    // are cut at 600 s: 1.5 becomes 1500 ms, 900 becomes 600000 ms.
    if (!(seconds > 0.0)) return 0;
    return static_cast<int>(std::lround(std::min(seconds, 600.0) * 1000.0));
}

// The groups' headings with their access keys, in the order of list_exercises.
constexpr const char* kGroupHeadings[] = {
    QT_TRANSLATE_NOOP("brelvan::ShellExercise", "&Bibliothek"),
    QT_TRANSLATE_NOOP("brelvan::ShellExercise", "&Eigene Übungen"),
    QT_TRANSLATE_NOOP("brelvan::ShellExercise", "Übungen der &Klasse"),
};

// The group's heading with its access key: "&Bibliothek", "&Eigene Übungen", "Übungen der
// &Klasse".
QString menu_heading(std::size_t group, const std::string& heading) {
    // The position in the list picks the translated heading; a group beyond the table shows its
    // own heading untranslated.
    if (group < std::size(kGroupHeadings)) return ShellExercise::tr(kGroupHeadings[group]);
    return QString::fromStdString(heading);
}

const std::string& shown_title(const Exercise& exercise) {
    return in_shown_language(exercise.title, exercise.titleEn);
}

}  // namespace

// The page lies beside the result under the same name: "a.json" leads to "a.html". The path is
// only computed, so it can be shown before the page exists.
fs::path debrief_page_path(const fs::path& resultFile) {
    fs::path page = resultFile;
    page.replace_extension(".html");
    return page;
}

// Looks beside the program first, then in the neighbouring tools folder, and returns an empty path
// when neither holds a usable file; make_debrief_page then does nothing.
fs::path find_debrief_tool(const fs::path& programFolder) {
#if defined(_WIN32)
    const char* const name = "brelvan-screens.exe";
#else
    const char* const name = "brelvan-screens";
#endif
    for (const fs::path& tool : {programFolder / name, programFolder / ".." / "tools" / name}) {
        std::error_code code;
        if (programFolder.empty() || !fs::is_regular_file(tool, code)) continue;
#if !defined(_WIN32)
        if (::access(tool.c_str(), X_OK) != 0) continue;
#endif
        // Removes the ".." of the second candidate: "/opt/bin/../tools/x" becomes "/opt/tools/x".
        return tool.lexically_normal();
    }
    return {};
}

QString exercise_state_text(const Exercise& exercise, std::int64_t remainingMs) {
    return ShellExercise::tr("Übung: %1 – noch %2")
        .arg(QString::fromStdString(shown_title(exercise)), minutes_text(remainingMs));
}

ShellExercise::ShellExercise(Station& station, const Clock& clock, Controller& controller,
                             KeyInput& keys, ShellJournal& journal, Tfrm_main& mainWindow,
                             PlainTextOutput& plainText, fs::path library)
    : station_(station),
      clock_(clock),
      controller_(controller),
      keys_(keys),
      journal_(journal),
      main_(mainWindow),
      plainText_(plainText),
      library_(std::move(library)) {
    Uebungen1 = new QMenu(tr("Ü&bungen"), &main_);
    Uebungen1->setObjectName(QStringLiteral("Uebungen1"));
    Uebungen1->setToolTipsVisible(true);
    QMenuBar* bar = main_.menuBar();
    // The menu goes in front of the help menu; if there is none, before stays null and the menu is
    // appended at the end.
    QAction* before = nullptr;
    for (QAction* action : bar->actions()) {
        if (action->menu() != nullptr && action->menu()->objectName() == QStringLiteral("Hilfe1"))
            before = action;
    }
    bar->insertMenu(before, Uebungen1);
    // Filled anew at each opening, so exercise files added or changed on disk appear without a
    // restart.
    connect(Uebungen1, &QMenu::aboutToShow, this, &ShellExercise::fill_menu);

    ExerciseState = new QLabel(&main_);
    ExerciseState->setObjectName(QStringLiteral("ExerciseState"));
    HandInButton = new QPushButton(tr("Abgeben"), &main_);
    HandInButton->setObjectName(QStringLiteral("HandInButton"));
    main_.statusBar()->addPermanentWidget(ExerciseState);
    main_.statusBar()->addPermanentWidget(HandInButton);
    connect(HandInButton, &QPushButton::clicked, this, &ShellExercise::hand_in);

    briefing_ = new Tfrm_uebung(&main_);
    result_ = new Tfrm_ergebnis(&main_);

    ExerciseTimer.setObjectName(QStringLiteral("ExerciseTimer"));
    ExerciseTimer.setInterval(kTickInterval);
    connect(&ExerciseTimer, &QTimer::timeout, this, &ShellExercise::tick);
    DemoTimer.setObjectName(QStringLiteral("DemoTimer"));
    DemoTimer.setSingleShot(true);
    connect(&DemoTimer, &QTimer::timeout, this, &ShellExercise::demo_step);

    fill_menu();
    show_running(false);
    main_.installEventFilter(this);
    // The program's end during an exercise: the trainee's state back before anything is saved.
    main_.set_before_shut_down([this] {
        // abandon still reports the end of the exercise, so it must run before the journal is
        // closed.
        abandon();
        journal_.close();
    });
}

ShellExercise::~ShellExercise() {
    main_.removeEventFilter(this);
    // The callback holds this object's address, so it is taken back before the object goes. If it
    // has already run, the abandon below finds no run and returns.
    main_.set_before_shut_down({});
    abandon();
}

// Texts set in code do not follow a language change by themselves, so they are set again here. The
// event is not consumed and goes on to the main window.
bool ShellExercise::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &main_ && event->type() == QEvent::LanguageChange) {
        Uebungen1->setTitle(tr("Ü&bungen"));
        HandInButton->setText(tr("Abgeben"));
        fill_menu();
        show_running(running());
        if (running())
            ExerciseState->setText(exercise_state_text(
                run_->exercise(), run_->remaining_ms(controller_.session_ms())));
    }
    return QObject::eventFilter(watched, event);
}

void ShellExercise::fill_menu() {
    // clear() leaves the submenus, which belong to the menu as its children.
    QList<QMenu*> old;
    // The submenus are collected first, because clear() removes the actions through which they are
    // reached.
    for (QAction* action : Uebungen1->actions()) {
        if (action->menu() != nullptr) old << action->menu();
    }
    Uebungen1->clear();
    qDeleteAll(old);
    groups_ = list_exercises(library_, station_.dataFolder, station_.exchangeDirectory);
    for (std::size_t index = 0; index < groups_.size(); ++index) {
        const ExerciseGroup& group = groups_[index];
        QMenu* sub = Uebungen1->addMenu(menu_heading(index, group.heading));
        sub->setToolTipsVisible(true);
        // No second exercise can be chosen while one runs.
        sub->setEnabled(!running());
        if (group.exercises.empty()) {
            sub->addAction(tr("(keine)"))->setEnabled(false);
            continue;
        }
        for (const ListedExercise& listed : group.exercises) {
            QAction* item = nullptr;
            if (listed.exercise) {
                item = sub->addAction(QString::fromStdString(shown_title(*listed.exercise)));
                item->setToolTip(path_text(listed.file));
            } else {
                item = sub->addAction(tr("%1 (fehlerhaft)").arg(path_text(listed.file.filename())));
                item->setToolTip(QString::fromStdString(listed.error));
            }
            item->setData(path_text(listed.file));
            // The entry is captured by value, since the next filling replaces groups_ while a
            // briefing may still hold the entry.
            connect(item, &QAction::triggered, this, [this, listed] { choose(listed); });
        }
    }
    Uebungen1->addSeparator();
    // This action and the cancel action are created anew at each filling, so the members must be
    // set again for show_running.
    Abgeben1 = Uebungen1->addAction(tr("&Abgeben"));
    Abgeben1->setEnabled(running());
    connect(Abgeben1, &QAction::triggered, this, &ShellExercise::hand_in);
    Abbrechen1 = Uebungen1->addAction(tr("Übung abbre&chen"));
    Abbrechen1->setEnabled(running());
    connect(Abbrechen1, &QAction::triggered, this, &ShellExercise::abandon);
}

void ShellExercise::choose(const ListedExercise& listed) {
    if (running()) return;
    if (!listed.exercise) {
        lastRefusal_ = tr("Die Übung kann nicht geladen werden:\n%1")
                           .arg(QString::fromStdString(listed.error));
        auto* box = new QMessageBox(QMessageBox::Warning, tr("Übungen"), lastRefusal_,
                                    QMessageBox::Ok, &main_);
        // open() returns at once and the box deletes itself on closing, so nothing here waits for
        // the user.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return;
    }
    briefing_->brief(
        listed, [this, listed] { start(listed); }, [this, listed] { demonstrate(listed); });
}

// Expects that no run is on and that the entry holds an exercise; both callers check this. A
// demonstration must have set demo_ beforehand, because the journal and the buttons depend on it.
void ShellExercise::begin(const ListedExercise& listed) {
    const Exercise& exercise = *listed.exercise;
    ControllerState& state = controller_.state();
    // The copy is taken before the first change to the station, otherwise end_run would bring back
    // the exercise's values.
    kept_ = Kept{station_, state.callChannel, state.channelNumber, state.channelSlot};
    station_.filesHeld = true;
    apply_start_conditions(exercise, station_);
    // An exercise that names no channel leaves the set on the trainee's; one that does also needs
    // the matching slot and leaves the call channel.
    if (exercise.station.channel) {
        state.channelNumber = *exercise.station.channel;
        state.channelSlot = slot_of_channel(*exercise.station.channel);
        state.callChannel = false;
    }
    // Comes after the start conditions, so that the books start from the exercise's station and
    // not from the trainee's.
    books_.start(station_);
    main_.set_caption(main_caption(station_.settings.controllerVersion, station_.ownMmsi));

    exerciseFile_ = listed.file;
    // A demonstration keeps no result, and so needs no journal of its own.
    if (!demonstrating()) journal_.begin_run_journal();
    const std::int64_t now = controller_.session_ms();
    // The run itself counts in session milliseconds; the clock's time is kept only for the result.
    startDays_ = clock_.now();
    run_ = std::make_unique<ExerciseRun>(exercise, station_.ownMmsi, now);
    // The listener is in place before the start is reported, so the run hears its own start event.
    journal_.set_exercise_listener(run_.get());
    JournalEvent started;
    started.kind = JournalEventKind::ExerciseStart;
    started.text = exercise.id;
    controller_.report(std::move(started));
    ExerciseTimer.start();
    show_running(true);
    // Fills the status text at once instead of after the first interval.
    tick();
}

void ShellExercise::start(const ListedExercise& listed) {
    // Checked again, because this is called back from the briefing, after choose has made its own
    // check.
    if (running() || !listed.exercise) return;
    begin(listed);
}

void ShellExercise::demonstrate(const ListedExercise& listed) {
    if (running() || !listed.exercise || listed.solution.empty()) return;
    const std::optional<std::string> text = read_small_file(listed.solution);
    // The whole script is read and parsed before begin, so an unreadable or faulty solution leaves
    // the station untouched.
    const ParsedScript script = text ? parse_key_script(*text) : ParsedScript{};
    if (!text || script.error) {
        lastRefusal_ =
            !text
                ? tr("Die Musterlösung %1 lässt sich nicht lesen.").arg(path_text(listed.solution))
                : tr("Die Musterlösung %1 ist fehlerhaft: Zeile %2: %3")
                      .arg(path_text(listed.solution))
                      .arg(script.error->line)
                      .arg(QString::fromStdString(script.error->message));
        auto* box = new QMessageBox(QMessageBox::Warning, tr("Übungen"), lastRefusal_,
                                    QMessageBox::Ok, &main_);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return;
    }
    std::vector<DemoAction> actions;
    for (const ScriptStep& step : script.steps) {
        using Kind = ScriptStep::Kind;
        switch (step.kind) {
            case Kind::Press:
                // The last value of an action is the wait after it. A press thus becomes key down,
                // 150 ms, key up, step pause; a hold of 2 s differs only in waiting 2000 ms
                // between the two.
                actions.push_back({DemoAction::Kind::Press, step.key, 0, kKeyDownMs});
                actions.push_back({DemoAction::Kind::Release, step.key, 0, kDemoStepPause});
                break;
            case Kind::Hold:
                actions.push_back({DemoAction::Kind::Press, step.key, 0, pause_of(step.seconds)});
                actions.push_back({DemoAction::Kind::Release, step.key, 0, kDemoStepPause});
                break;
            case Kind::KeyDown:
                actions.push_back({DemoAction::Kind::Press, step.key, 0, kDemoStepPause});
                break;
            case Kind::KeyUp:
                actions.push_back({DemoAction::Kind::Release, step.key, 0, kDemoStepPause});
                break;
            case Kind::Digits:
                for (char digit : step.digits)
                    actions.push_back({DemoAction::Kind::Character, {}, digit, kDigitPauseMs});
                // The last digit gets the full step pause: "16" is typed as 1, 350 ms, 6,
                // kDemoStepPause.
                actions.back().pauseMs = kDemoStepPause;
                break;
            case Kind::Wait:
                actions.push_back({DemoAction::Kind::Pause, {}, 0, pause_of(step.seconds)});
                break;
            default:
                // Pictures, the knob's turns and the screen tool's own ether steps are no
                // keys of the set; the demonstration passes over them.
                break;
        }
    }
    // Set before begin, which asks whether this is a demonstration when it decides on a journal
    // and on the hand-in button.
    demo_ = std::move(actions);
    demoNext_ = 0;
    begin(listed);
    DemoTimer.start(kDemoStepPause);
}

// Carries out one action and starts the single-shot timer again with that action's pause. When the
// list is used up the last pause has already passed, and hand_in ends the run without saving.
void ShellExercise::demo_step() {
    if (!demo_ || !running()) return;
    if (demoNext_ >= demo_->size()) {
        hand_in();
        return;
    }
    const DemoAction& action = (*demo_)[demoNext_++];
    switch (action.kind) {
        case DemoAction::Kind::Press:
            if (action.key.kind == PanelKey::Kind::Picture)
                keys_.picture_pressed(action.key.picture);
            // Pictures and the distress key are the two kinds passed on; a key of another kind
            // causes no input, but its pause still runs.
            if (action.key.kind == PanelKey::Kind::Distress) keys_.distress_pressed();
            break;
        case DemoAction::Kind::Release:
            if (action.key.kind == PanelKey::Kind::Picture)
                keys_.picture_released(action.key.picture);
            if (action.key.kind == PanelKey::Kind::Distress) keys_.distress_released();
            break;
        case DemoAction::Kind::Character:
            keys_.character(action.character);
            break;
        case DemoAction::Kind::Pause:
            break;
    }
    DemoTimer.start(action.pauseMs);
}

void ShellExercise::tick() {
    if (!running()) return;
    const std::int64_t now = controller_.session_ms();
    // Changes in the books are reported first, so the run knows of them before its time moves on.
    report_books();
    for (const EtherRecord& call : run_->advance(now)) {
        // The calls go out through the carrier in use, folder or broker; without an ether they are
        // appended directly.
        const int error = ether_ != nullptr ? ether_->carrier().append_record(station_, call)
                                            : append_record(station_, call);
        if (error != 0) {
            // The window takes Windows-1252 bytes. The literal is split after \xDC because the
            // following b is a hexadecimal digit and would be read as part of the escape.
            plainText_.add_line(
                "\xDC"
                "bung: ein Ruf der Gegenstelle lie\xDF sich nicht senden");
        }
    }
    ExerciseState->setText(exercise_state_text(run_->exercise(), run_->remaining_ms(now)));
    // A demonstration runs its model solution to the end, as the screen tool does.
    if (run_->over() && !demonstrating()) finish(true);
}

void ShellExercise::hand_in() {
    if (!running()) return;
    // Reports what changed since the last tick, so that the latest entries still count in the
    // assessment.
    report_books();
    finish(!demonstrating());
}

void ShellExercise::abandon() {
    if (!running()) return;
    // end_run reads run_ and kept_, so the run is given up only afterwards. The assessment is
    // dropped and no result is written.
    end_run(controller_.session_ms());
    run_.reset();
    demo_.reset();
    show_running(false);
    plainText_.add_line(
        "\xDC"
        "bung abgebrochen");
}

void ShellExercise::report_books() {
    for (JournalEvent& event : books_.changes(station_))
        controller_.report(std::move(event));
}

// Stops the run and gives the station back, but leaves run_ and demo_ to the caller. Both a run
// and a kept state must exist, and it can be called only once for each run, since kept_ is used
// up.
Assessment ShellExercise::end_run(std::int64_t nowMs) {
    ExerciseTimer.stop();
    DemoTimer.stop();
    JournalEvent ended;
    ended.kind = JournalEventKind::ExerciseEnd;
    ended.text = run_->exercise().id;
    // Reported while the listener and the run's journal are still in place, so that both receive
    // the end.
    controller_.report(std::move(ended));
    Assessment assessment = run_->assessment(nowMs);
    journal_.set_exercise_listener(nullptr);
    lastRunJournal_ = journal_.end_run_journal();

    // The trainee's state back; what belongs to the running reader stays.
    Station back = std::move(kept_->station);
    // These two describe what the reader has open now. The values from before the exercise could
    // contradict it if the ether was opened or moved meanwhile.
    back.etherOpen = station_.etherOpen;
    back.etherDirectory = station_.etherDirectory;
    // A call that was pending when the exercise began is not taken up again.
    back.callPending = false;
    back.filesHeld = false;
    station_ = std::move(back);
    ControllerState& state = controller_.state();
    state.callChannel = kept_->callChannel;
    state.channelNumber = kept_->channelNumber;
    state.channelSlot = kept_->channelSlot;
    kept_.reset();
    // The version and MMSI in the caption come from the station, which has just changed back.
    main_.set_caption(main_caption(station_.settings.controllerVersion, station_.ownMmsi));
    return assessment;
}

void ShellExercise::finish(bool keepResult) {
    const std::int64_t now = controller_.session_ms();
    // Copied, because the result window needs the exercise after the run has been given up.
    const Exercise exercise = run_->exercise();
    ExerciseResult result;
    result.title = exercise.title;
    // The trainee's own MMSI names the result, so that a class's results on the exchange
    // folder stay apart even where the exercise sets every set to the same MMSI.
    result.ownMmsi = kept_->station.ownMmsi;
    result.startDays = startDays_;
    // Uses up kept_, so the trainee's MMSI is read before this. The saving below relies on it
    // having run: dataFolder and exchangeDirectory are the trainee's again.
    result.assessment = end_run(now);
    // Empties run_, so that no exercise counts as running while the result is saved and shown.
    std::unique_ptr<ExerciseRun> over = std::move(run_);
    // Cleared before show_running, which looks at whether a demonstration is on.
    demo_.reset();
    show_running(false);
    journal_.flush_if_due();

    QString note = tr("Vorführung der Musterlösung: das Ergebnis wird nicht gespeichert.");
    QString page;
    if (keepResult) {
        note = save_result(result);
        page = path_text(debrief_page_path(lastResult_));
    }
    result_->show_result(exercise, result.assessment, note, page);
    // The result window is shown first and does not wait for the page; it is told when the page is
    // ready.
    if (keepResult) make_debrief_page();
}

void ShellExercise::make_debrief_page() {
    // The page needs the tool, a result saved in the trainee's folder and the run's journal; if
    // one is missing, no process is started and no signal is sent.
    if (debriefTool_.empty() || lastResult_.empty() || lastRunJournal_.empty()) return;
    const QString page = path_text(debrief_page_path(lastResult_));
    auto* process = new QProcess(this);
    process->setObjectName(QStringLiteral("DebriefProcess"));
    process->setProgram(path_text(debriefTool_));
    process->setArguments({QStringLiteral("--debrief"), path_text(lastRunJournal_),
                           QStringLiteral("--out"), page, QStringLiteral("--exercise"),
                           path_text(exerciseFile_)});
    // The tool's output is discarded; otherwise QProcess would gather it in memory with nobody
    // reading it.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    const auto done = [this, process, page](bool made) {
        // Deleted later and not at once, because this runs inside one of the process's own
        // signals.
        process->deleteLater();
        if (made) {
            result_->debrief_ready(page);
        } else {
            plainText_.add_line(
                "\xDC"
                "bung: die Auswertung lie\xDF sich nicht erstellen");
        }
        emit debrief_finished(page, made);
    };
    connect(process, &QProcess::finished, this,
            [done, page](int code, QProcess::ExitStatus status) {
                // An exit code of 0 is not enough: the page must also be there as a file.
                done(status == QProcess::NormalExit && code == 0 &&
                     fs::is_regular_file(page.toStdString()));
            });
    connect(process, &QProcess::errorOccurred, this, [done](QProcess::ProcessError error) {
        // A process that ran reports its end through finished.
        if (error == QProcess::FailedToStart) done(false);
    });
    process->start();
}

// Saves to up to three places: the trainee's folder, the exchange folder and the broker. They are
// independent, so a failure in one adds a line to the note and the others are still tried.
QString ShellExercise::save_result(const ExerciseResult& result) {
    // Cleared first, so that after a failed save no page is made for the result of an earlier run.
    lastResult_.clear();
    lastClassResult_.clear();
    QString note;
    fs::path written;
    if (write_exercise_result(station_.dataFolder, result, written)) {
        lastResult_ = written;
        note = tr("Ergebnis gespeichert: %1").arg(path_text(written));
    } else {
        note = tr("Das Ergebnis ließ sich nicht speichern: %1").arg(path_text(written));
    }
    const fs::path exchange(station_.exchangeDirectory);
    if (writable_folder(exchange)) {
        if (write_exercise_result(exchange, result, written)) {
            lastClassResult_ = written;
            note += tr("\nFür die Ausbildungsleitung: %1").arg(path_text(written));
            // The journal goes only beside a class copy that was written, since its name is
            // derived from that file.
            if (!share_run_journal(written))
                note += tr("\nDas Journal der Übung ließ sich nicht dazulegen.");
        } else {
            note += tr("\nFür die Ausbildungsleitung ließ es sich nicht ablegen: %1")
                        .arg(path_text(written));
        }
    }
    // Asked separately from the folder, so a class may receive the result both ways.
    if (ether_ != nullptr && ether_->carrier().carries_results()) {
        const int error = ether_->carrier().publish_result(exercise_result_file_name(result),
                                                           exercise_result_json(result));
        note += error == 0
                    ? tr("\nFür die Ausbildungsleitung über den Broker gesendet")
                    : tr("\nÜber den Broker ließ es sich nicht senden (Fehler %1)").arg(error);
    }
    return note;
}

// The run's journal beside the class's copy of the result ("<result>.jsonl"), so that the
// instructor can replay the run and make its debrief page. True when there is none to share.
bool ShellExercise::share_run_journal(const fs::path& classResult) const {
    if (lastRunJournal_.empty()) return true;
    std::ifstream in(lastRunJournal_, std::ios::binary);
    if (!in) return false;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching the end of the file is normal; bad() is set only by a real read error, and a partly
    // read journal is not passed on.
    if (in.bad()) return false;
    fs::path journal = classResult;
    journal.replace_extension(".jsonl");
    return replace_file(journal, bytes);
}

// Sets everything that depends on whether a run is on, and has to be called after each change of
// run_ or demo_.
void ShellExercise::show_running(bool running) {
    ExerciseState->setVisible(running);
    HandInButton->setVisible(running && !demonstrating());
    // Locked during a run, because end_run overwrites the station with the kept copy and a setting
    // changed meanwhile would be lost.
    main_.set_settings_enabled(!running);
    if (Abgeben1 != nullptr) Abgeben1->setEnabled(running);
    if (Abbrechen1 != nullptr) Abbrechen1->setEnabled(running);
    // Only the entries with a submenu, the exercise groups, are switched here; the two commands
    // were set above the opposite way.
    for (QAction* action : Uebungen1->actions()) {
        if (action->menu() != nullptr) action->setEnabled(!running);
    }
}

QString ShellExercise::state_text() const {
    // Read back from the label, so the remaining time is that of the last tick.
    return running() ? ExerciseState->text() : QString();
}

}  // namespace brelvan
