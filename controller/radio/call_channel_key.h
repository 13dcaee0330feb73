// The CH16/C key on the main channel screen: a short press selects channel 16 (10 in ATIS),
// holding it 2 s selects the call channel of the channel group, and holding it 1 s while the
// call channel is shown starts the setting of a new call channel ("SETCALLCHANNEL1").
#pragma once

namespace brelvan {

class Controller;
struct StationSettings;

// The call channel slot of the current channel group (1..57 as the configuration keeps it).
int& call_channel_slot(StationSettings& settings);
// The same, settled on a channel: a stored slot without a channel (24..28) moves on to the
// next channel and is kept so, as NEW CALL CHAN does.
int settled_call_channel_slot(StationSettings& settings);
// Tunes the call channel of the current group and shows "CALL".
void select_call_channel(Controller& c);

// Whole seconds the CH16/C key has been held since its press on the main screen, the
// fraction cut off; 0 when the clock went back.
int ch16_held_seconds(const Controller& c);

// Every pass of the main screen while the CH16/C key is held there and still being timed.
void ch16_hold_rules(Controller& c);
// The CH16/C key released while still being timed: a short press gives KEY_CH16, a press of
// 2 s or more the call channel (or, with the call channel shown, the star beep).
void do_c16(Controller& c);

}  // namespace brelvan
