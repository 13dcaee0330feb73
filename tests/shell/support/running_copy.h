// One copy of the program with its windows, as the program entry makes it, in a test with
// its own application-data folder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shell/program_windows.h"
#include "shell/start_sequence.h"
#include "shell/support/shell_fixture.h"
#include "station/clock.h"
#include "station/random.h"
#include "station/station.h"

namespace brelvan {

struct RunningCopy {
    Station station;
    InstanceStart instance;
    RecordingSounds sounds;
    SeededRandom random{7};
    FakeClock clock{encode_date_time({2024, 5, 6, 12, 0, 0, 0})};
    std::unique_ptr<ProgramWindows> windows;

    Tfrm_main& main() { return windows->mainWindow; }
};

class RunningCopyTest : public DataFolderTest {
  protected:
    RunningCopyTest();

    // Starts a copy (the next free instance) and shows its windows.
    std::unique_ptr<RunningCopy> start(std::vector<std::string> arguments = {},
                                       const std::string& screenCopyFile = {});
    std::filesystem::path config_path(int instance = 1) const;

    // The folder the copies take as their library of exercises (none when empty).
    std::filesystem::path exerciseLibrary_;
    // The translators the copies' settings dialog applies (none: the choice is only stored).
    ProgramLanguage* language_ = nullptr;
};

}  // namespace brelvan
