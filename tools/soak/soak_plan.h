// The soak's plan, the same in every process that makes it from the same figures and seed: the
// copies with their MMSIs and groups, and every call each copy sends — the record as it lands
// in the exchange file, whom it is addressed to, and whether it goes out as the copy's own
// transmission or is appended for one of the simulated stations of its instructor menu.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "station/records.h"

namespace brelvan::soak {

enum class Addressed { Individual, Group, AllShips };

struct PlannedCall {
    EtherRecord outgoing;      // as the copy hands it over
    EtherBytes bytes{};        // as the file holds it (the channel reduced when transmitted)
    bool transmitted = false;  // the copy's own transmit_call, else append_record
    Addressed to = Addressed::AllShips;
    int target = -1;  // the copy (individual) or the group addressed
};

struct SoakPlan {
    int copies = 0;
    int calls = 0;
    std::vector<std::string> mmsi;           // each copy's own
    std::vector<std::string> simulatedMmsi;  // the simulated station each copy appends for
    std::vector<std::string> groupMmsi;
    std::vector<std::vector<bool>> member;              // [copy][group]
    std::vector<std::vector<PlannedCall>> sends;        // [copy][call]
    std::map<EtherBytes, std::pair<int, int>> byBytes;  // record -> (copy, call)

    const PlannedCall& call(std::pair<int, int> id) const {
        return sends[static_cast<std::size_t>(id.first)][static_cast<std::size_t>(id.second)];
    }
    // Whether the copy must hear the call that the sender sent: it is addressed to it, to one
    // of its groups or to all ships, and it is not the copy's own transmission (which its
    // reader skips; what it appends for a simulated station it hears like any other copy).
    bool heard_by(std::pair<int, int> id, int copy) const;
};

// At most 9999 calls a copy and 99999 copies.
inline constexpr int kMostCalls = 9999;
SoakPlan make_plan(int copies, int calls, std::uint32_t seed);

}  // namespace brelvan::soak
