// The command forms of brelvan-instructor: "send" (one call appended to the exchange file) and
// "run" (a scenario for the class on the real clock). Without a command the program is the
// instructor's window (window_command.h).
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace brelvan {

// Exit codes: 0 done, 1 a call that did not reach the exchange file, 2 a usage or file error.
inline constexpr int kExitDone = 0;
inline constexpr int kExitNotSent = 1;
inline constexpr int kExitUsage = 2;

// Where the run's time comes from: milliseconds of a steady clock, and a sleep until a time of
// it. The program passes the system's; a test may pass its own.
struct RunClock {
    std::function<std::int64_t()> nowMs;
    std::function<void(std::int64_t untilMs)> sleepUntil;
};

int instructor_send(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int instructor_run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const RunClock& clock);

}  // namespace brelvan
