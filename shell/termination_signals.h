// The end of the program asked for by the system: SIGTERM (the computer shuts down or the
// session ends), SIGHUP (the terminal that started it closes) and SIGINT (Ctrl+C there).
// Without this the program would end at once and lose everything since its start; with it,
// the request goes through the event loop and the program ends as when its main window is
// closed, saving its files.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace brelvan {

class TerminationSignals final : public QObject {
    Q_OBJECT

  public:
    // Catches the three signals from now on; one object at a time.
    TerminationSignals();
    // The signals end the program at once again.
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // What a signal does once the program runs. Before this is set, a signal ends the event
    // loop that runs (a message box of the start) and is remembered; a signal that came
    // before the action was set runs it as soon as the event loop runs.
    void on_signal(std::function<void()> action);
    bool received() const { return received_; }

  private:
    void arrived();

    QSocketNotifier* notifier_ = nullptr;
    std::function<void()> action_;
    bool received_ = false;
};

}  // namespace brelvan
