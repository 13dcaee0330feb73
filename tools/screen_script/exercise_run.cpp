/*
 * Plays a key script against an exercise on a headless station and reports the judge's verdict.
 * The exercise is read and parsed first, then a station is set to its start conditions, the steps
 * are played on a simulated clock, and the exercise is handed in after the last step. While time
 * passes, events flow from the controller to the run as its observer, and the calls of other
 * stations flow from the run onto the exchange file, where the controller finds them. The order
 * within each pass is what makes a call arrive at its moment.
 */
#include "tools/screen_script/exercise_run.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "exercise/book_watch.h"
#include "exercise/exercise_run.h"
#include "station/channel_table.h"
#include "station/clock.h"
#include "station/replace_file.h"

namespace brelvan {
namespace {

// Whole milliseconds split without rounding: 75340 gives "1:15.340".
std::string moment_text(std::int64_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld.%03lld", static_cast<long long>(ms / 60000),
                  static_cast<long long>(ms / 1000 % 60), static_cast<long long>(ms % 1000));
    return text;
}

// A folder of the run's own for the exchange file, removed when the run is over.
class TemporaryFolder {
  public:
    TemporaryFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "brelvan-exercise-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer itself, so `pattern` holds the real name
        // afterwards. If it fails, path_ stays empty; the caller checks for that, and the
        // destructor then removes nothing.
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the same folder a second time, and possibly while the other one is still
    // in use.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// The headless station and the exercise's run on it (the program's ExerciseRun: the judge and
// the scenario). The controller reports every event to the run; the address books, which the
// controller does not report, are compared after every pass and reported when they changed.
class ScriptedRun {
  public:
    ScriptedRun(const Exercise& exercise, const HeadlessOptions& options, bool texts,
                std::ostream& out)
        : exercise_(exercise),
          radio_(options),
          startDays_(options.startTime),
          texts_(texts),
          out_(out) {
        radio_.activate();
        // The order of the set-up counts. The start conditions come before the books' starting
        // state, so that entries the exercise brings along are not taken for the trainee's
        // changes, and before run_, which is given the station's own MMSI. The observer is set
        // before the start event is reported, or the run would miss it.
        apply_exercise_station(exercise, radio_);
        radio_.controller.SessionTimerTimer();
        books_.start(radio_.station);
        run_.emplace(exercise, radio_.station.ownMmsi, 0);
        radio_.controller.set_observer(&*run_);
        JournalEvent start;
        start.kind = JournalEventKind::ExerciseStart;
        start.text = exercise.id;
        radio_.controller.report(std::move(start));
        list("start");
    }

    void play(const ScriptStep& step) {
        // The keys are played by play_step, which calls back into wait() for its pauses, so
        // simulated time moves on only there. The after_pass() that follows catches address book
        // changes made by keys after the last pause.
        play_step(radio_, step, [this](double seconds) { wait(seconds); });
        after_pass();
        list(step.name);
    }

    // Hands the exercise in now: every criterion still open is decided.
    Assessment hand_in() {
        // The moment is taken before the end is reported, and the same moment is used to decide
        // what is still open.
        const std::int64_t now = radio_.controller.session_ms();
        JournalEvent end;
        end.kind = JournalEventKind::ExerciseEnd;
        end.text = exercise_.id;
        radio_.controller.report(std::move(end));
        return run_->assessment(now);
    }

  private:
    // Time passes in the controller's 10-ms passes; the calls of the other stations that are
    // due go onto the exchange file first, for the reception poll to find.
    void wait(double seconds) {
        // Rounded to the nearest pass: 0.256 s become 26 passes, or 260 ms, and anything under 5
        // ms becomes none.
        const long steps = std::lround(seconds * 100.0);
        for (long i = 0; i < steps; ++i) {
            // Counted in whole passes, so that the moments stay whole milliseconds.
            ++passes_;
            // Set from the start and the total number of passes instead of adding 10 ms each time,
            // so that rounding errors do not pile up over a long script. passes_ therefore runs on
            // from step to step.
            radio_.clock.set(startDays_ + days_from_seconds(static_cast<double>(passes_) * 0.01));
            due_calls();
            radio_.ether.time_passed(10);
            radio_.controller.SessionTimerTimer();
            after_pass();
        }
    }

    void after_pass() {
        // Book changes are reported before due_calls(), so the run knows of them when it advances
        // and closes windows at this moment.
        for (JournalEvent& event : books_.changes(radio_.station))
            radio_.controller.report(std::move(event));
        due_calls();
    }

