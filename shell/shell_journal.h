// The session's journal in the running program: the controller reports every event here,
// the journal file of this copy takes it, and so does the exercise that runs, if one does.
// `JournalTimer` writes what is buffered once a second, between the controller's passes; a
// journal that turns off tells so in the plain-text window, and the radio goes on.
#pragma once

#include <QTimer>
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

    // Writes what is buffered when a second has passed (what JournalTimer does).
    void flush_if_due();
    // Writes everything and closes the file; the controller reports to nobody afterwards.
    void close();

    const JournalWriter& writer() const { return *writer_; }
    const QTimer& timer() const { return JournalTimer; }

  private:
    const Clock& clock_;
    Controller& controller_;
    std::unique_ptr<JournalWriter> writer_;
    SessionObserver* exercise_ = nullptr;
    bool closed_ = false;
    QTimer JournalTimer;
};

}  // namespace brelvan
