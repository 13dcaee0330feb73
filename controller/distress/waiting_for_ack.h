// After the alert: "DISTRESS|WAITACK" waits for an acknowledgement and sends the alert again
// every 4 minutes, counted from the end of the countdown. The soft keys show two of the four
// functions CANCEL, RESEND, PAUSE and INFO, LEFT and RIGHT turn the ring. RESEND sends at
// once without moving the next automatic transmission; "DISTRESS|WAITACK|PAUSE" holds the
// repetition and moves it by the length of the pause. Only a reception, the cancel call or
// CH16 / F12 end the waiting: MENU does not leave it.
#pragma once

namespace brelvan {

class Controller;

// The block of the whole path "DISTRESS|WAITACK".
void distress_waiting(Controller& c);
// The block of the whole path "DISTRESS|WAITACK|PAUSE".
void distress_pause(Controller& c);

// The name of a function of the ring, 1..4 ("CANCEL" .. "INFO").
const char* ring_function_name(int function);

}  // namespace brelvan
