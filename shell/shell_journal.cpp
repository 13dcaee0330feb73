/*
 * Passes every reported event to the session's journal writer and, when they are set, to the
 * exercise listener and a second writer that covers one exercise run. Both writers share the
 * options and the notice, and one timer flushes them. A run is bracketed by begin_run_journal and
 * end_run_journal; close ends both journals for good.
 */
#include "shell/shell_journal.h"

namespace brelvan {
namespace {

constexpr double kMsPerDay = kSecondsPerDay * 1000.0;

}  // namespace

ShellJournal::ShellJournal(const Station& station, const Clock& clock, Controller& controller,
                           PlainTextOutput& plainText)
    : clock_(clock), controller_(controller) {
    options_.dataFolder = station.dataFolder;
    options_.instance = std::atoi(station.instanceNumber.c_str());
    // atoi gives 0 for text without a leading number; that and negative numbers count as instance
    // 1.
    if (options_.instance <= 0) options_.instance = 1;
    notice_ = [&plainText](const std::string& line) { plainText.add_line(line); };
    writer_ = std::make_unique<JournalWriter>(clock, options_, notice_);
    controller_.set_observer(this);
    controller_.report_session_start("Brelvan-Sim");
    JournalTimer.setObjectName(QStringLiteral("JournalTimer"));
    JournalTimer.setInterval(kFlushInterval);
    QObject::connect(&JournalTimer, &QTimer::timeout, [this] { flush_if_due(); });
    JournalTimer.start();
}

ShellJournal::~ShellJournal() {
    close();
}

void ShellJournal::on_event(const JournalEvent& event) {
    writer_->on_event(event);
    if (exercise_ != nullptr) exercise_->on_event(event);
    if (runWriter_ != nullptr) {
        // The run's journal counts from the run's start, as if its session began there.
        JournalEvent rebased = event;
        rebased.tMs -= runStartMs_;
        // Only the start event carries the clock: a run begun 43 200 000 ms into the session moves
        // clockStart on by 0.5 day.
        if (rebased.kind == JournalEventKind::SessionStart)
            rebased.clockStart += static_cast<double>(runStartMs_) / kMsPerDay;
        runWriter_->on_event(rebased);
    }
}

void ShellJournal::begin_run_journal() {
    if (closed_) return;
    end_run_journal();
    runStartMs_ = controller_.session_ms();
    runWriter_ = std::make_unique<JournalWriter>(clock_, options_, notice_);
    // Comes back through on_event, so runStartMs_ and runWriter_ have to be set before it.
    controller_.report_session_start("Brelvan-Sim");
}

std::filesystem::path ShellJournal::end_run_journal() {
    if (runWriter_ == nullptr) return {};
    runWriter_->close();
    std::filesystem::path file = runWriter_->is_on() ? runWriter_->file() : std::filesystem::path{};
    runWriter_.reset();
    return file;
}

void ShellJournal::flush_if_due() {
    writer_->flush_if_due(clock_.now());
    if (runWriter_ != nullptr) runWriter_->flush_if_due(clock_.now());
}

void ShellJournal::close() {
    if (closed_) return;
    closed_ = true;
    JournalTimer.stop();
    // Detached before the writers close, so that no event reaches a closed one.
    controller_.set_observer(nullptr);
    end_run_journal();
    writer_->close();
}

}  // namespace brelvan
