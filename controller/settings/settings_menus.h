// The settings menus below the root menu:
//   "M1"         DSC SETTINGS: Position Input (hidden while a GPS is present), Individual ID
//                and Group ID lead on; the other items only show fixed values.
//   "M2", "M2A"  RADIO SETTINGS: Dual/Tri-Watch and CHAN Group lead to their choice lists.
//   "M3", "M3A"  CONFIGURATION: backlight, contrast, key beep, UTC offset, noise cancel (M423
//                family only) and the display test (while the main window's Font-Test is
//                ticked).
// EXIT or soft key 3 leave for the channel screen, BACK or CLEAR return to the root menu; every
// menu comes back where it was left.
#pragma once

#include <string>

namespace brelvan {

class Controller;
struct StationSettings;

// The items of RADIO SETTINGS and CONFIGURATION for the station as it is now.
std::string radio_settings_items(const StationSettings& settings);
std::string configuration_items(const StationSettings& settings, bool displayTestOffered);

// "M1" (whole path).
void dsc_settings_menu(Controller& c);
// "M2" (whole path): loads RADIO SETTINGS at its remembered place and goes on to "M2A".
void radio_settings_prepare(Controller& c);
// "M2A" (whole path).
void radio_settings_menu(Controller& c);
// "M3" (whole path): loads CONFIGURATION at its remembered place and goes on to "M3A".
void configuration_prepare(Controller& c);
// "M3A" (whole path).
void configuration_menu(Controller& c);

}  // namespace brelvan
