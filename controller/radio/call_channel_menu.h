// Setting a new call channel: CH16/C held for 1 s while the call channel is shown starts the
// star beep; when it has ended (10 s with the sounds off) the NEW CALL CHAN screen lets the
// arrows choose the channel, and ENT or CLEAR select it.
#pragma once

namespace brelvan {

class Controller;

inline constexpr double kNewCallChannelWaitSeconds = 10.0;

// "SETCALLCHANNEL1": waits for the end of the star beep, at most 10 s from the CH16 press.
void set_call_channel_1(Controller& c);
// "SETCALLCHANNEL2": the NEW CALL CHAN screen. Every step changes the call channel of the
// current group at once; ENT or CLEAR select it.
void set_call_channel_2(Controller& c);

}  // namespace brelvan
