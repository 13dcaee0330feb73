// One life of a copy in the soak: a process that runs the program's real ether code without
// windows — open_ether, the reception poll on a fast fake clock (one simulated second a run),
// transmit_call for its own calls and append_record for its simulated stations — and sends its
// planned calls at random moments while it reads what the others send.
//
// Copies transmit at any moment, also while others transmit or append: a transmission passes
// over the copy's own record and nothing else. The copy notes where its reader was before and
// after each of its transmissions, so that a transmission that moved the reader over other
// copies' calls is found. Now and then a copy also appends a record of zero bytes (the torn
// write of another program, a hole in the file), which no copy may take for a call: each life
// counts what its polls passed over as no call.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "station/records.h"
#include "tools/soak/soak_events.h"
#include "tools/soak/soak_plan.h"

namespace brelvan::soak {

struct CopySetup {
    const SoakPlan* plan = nullptr;
    int copy = 0;
    int life = 0;
    int firstCall = 0;  // where a restarted copy goes on
    std::filesystem::path exchangeFolder;
    std::filesystem::path workFolder;  // what the copies presented
    int events = -1;                   // the pipe's end to write to
    SharedState* shared = nullptr;
    std::uint32_t seed = 1;  // of the moments of sending
};

// What a life presented, one entry a presentation in the order of its polls.
struct Presentation {
    std::uint64_t poll = 0;  // the number of the poll run
    EtherBytes bytes{};
};
std::filesystem::path presentations_file(const std::filesystem::path& workFolder, int copy,
                                         int life);
// The whole entries of the file (a life killed while writing one leaves a part of it).
std::vector<Presentation> read_presentations(const std::filesystem::path& file);

// Where the reader was before and after each transmission of a life: the records that begin
// in between were skipped (a transmission leaves the reader where it was).
struct SkippedSpan {
    std::uint64_t from = 0;
    std::uint64_t to = 0;
};
std::filesystem::path skipped_file(const std::filesystem::path& workFolder, int copy, int life);
std::vector<SkippedSpan> read_skipped(const std::filesystem::path& file);

// Runs the life to its end: the exit code of its process.
int run_copy(const CopySetup& setup);

}  // namespace brelvan::soak
