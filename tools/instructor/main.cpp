// brelvan-instructor: the instructor station. "send" and "run" are its command forms (no
// QApplication, so they run without a display); without a command it is the instructor's
// window.
#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "command_line.h"
#include "window_command.h"

namespace {

std::int64_t steady_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void sleep_until_ms(std::int64_t untilMs) {
    using namespace std::chrono;
    std::this_thread::sleep_until(steady_clock::time_point(milliseconds(untilMs)));
}

constexpr const char* kUsage =
    "usage: brelvan-instructor send --ether DIR [--class CLASS.csv] --call KIND [--from MMSI]\n"
    "           [--to MMSI] [--category C] [--nature N] [--channel CH] [--lat L --lon L --time T]\n"
    "           [--comply true|false] [--reason R] [--distress-mmsi MMSI]\n"
    "       brelvan-instructor run FILE --ether DIR [--class CLASS.csv]\n"
    "       brelvan-instructor [--ether DIR | --broker URL --broker-channel NAME\n"
    "           [--user U --password-file F --ca-file F]] [--class CLASS.csv]\n"
    "           [--compose FIELDS] [--scenario FILE] [--language de|en]   (the instructor's "
    "window)\n";

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Without a command (or with options only) the window; the command forms run without a
    // display.
    if (args.empty() || args.front().starts_with("--")) {
        if (!args.empty() && (args.front() == "--help" || args.front() == "-h")) {
            std::cout << kUsage;
            return brelvan::kExitDone;
        }
        return brelvan::instructor_window_main(argc, argv, args);
    }
    const std::string command = args.front();
    args.erase(args.begin());
    if (command == "send") return brelvan::instructor_send(args, std::cout, std::cerr);
    if (command == "run") {
        const brelvan::RunClock clock{steady_ms, sleep_until_ms};
        return brelvan::instructor_run(args, std::cout, std::cerr, clock);
    }
    std::cerr << "brelvan-instructor: unknown command " << command << "\n" << kUsage;
    return brelvan::kExitUsage;
}
