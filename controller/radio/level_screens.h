// The level screens of the knob and the RX soft key (VOLUME, SQUELCH, RX) and the channel
// selection screen of the knob (MCHANNEL). Levels run from 0 to 20; the knob turns in level
// mode, so it gives LEFT and RIGHT here.
#pragma once

namespace brelvan {

class Controller;

inline constexpr int kLevelMaximum = 20;
inline constexpr double kLevelScreenTimeoutSeconds = 4.0;

// "VOLUME" (last mask): the volume; ENT goes on to the squelch; 4 s without a fresh key
// press return to the main screen.
void volume_screen(Controller& c);
// "SQUELCH" (last mask): the squelch, which also opens the receiver noise below 2 and
// closes it above 2; ENT goes on to the channel selection; 4 s time-out.
void squelch_screen(Controller& c);
// "RX" (whole path): the RX speaker volume; only CLEAR (or MENU) leaves, the key is not
// consumed and the screen never times out.
void rx_volume_screen(Controller& c);
// "MCHANNEL" (last mask): the channel chosen with the knob or the arrows; ENT or CLEAR
// return to the main screen; 4 s time-out.
void channel_selection_screen(Controller& c);

}  // namespace brelvan
