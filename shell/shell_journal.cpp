#include "shell/shell_journal.h"

namespace brelvan {

ShellJournal::ShellJournal(const Station& station, const Clock& clock, Controller& controller,
                           PlainTextOutput& plainText)
    : clock_(clock), controller_(controller) {
    JournalOptions options;
    options.dataFolder = station.dataFolder;
    options.instance = std::atoi(station.instanceNumber.c_str());
    if (options.instance <= 0) options.instance = 1;
    writer_ = std::make_unique<JournalWriter>(
        clock, options, [&plainText](const std::string& line) { plainText.add_line(line); });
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
}

void ShellJournal::flush_if_due() {
    writer_->flush_if_due(clock_.now());
}

void ShellJournal::close() {
    if (closed_) return;
    closed_ = true;
    JournalTimer.stop();
    controller_.set_observer(nullptr);
    writer_->close();
}

}  // namespace brelvan
