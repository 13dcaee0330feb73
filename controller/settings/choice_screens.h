// The choice lists of the settings, each a menu in the Choice layout with the current choice
// ticked and the soft keys EXIT, BACK and ENT:
//   "DUALTRIWATCH"  Dualwatch / Tri-watch                        (from RADIO SETTINGS)
//   "CHANGROUP"     INT / DSC / ATIS                             (from RADIO SETTINGS)
//   "KEYBEEP"       ON / OFF, written to the configuration at once (from CONFIGURATION)
//   "NOICECANCEL"   the noise-cancel list, RX and TX, leading to
//   "NOICECANCEL0"  RX: OFF / 1 / 2 / 3 and "NOICECANCEL1" TX: OFF / ON
// The mask opens its list on the current value and gains an "A"; ENT takes the choice and
// drops the "A" again, so the list opens anew with the new tick. BACK returns to the menu
// (the noise levels to the noise-cancel list), EXIT to the channel screen.
#pragma once

namespace brelvan {

class Controller;

// "DUALTRIWATCH", "CHANGROUP", "KEYBEEP", "NOICECANCEL0", "NOICECANCEL1" (last mask).
void choice_screen_open(Controller& c);
// The same masks with "A" (last mask).
void choice_screen(Controller& c);
// "NOICECANCEL" (last mask).
void noise_cancel_list_open(Controller& c);
// "NOICECANCELA" (last mask).
void noise_cancel_list(Controller& c);

}  // namespace brelvan
