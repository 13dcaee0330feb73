// The session's journal in the running program: the controller reports every event here,
// the journal file of this copy takes it, and so does the exercise that runs, if one does.
// `JournalTimer` writes what is buffered once a second, between the controller's passes; a
// journal that turns off tells so in the plain-text window, and the radio goes on.
//
// An exercise run has a journal of its own besides, which a replay can start from: it begins
// with the session's start conditions as they are at the run's start, its times and clock
// counted from there, and takes every event until the run ends.
#pragma once

#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>

#include "controller/controller.h"
#include "ether/plain_text.h"
#include "journal/journal_writer.h"
#include "station/clock.h"
#include "station/station.h"

namespace brelvan {

class ShellJournal final : public SessionObserver {
  public:
    static constexpr int kFlushInterval = 1000;  // ms

    // The journal goes into the station's data folder, named after its instance; the session
    // starts now and is reported as started.
    ShellJournal(const Station& station, const Clock& clock, Controller& controller,
                 PlainTextOutput& plainText);
    ~ShellJournal() override;
    ShellJournal(const ShellJournal&) = delete;
    ShellJournal& operator=(const ShellJournal&) = delete;

    void on_event(const JournalEvent& event) override;

    // The exercise that listens besides the journal; null: none.
    void set_exercise_listener(SessionObserver* listener) { exercise_ = listener; }

    // The run's own journal from now on, starting with the start conditions as they are now
    // (reported into the session, so the session's journal has them as well).
    void begin_run_journal();
    // Writes and closes the run's journal; its file, or empty when none was written whole
    // (the journal turned off, or none was begun).
    std::filesystem::path end_run_journal();
    const JournalWriter* run_writer() const { return runWriter_.get(); }

    // Writes what is buffered when a second has passed (what JournalTimer does).
    void flush_if_due();
    // Writes everything and closes the file; the controller reports to nobody afterwards.
    void close();

    const JournalWriter& writer() const { return *writer_; }
    const QTimer& timer() const { return JournalTimer; }

  private:
    const Clock& clock_;
    Controller& controller_;
    JournalOptions options_;
    JournalNotice notice_;
    std::unique_ptr<JournalWriter> writer_;
    std::unique_ptr<JournalWriter> runWriter_;
    std::int64_t runStartMs_ = 0;
    SessionObserver* exercise_ = nullptr;
    bool closed_ = false;
    QTimer JournalTimer;
};

}  // namespace brelvan
