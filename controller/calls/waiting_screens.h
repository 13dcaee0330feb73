// The screens after a call has gone out or a call has been accepted: "WFA" waits for the
// acknowledgement of the outgoing call (it has no time-out; EXIT, MENU, CH16 or a reception
// end it), "ACPT" shows an accepted distress, all-ships or relay call. Both show the time
// elapsed since the call.
#pragma once

#include <string>

namespace brelvan {

class Controller;
class Lcd;

// Pieces of these screens that the screens of a received acknowledgement share.
// Arial at a size, bold as it is.
void select_arial(Lcd& lcd, int pointSize);
// "25W" and the working channel in large digits.
void power_and_channel(Lcd& lcd, int channel);
// The two frames around the call's lines.
void line_frames(Lcd& lcd);
// The soft-key band of the band text from its first label, and the copy to the display.
void finish_call_screen(Controller& c, const char* band);

// The difference of two date-times (days) as "hh:mm:ss"; nothing before from counts 0.
std::string elapsed_text(double from, double to);
// The same on a clock of one day: after 24 hours it starts again at 00:00:00.
std::string elapsed_text_of_day(double from, double to);

// The block of the whole path "WFA".
void waiting_for_acknowledgement(Controller& c);
// The block of paths whose last mask is "ACPT".
void acceptance_screen(Controller& c);

}  // namespace brelvan
