#include "shell/shell_log_saver.h"

#include <utility>

namespace brelvan {
namespace {

constexpr int kLogTimerMilliseconds = 1000;

}  // namespace

ShellLogSaver::ShellLogSaver(const Station& station, QObject* parent)
    : QObject(parent), station_(station), saver_(station), LogTimer(this) {
    LogTimer.setObjectName(QStringLiteral("LogTimer"));
    LogTimer.setInterval(kLogTimerMilliseconds);
    connect(&LogTimer, &QTimer::timeout, this, &ShellLogSaver::save_changes);
    LogTimer.start();
}

void ShellLogSaver::save_changes() {
    // The logs of an exercise are not the trainee's: they are compared once the trainee's are
    // back, and then nothing has changed.
    if (station_.filesHeld) return;
    for (const std::filesystem::path& path : writer_.take_failures())
        saver_.note_failed(path);
    for (LogFileImage& image : saver_.changed(station_))
        writer_.write(std::move(image));
}

void ShellLogSaver::finish() {
    LogTimer.stop();
    writer_.wait_until_done();
}

}  // namespace brelvan
