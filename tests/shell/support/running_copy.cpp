/*
 * Brings up a copy of the program for a test: the station gets its instance first, and the windows
 * are then built on that station.
 */
#include "shell/support/running_copy.h"

#include <QApplication>
#include <utility>

namespace brelvan {

// Qt needs the application object before any widget is made, so it is set up ahead of start.
RunningCopyTest::RunningCopyTest() {
    shell_test_application();
}

std::unique_ptr<RunningCopy> RunningCopyTest::start(std::vector<std::string> arguments,
                                                    const std::string& screenCopyFile) {
    auto copy = std::make_unique<RunningCopy>();
    copy->instance = start_instance(copy->station);
    EXPECT_EQ(copy->instance.status, InstanceStart::Status::Started);
    StartEnvironment environment{program_folder().string(), std::move(arguments), 96.0};
    environment.exerciseLibrary = exerciseLibrary_.string();
    copy->windows =
        std::make_unique<ProgramWindows>(copy->station, copy->sounds.sounds, copy->random,
                                         copy->clock, environment, screenCopyFile, language_);
    copy->windows->show();
    // Handles the events queued by showing the windows before the test goes on.
    QApplication::processEvents();
    return copy;
}

std::filesystem::path RunningCopyTest::config_path(int instance) const {
    return data_folder() / ("Kolvra_" + std::to_string(instance) + ".ini");
}

}  // namespace brelvan
