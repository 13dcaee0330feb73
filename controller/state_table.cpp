// The catalogue of the controller: every pass runs these blocks in this order, and each block
// tests the mask path at the moment it is reached, so a block that changes the path hands over
// to any later block that recognises the new path within the same pass. New groups of masks
// add their blocks here, in catalogue order, and fill in the main screen's rules.
#include "controller/state_table.h"

#include "controller/calls/call_start.h"
#include "controller/calls/category_step.h"
#include "controller/calls/channel_step.h"
#include "controller/calls/station_list.h"
#include "controller/calls/summary.h"
#include "controller/calls/transmission.h"
#include "controller/calls/waiting_screens.h"
#include "controller/editor/id_input.h"
#include "controller/editor/position_input.h"
#include "controller/editor/text_input.h"
#include "controller/logs/received_log.h"
#include "controller/logs/sent_log.h"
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
#include "controller/reception/acknowledgement_menu.h"
#include "controller/reception/acknowledgement_result.h"
#include "controller/reception/alarm_screen.h"
#include "controller/reception/call_details.h"
#include "controller/reception/call_summary.h"
#include "controller/reception/log_deletion.h"
#include "controller/reception/received_test_call.h"

namespace brelvan {
namespace {

constexpr StateBlock kStateBlocks[] = {
    {"POWERON1", power_on_1},
    {"POWERON2", power_on_2},
    {"POWERON3", power_on_3},
    {"CH16 key", ch16_rule},
    {"call channel", call_channel_rule},
    {"main channel screen, MENU key", main_channel_screen},
    {"CHAN", chan_screen},
    {"PA", pa_screen},
    {"RX", rx_volume_screen},
    {"HORN", horn_screen},
    {"HORN|BEEP", horn_beep_screen},
    {"AQUA", aqua_screen},
    {"VOLUME", volume_screen},
    {"SETSTERN", set_stern},
    {"SETSTERNPLAY", set_stern_play},
    {"SETSTERNFLAG", set_stern_flag},
    {"SETCALLCHANNEL1", set_call_channel_1},
    {"SETCALLCHANNEL2", set_call_channel_2},
    {"CHANNAME", channel_name_screen},
    {"CHANNAME|INPUTV", channel_name_store},
    {"SQUELCH", squelch_screen},
    {"MCHANNEL", channel_selection_screen},
    {"M", root_menu},
    {"M0", dsc_calls_prepare},
    {"M0A", dsc_calls_menu},
    // The calls of DSC CALLS: start, station list (the ID typed by hand finishes through the
    // editor's "IM"), category, channel, summary, sending, waiting and acceptance.
    {"M0A1, M0A3, M0A4, M0A8", call_start},
    {"TS", station_list},
    {"PR", category_step},
    {"CH", channel_step},
    {"VBSC", summary_prepare},
    {"SC", summary},
    {"SEND", transmission},
    {"WFA", waiting_for_acknowledgement},
    {"ACPT", acceptance_screen},
    // The call logs: each building pass hands over to its list in the same pass.
    {"M0A6, RCVDLOG", received_log_prepare},
    {"M0A6A, RCVDLOG2", received_log_folders},
    {"M0A6A0, RCVDLOG20", distress_log_prepare},
    {"M0A6A1, RCVDLOG21", other_log_prepare},
    {"M0A6A0A, RCVDLOG20A, M0A6A1A, RCVDLOG21A", received_log_list},
    {"M0A7", sent_log_prepare},
    {"M0A7A", sent_log_list},
    // Text input editor: the position input's steps, paths ending with "|INPUT" (text) and
    // with "IM" (ship and station IDs).
    {"POSINPUTLAT, CSPOSINPUTLAT, |LON, |PTIME", position_input_open_step},
    {"POSINPUTLAT2, |LON2, |PTIME2", position_input},
    {"|INPUT", text_input},
    {"IM", id_input},
    // Reception: the alarm, what follows it, the acknowledgement menu and its answers (Able
    // to Comply hands over to Propose New Channel in the same pass), the details (step 1
    // hands over to step 2), and the deletion of a logged call behind its confirmation.
    {"RECEIVE", receive_alarm_screen},
    {"RECEIVE_ACKABL", acknowledgement_able},
    {"RECEIVE_ACKUNABL", acknowledgement_unable},
    {"RECEIVE_TEST", received_test_call},
    {"RECEIVE1", received_call_summary},
    {"RECEIVEACK", acknowledgement_menu_prepare},
    {"RECEIVEACKM", acknowledgement_menu},
    {"RECEIVEACKM0", able_to_comply},
    {"RECEIVEACKM1", unable_to_comply},
    {"RECEIVEACKM2", propose_new_channel},
    {"GETACKCHAN", acknowledgement_channel},
    {"RECEIVE2", acknowledgement_summary_back},
    {"RECEIVEINFO, RECEIVE-INFO, RCVLOG-INFO", call_details_prepare},
    {"RECEIVEINFO2, RECEIVE-INFO2, RCVLOG-INFO2", call_details},
    {"AREYOUSURE", delete_confirmation},
    {"|DODELETE", delete_log_entry},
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

}  // namespace brelvan
