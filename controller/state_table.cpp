// The catalogue of the controller: every pass runs these blocks in this order, and each block
// tests the mask path at the moment it is reached, so a block that changes the path hands over
// to any later block that recognises the new path within the same pass. New groups of masks
// add their blocks here, in catalogue order, and fill in the main screen's rules.
#include "controller/state_table.h"

#include <algorithm>

#include "controller/editor/id_input.h"
#include "controller/editor/position_input.h"
#include "controller/editor/text_input.h"
#include "controller/main_screen.h"
#include "controller/menus/dsc_calls_menu.h"
#include "controller/menus/root_menu.h"
#include "controller/power_on.h"
#include "controller/radio/call_channel_key.h"
#include "controller/radio/call_channel_menu.h"
#include "controller/radio/channel_name.h"
#include "controller/radio/channel_steps.h"
#include "controller/radio/favourites.h"
#include "controller/radio/function_keys.h"
#include "controller/radio/function_screens.h"
#include "controller/radio/level_screens.h"
#include "controller/radio/power_level.h"
#include "controller/radio/scan.h"

namespace brelvan {
namespace {

constexpr StateBlock kStateBlocks[] = {
    {"POWERON1", power_on_1, path_is<"POWERON1">},
    {"POWERON2", power_on_2, path_is<"POWERON2">},
    {"POWERON3", power_on_3, path_is<"POWERON3">},
    {"CH16 key", ch16_rule, no_path},
    {"call channel", call_channel_rule, no_path},
    {"main channel screen, MENU key", main_channel_screen, no_path},
    {"CHAN", chan_screen, last_mask_is<"CHAN">},
    {"PA", pa_screen, path_is<"PA">},
    {"RX", rx_volume_screen, path_is<"RX">},
    {"HORN", horn_screen, path_is<"HORN">},
    {"HORN|BEEP", horn_beep_screen, path_is<"HORN|BEEP">},
    {"AQUA", aqua_screen, path_is<"AQUA">},
    {"VOLUME", volume_screen, last_mask_is<"VOLUME">},
    {"SETSTERN", set_stern, path_is<"SETSTERN">},
    {"SETSTERNPLAY", set_stern_play, path_is<"SETSTERNPLAY">},
    {"SETSTERNFLAG", set_stern_flag, path_is<"SETSTERNFLAG">},
    {"SETCALLCHANNEL1", set_call_channel_1, path_is<"SETCALLCHANNEL1">},
    {"SETCALLCHANNEL2", set_call_channel_2, path_is<"SETCALLCHANNEL2">},
    {"CHANNAME", channel_name_screen, path_is<"CHANNAME">},
    {"CHANNAME|INPUTV", channel_name_store, path_is<"CHANNAME|INPUTV">},
    {"SQUELCH", squelch_screen, last_mask_is<"SQUELCH">},
    {"MCHANNEL", channel_selection_screen, last_mask_is<"MCHANNEL">},
    {"M", root_menu, path_is<"M">},
    {"M0", dsc_calls_prepare, path_is<"M0">},
    {"M0A", dsc_calls_menu, path_is<"M0A">},
    // Text input editor: the position input's steps, paths ending with "|INPUT" (text) and
    // with "IM" (ship and station IDs).
    {"POSINPUTLAT, CSPOSINPUTLAT, |LON, |PTIME", position_input_open_step, position_input_opens},
    {"POSINPUTLAT2, |LON2, |PTIME2", position_input, position_input_runs},
    {"|INPUT", text_input, path_ends_in<"|INPUT">},
    {"IM", id_input, path_ends_in<"IM">},
};

// The radio rules behind the main screen's keys. A key without a rule here has no effect
// (INCM and BKLT never do anything).
constexpr MainScreenRules kMainScreenRules{
    .ch16HoldRules = ch16_hold_rules,
    .scanStep = scan_step,
    .channelStepUp = channel_step_up,
    .channelStepDown = channel_step_down,
    .menuKey = open_root_menu,
    .softKeyFunctions = {toggle_scan, toggle_dual_watch, toggle_power, open_chan, open_pa, open_rx,
                         open_horn, nullptr, open_aqua, open_favourite, open_channel_name, nullptr,
                         open_received_log},
};

constexpr Catalogue kCatalogue{kStateBlocks, kMainScreenRules};

}  // namespace

const Catalogue& standard_catalogue() {
    return kCatalogue;
}

bool recognised_path(const Catalogue& catalogue, const MaskPath& path) {
    return std::any_of(catalogue.blocks.begin(), catalogue.blocks.end(),
                       [&](const StateBlock& block) {
                           return block.recognises == nullptr || block.recognises(path);
                       });
}

}  // namespace brelvan
