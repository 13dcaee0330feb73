// A copy in a trouble run: it polls all the time and does what each stage of the run asks —
// send a few calls while the folder misbehaves and note what the plain-text output showed,
// open the ether again (an activation), or send its call of a round and hear every other
// copy's call of that round within a bounded number of poll runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "tools/soak/soak_events.h"
#include "tools/soak/soak_plan.h"

namespace brelvan::soak {

enum class Action : int { Idle, SendInTrouble, Activate, RoundSend, RoundHear, End };

// What the plain-text output may begin with while the folder misbehaves in that way.
enum class Trouble : int { None, Removed, BackWithoutFile, ReplacedByAFile, ReadOnly, FullDisk };
const char* trouble_name(Trouble trouble);
bool line_allowed(Trouble trouble, const std::string& firstLine);

// The calls a copy sends in each trouble stage.
inline constexpr int kTroubleCalls = 3;

struct TroubleSetup {
    const SoakPlan* plan = nullptr;
    int copy = 0;
    std::filesystem::path exchangeFolder;
    std::filesystem::path workFolder;  // the lines each copy saw
    int events = -1;
    SharedState* shared = nullptr;
};

// The file of the first lines the copy's transmissions printed: "stage<TAB>line" each.
std::filesystem::path lines_file(const std::filesystem::path& workFolder, int copy);

int run_trouble_copy(const TroubleSetup& setup);

}  // namespace brelvan::soak
