// brelvan-crash-loop PROGRAM [--kills N] [--seed S]
// Kills the real program with SIGKILL at random moments while its shutdown writes the
// configuration and the three call logs, and starts it again each time. After every kill
// each file must be either the old one or the whole new one, the instance lock must be free
// and the next start must work. Prints the kills, the starts and the files found broken
// (exit code 1 when any file broke or any start failed).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tools/crash_loop/data_files.h"
#include "tools/crash_loop/program_run.h"

using namespace brelvan::crash_loop;
namespace fs = std::filesystem;

namespace {

struct Tally {
    int starts = 0;
    int kills = 0;
    int endedBeforeKill = 0;
    int filesChecked = 0;
    int oldFiles = 0;
    int newFiles = 0;
    int broken = 0;
    int splitRuns = 0;  // the kill fell between two files: some old, some new
    int leftovers = 0;  // runs that left a temporary file
    int failedStarts = 0;
};

int fail(const std::string& message) {
    std::fprintf(stderr, "crash loop: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: brelvan-crash-loop PROGRAM [--kills N] [--seed S]\n");
        return 2;
    }
    const std::string program = fs::absolute(argv[1]).string();
    int kills = 20;
    unsigned seed = 1;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--kills") kills = std::atoi(argv[i + 1]);
        if (option == "--seed")
            seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    }

    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "brelvan-crash-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return fail("no temporary folder");
    const fs::path work = pattern;
    ProgramRunner runner(program, work / "data", work / "program.log");
    const fs::path folder = runner.data_folder();
    std::mt19937 random(seed);
    Tally tally;

    // Two whole runs: the first writes every file, the second counts the file events of a
    // shutdown over existing files, the span in which the kills fall.
    int shutdownEvents = 0;
    for (int i = 0; i < 2; ++i) {
        const RunEnd end = runner.run(-1, 0);
        ++tally.starts;
        if (!end.problem.empty()) return fail("a whole run failed: " + end.problem);
        shutdownEvents = end.events;
    }
    if (shutdownEvents == 0) return fail("the shutdown wrote nothing into the data folder");

    for (int generation = 1; generation <= kills; ++generation) {
        const std::vector<DataFile> files = write_old_files(folder, generation);
        const int killAfter = std::uniform_int_distribution<int>(0, shutdownEvents)(random);
        const int spin = std::uniform_int_distribution<int>(0, 200)(random);
        const RunEnd end = runner.run(killAfter, spin);
        ++tally.starts;
        if (!end.problem.empty()) {
            ++tally.failedStarts;
            std::fprintf(stderr, "run %d: %s\n", generation, end.problem.c_str());
            continue;
        }
        if (end.killed) {
            ++tally.kills;
        } else {
            ++tally.endedBeforeKill;
        }
        int oldHere = 0, newHere = 0;
        for (const DataFile& file : files) {
            std::string why;
            ++tally.filesChecked;
            switch (check_file(folder, file, generation, why)) {
                case FileState::Old:
                    ++oldHere;
                    break;
                case FileState::New:
                    ++newHere;
                    break;
                case FileState::Broken:
                    ++tally.broken;
                    std::fprintf(stderr, "run %d: %s is broken (%s); kept as %s\n", generation,
                                 file.name.c_str(), why.c_str(),
                                 (work / ("broken-" + std::to_string(generation) + "-" + file.name))
                                     .c_str());
                    fs::copy_file(folder / file.name,
                                  work / ("broken-" + std::to_string(generation) + "-" + file.name),
                                  error);
                    break;
            }
        }
        tally.oldFiles += oldHere;
        tally.newFiles += newHere;
        if (oldHere > 0 && newHere > 0) ++tally.splitRuns;
        if (leftover_temporary_files(folder) > 0) ++tally.leftovers;
        if (runner.instance_lock_held()) return fail("the instance lock is held after the kill");
    }

    // The program starts on what the last kill left.
    const RunEnd last = runner.run(-1, 0);
    ++tally.starts;
    if (!last.problem.empty()) {
        ++tally.failedStarts;
        std::fprintf(stderr, "last run: %s\n", last.problem.c_str());
    }

    std::printf(
        "crash loop: %d kills during the shutdown (%d runs ended before their kill), %d starts "
        "(%d failed)\n"
        "  %d files checked: %d old, %d new, %d broken; %d kills fell between two files, "
        "%d left a temporary file\n",
        tally.kills, tally.endedBeforeKill, tally.starts, tally.failedStarts, tally.filesChecked,
        tally.oldFiles, tally.newFiles, tally.broken, tally.splitRuns, tally.leftovers);
    const bool passed = tally.broken == 0 && tally.failedStarts == 0;
    if (passed) {
        fs::remove_all(work, error);
    } else {
        std::fprintf(stderr, "crash loop: the files and the program's output are in %s\n",
                     work.c_str());
    }
    return passed ? 0 : 1;
}
