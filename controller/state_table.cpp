// The catalogue of the controller: every pass runs these blocks in this order, and each block
// tests the mask path at the moment it is reached, so a block that changes the path hands over
// to any later block that recognises the new path within the same pass. New groups of masks
// add their blocks here, in catalogue order, and fill in the main screen's rules.
#include "controller/state_table.h"

#include <algorithm>
#include "controller/address_book/address_book.h"
#include "controller/calls/acknowledgement_lists.h"
#include "controller/calls/call_start.h"
#include "controller/calls/category_step.h"
#include "controller/calls/channel_step.h"
#include "controller/calls/relay_distress_list.h"
#include "controller/calls/relay_summary.h"
#include "controller/calls/relay_to_station.h"
#include "controller/calls/station_list.h"
#include "controller/calls/summary.h"
#include "controller/calls/transmission.h"
#include "controller/calls/waiting_screens.h"
#include "controller/distress/cancel_screens.h"
#include "controller/distress/countdown.h"
#include "controller/distress/distress_request.h"
#include "controller/distress/nature_step.h"
#include "controller/distress/position_step.h"
#include "controller/distress/waiting_for_ack.h"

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
#include "controller/settings/choice_screens.h"
#include "controller/settings/display_levels.h"
#include "controller/settings/display_test.h"
#include "controller/settings/mmsi_gps_info.h"
#include "controller/settings/settings_menus.h"
#include "controller/settings/utc_offset.h"

