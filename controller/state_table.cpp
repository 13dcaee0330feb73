// The catalogue of the controller: every pass runs these blocks in this order, and each block
// tests the mask path at the moment it is reached, so a block that changes the path hands over
// to any later block that recognises the new path within the same pass. New groups of masks
// add their blocks here, in catalogue order, and fill in the main screen's rules.
#include "controller/state_table.h"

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
#include "controller/reception/alarm_screen.h"
#include "controller/settings/choice_screens.h"
#include "controller/settings/display_levels.h"
#include "controller/settings/display_test.h"
#include "controller/settings/mmsi_gps_info.h"
#include "controller/settings/settings_menus.h"
#include "controller/settings/utc_offset.h"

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
    // The distress key's alert: the countdown while it is held, then waiting for the
    // acknowledgement with its pause and the two cancel steps.
    {"call held during the distress countdown", distress_held_call},
    {"DISTRESS", distress_countdown},
    {"DISTRESS|WAITACK", distress_waiting},
    {"DISTRESS|WAITACK|PAUSE", distress_pause},
    {"DISTRESS|WAITACK|CANCEL", distress_cancel},
    {"DISTRESS|WAITACK|CANCEL|CANCEL2", distress_cancel_final},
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
    // The calls of DSC CALLS that answer a logged call or relay a distress alert: the
    // Individual ACK list hands over to the acknowledgement menu of the reception, the Test
    // ACK list to the summary; the relay shares the ID entry, the distress alert's nature
    // list and position step, and the sending step.
    {"M0A0", relay_start},
    {"M0A2, M0A9", acknowledgement_list_start},
    {"M0A0A", relay_to_station},
    {"M0A0A|0, M0A0A|1", relay_addressee},
    {"DISTRESSLIST", relay_distress_list_start},
    {"DISTRESSLISTA", relay_distress_list},
    {"DRDTRSID", relay_distress_id},
    {"M0A0A|0IM, DRDTRSIDIM", relay_id_entry_return},
    {"DRREASON", relay_nature_start},
    {"SHOWDRCALL", relay_summary_prepare},
    {"SHOWDRCALLA", relay_summary},
    {"M0A2A, M0A9A", acknowledgement_list},
    // The call logs: each building pass hands over to its list in the same pass.
    {"M0A6, RCVDLOG", received_log_prepare},
    {"M0A6A, RCVDLOG2", received_log_folders},
    {"M0A6A0, RCVDLOG20", distress_log_prepare},
    {"M0A6A1, RCVDLOG21", other_log_prepare},
    {"M0A6A0A, RCVDLOG20A, M0A6A1A, RCVDLOG21A", received_log_list},
    {"M0A7", sent_log_prepare},
    {"M0A7A", sent_log_list},
    // Settings menus and their screens.
    {"M1", dsc_settings_menu},
    {"M2", radio_settings_prepare},
    {"M2A", radio_settings_menu},
    {"M3", configuration_prepare},
    {"M3A", configuration_menu},
    {"DUALTRIWATCH, CHANGROUP, KEYBEEP, NOICECANCEL0, NOICECANCEL1", choice_screen_open},
    {"DUALTRIWATCHA, CHANGROUPA, KEYBEEPA, NOICECANCEL0A, NOICECANCEL1A", choice_screen},
    {"NOICECANCEL", noise_cancel_list_open},
    {"NOICECANCELA", noise_cancel_list},
    {"BACKLIGHT, DISPLAYCONTRAST", display_level_screen},
    {"UTCOFFSET", utc_offset_open},
    {"UTCOFFSETA", utc_offset_editor},
    {"DISPLAYTEST", display_test_screen},
    // The editor's position input: its steps for the station (DSC SETTINGS) and the call.
    {"POSINPUTLAT, CSPOSINPUTLAT, |LON, |PTIME", position_input_open_step},
    {"POSINPUTLAT2, |LON2, |PTIME2", position_input},
    // The designated alert from DSC CALLS (nature, position, summary and the request to
    // hold the key); the relay's nature list and position step share the first two.
    {"M0A5", designated_alert_start},
    {"M0A5A, DRREASONA", nature_step},
    {"SHOWPOSITION, DRPOSITION", position_step},
    {"WAITFORDISTRESS", distress_request_prepare},
    {"WAITFORDISTRESS2", distress_request},
    // The address books of DSC SETTINGS, both books alike; the editor's completions hand
    // over to the next step in the following pass.
    {"M1|IID, M1|GID", book_list_enter},
    {"M1|IIDA, M1|GIDA", book_list},
    {"M1|IIDA|DEL", book_delete_question},
    {"M1|IIDA|DEL|A", book_delete_answer},
    {"M1|IIDA|ADD, M1|IIDA|EDIT", book_mmsi_step},
    {"M1|IIDA|ADD|INPUT|A, M1|IIDA|EDIT|INPUT|A", book_name_step},
    {"M1|IIDA|ADD|INPUT|A|INPUT|V, M1|IIDA|EDIT|INPUT|A|INPUT|V", book_store},
    // Text input editor: paths ending with "|INPUT" (text) and with "IM" (ship and station
    // IDs).
    {"|INPUT", text_input},
    {"IM", id_input},
    {"M4", mmsi_gps_info_open},
    {"M4SHOW", mmsi_gps_info},
    // Reception.
    {"RECEIVE", receive_alarm_screen},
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
