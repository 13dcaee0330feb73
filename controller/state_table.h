// The catalogue of state blocks: the order in which the blocks of a pass test the mask path,
// and the rules of the radio that the main channel screen calls for its keys.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace brelvan {

class Controller;

// A state block or a rule: looks at the controller (path, pass key, station), reacts, draws.
using StateRule = void (*)(Controller&);

struct StateBlock {
    std::string_view name;  // the masks the block recognises, for reading the table
    StateRule run;
};

inline constexpr int kMainBandFunctions = 13;

// The main screen's rules behind its keys. A rule that is not there (nullptr) leaves its
// key without effect, the way an unrecognised key is.
struct MainScreenRules {
    StateRule ch16HoldRules = nullptr;    // every pass while CH16 is held on the main screen
    StateRule scanStep = nullptr;         // every pass on the main screen
    StateRule channelStepUp = nullptr;    // KEY_UP
    StateRule channelStepDown = nullptr;  // KEY_DOWN
    StateRule menuKey = nullptr;          // KEY_MENU: opens the root menu
    // Soft-key functions 1..13 of the M423 family (element f-1): SCAN, DW, HI/LO, CHAN, PA,
    // RX, HORN, INCM, AQUA, favourite, NAME, BKLT, LOG.
    std::array<StateRule, kMainBandFunctions> softKeyFunctions{};
};

struct Catalogue {
    std::span<const StateBlock> blocks;
    MainScreenRules mainScreen;
};

// The controller's own catalogue.
const Catalogue& standard_catalogue();

}  // namespace brelvan
