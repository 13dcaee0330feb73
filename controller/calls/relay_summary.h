// The summary of a distress relay before it is sent: "SHOWDRCALL" fills the page for one pass
// (the ship in distress, the addressee, the nature, the position and time or that there is
// none, "Telephony"), "SHOWDRCALLA" shows it: UP and DOWN scroll, BACK returns to the position
// step, soft key 4 (CALL) sends the relay.
#pragma once

namespace brelvan {

class Controller;
struct ScreenTexts;
struct Station;

// The relay's summary lines from the outgoing call.
void fill_relay_summary(ScreenTexts& texts, const Station& station);

// The block of the last mask "SHOWDRCALL".
void relay_summary_prepare(Controller& c);
// The block of the last mask "SHOWDRCALLA".
void relay_summary(Controller& c);

}  // namespace brelvan