namespace brelvan {
namespace {

// The address books below DSC SETTINGS, both books alike.
constexpr auto address_book_paths = path_begins_with_one_of<"M1|IID", "M1|GID">;

// The relay's two ID entries when BACK returns to them.
bool relay_id_entries(const MaskPath& path) {
    return path == "M0A0A|0IM" || path.last_mask_view() == "DRDTRSIDIM";
}

// The nature list of the designated alert and of the relay.
bool designated_or_relay_nature_list(const MaskPath& path) {
    return path == "M0A5A" || path.last_mask_view() == "DRREASONA";
}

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
    // The distress key's alert: the countdown while it is held, then waiting for the
    // acknowledgement with its pause and the two cancel steps.
    {"call held during the distress countdown", distress_held_call, no_path},
    {"DISTRESS", distress_countdown, last_mask_is<"DISTRESS">},
    {"DISTRESS|WAITACK", distress_waiting, path_is<"DISTRESS|WAITACK">},
    {"DISTRESS|WAITACK|PAUSE", distress_pause, path_is<"DISTRESS|WAITACK|PAUSE">},
    {"DISTRESS|WAITACK|CANCEL", distress_cancel, path_is<"DISTRESS|WAITACK|CANCEL">},
    {"DISTRESS|WAITACK|CANCEL|CANCEL2", distress_cancel_final,
     path_is<"DISTRESS|WAITACK|CANCEL|CANCEL2">},
    {"M0A", dsc_calls_menu, path_is<"M0A">},
    // The calls of DSC CALLS: start, station list (the ID typed by hand finishes through the
    // editor's "IM"), category, channel, summary, sending, waiting and acceptance.
    {"M0A1, M0A3, M0A4, M0A8", call_start, path_is_one_of<"M0A1", "M0A3", "M0A4", "M0A8">},
    {"TS", station_list, path_ends_in<"TS">},
    {"PR", category_step, path_ends_in<"PR">},
    {"CH", channel_step, last_mask_is<"CH">},
    {"VBSC", summary_prepare, path_ends_in<"VBSC">},
    {"SC", summary, path_ends_in<"SC">},
    {"SEND", transmission, path_ends_in<"SEND">},
    {"WFA", waiting_for_acknowledgement, path_is<"WFA">},
    {"ACPT", acceptance_screen, last_mask_is<"ACPT">},
    // The calls of DSC CALLS that answer a logged call or relay a distress alert: the
    // Individual ACK list hands over to the acknowledgement menu of the reception, the Test
    // ACK list to the summary; the relay shares the ID entry, the distress alert's nature
    // list and position step, and the sending step.
    {"M0A0", relay_start, path_is<"M0A0">},
    {"M0A2, M0A9", acknowledgement_list_start, path_is_one_of<"M0A2", "M0A9">},
    {"M0A0A", relay_to_station, path_is<"M0A0A">},
    {"M0A0A|0, M0A0A|1", relay_addressee, path_is_one_of<"M0A0A|0", "M0A0A|1">},
    {"DISTRESSLIST", relay_distress_list_start, last_mask_is<"DISTRESSLIST">},
    {"DISTRESSLISTA", relay_distress_list, last_mask_is<"DISTRESSLISTA">},
    {"DRDTRSID", relay_distress_id, last_mask_is<"DRDTRSID">},
    {"M0A0A|0IM, DRDTRSIDIM", relay_id_entry_return, relay_id_entries},
    {"DRREASON", relay_nature_start, last_mask_is<"DRREASON">},
    {"SHOWDRCALL", relay_summary_prepare, last_mask_is<"SHOWDRCALL">},
    {"SHOWDRCALLA", relay_summary, last_mask_is<"SHOWDRCALLA">},
    {"M0A2A, M0A9A", acknowledgement_list, last_mask_is_one_of<"M0A2A", "M0A9A">},
    // The call logs: each building pass hands over to its list in the same pass.
    {"M0A6, RCVDLOG", received_log_prepare, path_is_one_of<"M0A6", "RCVDLOG">},
    {"M0A6A, RCVDLOG2", received_log_folders, path_is_one_of<"M0A6A", "RCVDLOG2">},
    {"M0A6A0, RCVDLOG20", distress_log_prepare, path_is_one_of<"M0A6A0", "RCVDLOG20">},
    {"M0A6A1, RCVDLOG21", other_log_prepare, path_is_one_of<"M0A6A1", "RCVDLOG21">},
    {"M0A6A0A, RCVDLOG20A, M0A6A1A, RCVDLOG21A", received_log_list,
     path_is_one_of<"M0A6A0A", "RCVDLOG20A", "M0A6A1A", "RCVDLOG21A">},
    {"M0A7", sent_log_prepare, path_is<"M0A7">},
    {"M0A7A", sent_log_list, path_is<"M0A7A">},
    // Settings menus and their screens.
    {"M1", dsc_settings_menu, path_is<"M1">},
    {"M2", radio_settings_prepare, path_is<"M2">},
    {"M2A", radio_settings_menu, path_is<"M2A">},
    {"M3", configuration_prepare, path_is<"M3">},
    {"M3A", configuration_menu, path_is<"M3A">},
    {"DUALTRIWATCH, CHANGROUP, KEYBEEP, NOICECANCEL0, NOICECANCEL1", choice_screen_open,
     last_mask_is_one_of<"DUALTRIWATCH", "CHANGROUP", "KEYBEEP", "NOICECANCEL0", "NOICECANCEL1">},
    {"DUALTRIWATCHA, CHANGROUPA, KEYBEEPA, NOICECANCEL0A, NOICECANCEL1A", choice_screen,
     last_mask_is_one_of<"DUALTRIWATCHA", "CHANGROUPA", "KEYBEEPA", "NOICECANCEL0A",
                         "NOICECANCEL1A">},
    {"NOICECANCEL", noise_cancel_list_open, last_mask_is<"NOICECANCEL">},
    {"NOICECANCELA", noise_cancel_list, last_mask_is<"NOICECANCELA">},
    {"BACKLIGHT, DISPLAYCONTRAST", display_level_screen,
     last_mask_is_one_of<"BACKLIGHT", "DISPLAYCONTRAST">},
    {"UTCOFFSET", utc_offset_open, last_mask_is<"UTCOFFSET">},
    {"UTCOFFSETA", utc_offset_editor, last_mask_is<"UTCOFFSETA">},
    {"DISPLAYTEST", display_test_screen, last_mask_is<"DISPLAYTEST">},
    // The editor's position input: its steps for the station (DSC SETTINGS) and the call.
    {"POSINPUTLAT, CSPOSINPUTLAT, |LON, |PTIME", position_input_open_step, position_input_opens},
    {"POSINPUTLAT2, |LON2, |PTIME2", position_input, position_input_runs},
    // The designated alert from DSC CALLS (nature, position, summary and the request to
    // hold the key); the relay's nature list and position step share the first two.
    {"M0A5", designated_alert_start, path_is<"M0A5">},
    {"M0A5A, DRREASONA", nature_step, designated_or_relay_nature_list},
    {"SHOWPOSITION, DRPOSITION", position_step, last_mask_is_one_of<"SHOWPOSITION", "DRPOSITION">},
    {"WAITFORDISTRESS", distress_request_prepare, last_mask_is<"WAITFORDISTRESS">},
    {"WAITFORDISTRESS2", distress_request, last_mask_is<"WAITFORDISTRESS2">},
    // The address books of DSC SETTINGS, both books alike; the editor's completions hand
    // over to the next step in the following pass.
    {"M1|IID, M1|GID", book_list_enter, address_book_paths},
    {"M1|IIDA, M1|GIDA", book_list, address_book_paths},
    {"M1|IIDA|DEL", book_delete_question, address_book_paths},
    {"M1|IIDA|DEL|A", book_delete_answer, address_book_paths},
    {"M1|IIDA|ADD, M1|IIDA|EDIT", book_mmsi_step, address_book_paths},
    {"M1|IIDA|ADD|INPUT|A, M1|IIDA|EDIT|INPUT|A", book_name_step, address_book_paths},
    {"M1|IIDA|ADD|INPUT|A|INPUT|V, M1|IIDA|EDIT|INPUT|A|INPUT|V", book_store, address_book_paths},
    // Text input editor: paths ending with "|INPUT" (text) and with "IM" (ship and station
    // IDs).
    {"|INPUT", text_input, path_ends_in<"|INPUT">},
    {"IM", id_input, path_ends_in<"IM">},
    {"M4", mmsi_gps_info_open, path_is<"M4">},
    {"M4SHOW", mmsi_gps_info, path_ends_in<"M4SHOW">},
    // Reception: the alarm, what follows it, the acknowledgement menu and its answers (Able
    // to Comply hands over to Propose New Channel in the same pass), the details (step 1
    // hands over to step 2), and the deletion of a logged call behind its confirmation.
    {"RECEIVE", receive_alarm_screen, path_is<"RECEIVE">},
    {"RECEIVE_ACKABL", acknowledgement_able, path_is<"RECEIVE_ACKABL">},
    {"RECEIVE_ACKUNABL", acknowledgement_unable, path_is<"RECEIVE_ACKUNABL">},
    {"RECEIVE_TEST", received_test_call, path_is<"RECEIVE_TEST">},
    {"RECEIVE1", received_call_summary, path_is<"RECEIVE1">},
    {"RECEIVEACK", acknowledgement_menu_prepare, path_ends_in<"RECEIVEACK">},
    {"RECEIVEACKM", acknowledgement_menu, path_ends_in<"RECEIVEACKM">},
    {"RECEIVEACKM0", able_to_comply, path_ends_in<"RECEIVEACKM0">},
    {"RECEIVEACKM1", unable_to_comply, path_ends_in<"RECEIVEACKM1">},
    {"RECEIVEACKM2", propose_new_channel, path_ends_in<"RECEIVEACKM2">},
    {"GETACKCHAN", acknowledgement_channel, path_ends_in<"GETACKCHAN">},
    {"RECEIVE2", acknowledgement_summary_back, path_is<"RECEIVE2">},
    {"RECEIVEINFO, RECEIVE-INFO, RCVLOG-INFO", call_details_prepare,
     path_ends_in_one_of<"RECEIVEINFO", "RECEIVE-INFO", "RCVLOG-INFO">},
    {"RECEIVEINFO2, RECEIVE-INFO2, RCVLOG-INFO2", call_details,
     path_ends_in_one_of<"RECEIVEINFO2", "RECEIVE-INFO2", "RCVLOG-INFO2">},
    {"AREYOUSURE", delete_confirmation, last_mask_is<"AREYOUSURE">},
    {"|DODELETE", delete_log_entry, path_ends_in<"|DODELETE">},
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