    // Windows that closed are decided; the calls due now go onto the exchange file.
    void due_calls() {
        for (const EtherRecord& call : run_->advance(radio_.controller.session_ms()))
            radio_.ether.append(call);
    }

    void list(const std::string& what) {
        if (!texts_) return;
        out_ << moment_text(radio_.controller.session_ms()) << " " << what << "  path=\""
             << radio_.path() << "\"\n";
        for (const std::string& message : radio_.ether.take_messages())
            out_ << "    " << message << "\n";
        out_ << radio_.drawn_texts() << "\n";
    }

    const Exercise& exercise_;
    HeadlessStation radio_;
    std::optional<ExerciseRun> run_;
    BookWatch books_;
    double startDays_;
    long passes_ = 0;
    bool texts_;
    std::ostream& out_;
};

std::optional<std::string> read_whole_file(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    // An empty file sets the fail state of `text`, not of `file`, so it comes back as an empty
    // string and is left to the parser.
    text << file.rdbuf();
    if (file.bad()) return std::nullopt;
    return text.str();
}

}  // namespace

void apply_exercise_station(const Exercise& exercise, HeadlessStation& radio) {
    apply_start_conditions(exercise, radio.station);
    if (const std::optional<int> channel = exercise.station.channel) {
        // The slot is derived from the channel and has to be set along with it, or the two would
        // point to different channels. An exercise without a channel leaves the controller's state
        // as it is.
        ControllerState& state = radio.controller.state();
        state.channelNumber = *channel;
        state.channelSlot = slot_of_channel(*channel);
        state.callChannel = false;
    }
}

std::string assessment_text(const Exercise& exercise, const Assessment& assessment) {
    std::string text = "Übung " + exercise.id + ": " + exercise.title + "\n";
    for (const CriterionResult& c : assessment.criteria) {
        text += c.passed ? "✓ " : "✗ ";
        text += c.id;
        if (!c.essential) text += " (nicht wesentlich)";
        // The moment appears only for a criterion that was met, the feedback only for one that was
        // missed.
        if (c.passed && c.atMs) text += "  " + moment_text(*c.atMs);
        if (!c.passed) text += "  " + c.feedback;
        text += "\n";
    }
    text += std::string(assessment.passed ? "bestanden" : "nicht bestanden") + ", " +
            assessment.score() + "\n";
    return text;
}

int run_exercise(const ExerciseRunOptions& options, const ParsedScript& script, std::ostream& out,
                 std::ostream& err) {
    const std::optional<std::string> text = read_whole_file(options.exerciseFile);
    if (!text) {
        err << "brelvan-screens: cannot read the exercise " << options.exerciseFile << "\n";
        return 2;
    }
    const ParsedExercise parsed = parse_exercise(*text, options.exerciseFile);
    if (!parsed.exercise) {
        err << "brelvan-screens: " << parsed.error.text() << "\n";
        return 2;
    }
    const Exercise& exercise = *parsed.exercise;

    // Declared outside the block of the run, so the folder is removed only after the station using
    // it is gone.
    std::unique_ptr<TemporaryFolder> ownFolder;
    HeadlessOptions headless;
    headless.controllerVersion = options.controllerVersion;
    headless.startTime = SystemClock().now();
    headless.etherFolder = options.etherFolder;
    if (headless.etherFolder.empty()) {
        ownFolder = std::make_unique<TemporaryFolder>();
        if (ownFolder->path().empty()) {
            err << "brelvan-screens: cannot make a temporary exchange folder\n";
            return 2;
        }
        headless.etherFolder = ownFolder->path();
    }

    Assessment assessment;
    {
        ScriptedRun run(exercise, headless, options.texts, out);
        for (const ScriptStep& step : script.steps)
            run.play(step);
        // The verdict is copied out of the block, because the run and its station end with it.
        assessment = run.hand_in();
    }
    out << assessment_text(exercise, assessment);
    // The text is already printed at this point, so a failed write gives 2 even though the verdict
    // can be read on `out`.
    if (!options.assessmentFile.empty() &&
        !replace_file(options.assessmentFile, assessment_json(assessment))) {
        err << "brelvan-screens: cannot write the assessment " << options.assessmentFile << "\n";
        return 2;
    }
    return assessment.passed ? 0 : 1;
}

}  // namespace brelvan
