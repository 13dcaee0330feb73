// The catalogue of state blocks: the order in which the blocks of a pass test the mask path,
// and the rules of the radio that the main channel screen calls for its keys.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "controller/mask_path.h"

namespace brelvan {

class Controller;

// A state block or a rule: looks at the controller (path, pass key, station), reacts, draws.
using StateRule = void (*)(Controller&);
// Whether a block recognises a mask path.
using PathTest = bool (*)(const MaskPath&);

// Every block names the paths it recognises, so that the tick can tell a path that no block
// knows (a screen that is not there) and return to the main channel screen instead of
// leaving the display frozen. A block without a test counts as one that may recognise any
// path: while it is in the catalogue, no path goes back.
struct StateBlock {
    std::string_view name;  // the masks the block recognises, for reading the table
    StateRule run;
    PathTest recognises = nullptr;
};

// Tests for the ways a block recognises its path, with the mask as a template argument:
// {"CHAN", chan_screen, last_mask_is<"CHAN">}.
template <std::size_t N>
struct MaskName {
    char text[N];
    constexpr MaskName(const char (&name)[N]) { std::copy_n(name, N, text); }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

template <MaskName M>
bool path_is(const MaskPath& path) {
    return path == M.view();
}
template <MaskName M>
bool last_mask_is(const MaskPath& path) {
    return path.last_mask_view() == M.view();
}
template <MaskName M>
bool path_ends_in(const MaskPath& path) {
    return path.path_ends_with(M.view());
}
template <MaskName M>
bool path_begins_with(const MaskPath& path) {
    return path.starts_with(M.view());
}
// The same for a choice of masks: {"M0A6, RCVDLOG", ..., path_is_one_of<"M0A6", "RCVDLOG">}.
template <MaskName... M>
bool path_is_one_of(const MaskPath& path) {
    return ((path == M.view()) || ...);
}
template <MaskName... M>
bool last_mask_is_one_of(const MaskPath& path) {
    const std::string_view last = path.last_mask_view();
    return ((last == M.view()) || ...);
}
template <MaskName... M>
bool path_ends_in_one_of(const MaskPath& path) {
    return (path.path_ends_with(M.view()) || ...);
}
template <MaskName... M>
bool path_begins_with_one_of(const MaskPath& path) {
    return (path.starts_with(M.view()) || ...);
}
// The rules that run on every path (CH16, MENU, the call channel) and the main channel screen
// (the empty path) recognise no path of their own; they run on every pass. Every other block
// runs only in a pass whose path it recognises, so its test must take in every path the
// block acts on.
inline bool no_path(const MaskPath&) {
    return false;
}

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

// Whether some block of the catalogue recognises the path.
bool recognised_path(const Catalogue& catalogue, const MaskPath& path);

}  // namespace brelvan
