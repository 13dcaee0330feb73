// The call logs written while the program runs: once a second `LogTimer` compares the three
// logs with what their files hold and hands a changed one to the writing thread, so that a
// crash or a power cut loses at most the last second's calls. The close still writes all
// three itself, after the thread is done.
#pragma once

#include <QObject>
#include <QTimer>

#include "station/log_saver.h"
#include "station/log_writer.h"
#include "station/station.h"

namespace brelvan {

class ShellLogSaver final : public QObject {
    Q_OBJECT

  public:
    // The station's logs as just read from their files; the timer starts at once.
    ShellLogSaver(const Station& station, QObject* parent = nullptr);

    // What the timer does every second: a failed write counts as a change again, and every
    // changed log goes to the writing thread. Returns at once.
    void save_changes();

    // Stops the timer and waits until the thread has written everything handed to it.
    void finish();

    // Waits until the thread has written everything handed to it.
    void wait_until_written() { writer_.wait_until_done(); }

    QTimer* timer() { return &LogTimer; }

  private:
    const Station& station_;
    LogSaver saver_;
    LogWriter writer_;
    QTimer LogTimer;
};

}  // namespace brelvan
