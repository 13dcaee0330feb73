// The soak's check once every copy has ended: the exchange file holds exactly the calls that
// were sent, each once and whole, and the records of zero bytes the copies put among them;
// every life of every copy presented every call it had to hear, in the file's order, one a
// poll run — a life that was killed a first part of them — and passed over every record of
// zero bytes from its start on as no call.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/soak/soak_plan.h"

namespace brelvan::soak {

struct LifeRecord {
    int copy = 0;
    int life = 0;
    std::uint64_t openPosition = 0;
    bool killed = false;
    std::uint64_t notCalls = 0;  // what its polls passed over as no call
};

struct SoakTally {
    std::uint64_t bytes = 0;
    std::uint64_t records = 0;      // whole records in the file
    std::uint64_t sentRecords = 0;  // of them, calls of the plan, each found once
    std::uint64_t noise = 0;        // records of zero bytes
    std::uint64_t strangers = 0;    // other records no copy sent
    std::uint64_t duplicates = 0;   // a call found twice
    std::uint64_t addressed = 0;    // calls for the lives that ran to their end
    std::uint64_t presented = 0;    // what they presented of them, in order
    // Calls for a copy that were appended in the moment of its own transmission and that its
    // reader skipped as it transmitted (transmitting must pass over the own record only).
    std::uint64_t skippedBySending = 0;
    std::uint64_t notCallsMiscounted = 0;  // lives that passed over more or fewer non-calls
    std::uint64_t offGrid = 0;             // transmissions that left a reader between two records
    std::uint64_t lost = 0;
    std::uint64_t twice = 0;
    std::uint64_t unaddressed = 0;  // presented but not for that copy (or not sent at all)
    std::uint64_t outOfOrder = 0;   // lives whose presentations came in another order
    std::uint64_t twoInOneRun = 0;
    std::uint64_t killedPresented = 0;  // what the killed lives presented before their end
    std::uint64_t killedNotAPrefix = 0;
    std::vector<std::string> problems;  // the first few, in words
};

// expectedRecords: how many calls were sent (all of the plan's unless copies ended early).
SoakTally check_soak(const SoakPlan& plan, const std::filesystem::path& etherFile,
                     const std::filesystem::path& workFolder, const std::vector<LifeRecord>& lives,
                     std::uint64_t expectedRecords);

// Whether the tally shows no fault at all.
bool soak_passed(const SoakTally& tally, std::uint64_t expectedRecords);

}  // namespace brelvan::soak
