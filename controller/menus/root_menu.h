// The root menu (mask "M"): MENU on the channel screen opens it. With DSC it offers DSC-Calls,
// DSC Settings, Radio Settings, Configuration and MMSI/GPS Info; without DSC (group ATIS, or
// INT without DSC) only the last three. The same item always leads to the same mask, "M0" to
// "M4", and both variants share one remembered cursor.
#pragma once

namespace brelvan {

class Controller;
struct StationSettings;

// DSC calls can be made in group DSC, and in group INT when INT_DSC is on.
bool dsc_available(const StationSettings& settings);

// KEY_MENU on the channel screen.
void open_root_menu(Controller& c);
// The block of mask "M".
void root_menu(Controller& c);
// Loads the DSC SETTINGS menu into the menu view at its remembered place.
void load_dsc_settings_menu(Controller& c);

}  // namespace brelvan
