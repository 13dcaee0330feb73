// The screens after a call has gone out or a call has been accepted: "WFA" waits for the
// acknowledgement of the outgoing call (it has no time-out; EXIT, MENU, CH16 or a reception
// end it), "ACPT" shows an accepted distress, all-ships or relay call. Both show the time
// elapsed since the call.
#pragma once

#include <string>

namespace brelvan {

class Controller;

// The difference of two date-times (days) as "hh:mm:ss"; nothing before from counts 0.
std::string elapsed_text(double from, double to);

// The block of the whole path "WFA".
void waiting_for_acknowledgement(Controller& c);
// The block of paths whose last mask is "ACPT".
void acceptance_screen(Controller& c);

}  // namespace brelvan
