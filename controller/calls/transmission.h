// Sending the outgoing call (path ending with "SEND"). One pass shows "TRANSMITTING", puts
// the call in front of the transmitted log and hands it to the host, which sends it into the
// ether (reducing an intership channel to its two digits) and prints it. The screen stays for
// 3 s as a timed wait of the tick, keys pressed meanwhile are lost; then the step after the
// call follows: "WFA" for every call that waits for an acknowledgement, the main screen
// after an Unable to Comply or a test acknowledgement, "DISTRESS|WAITACK" after a distress
// alert. The distress alert, the acknowledgements and the relay send through the same step.
#pragma once

#include <string>

namespace brelvan {

class Controller;
struct EtherRecord;
struct Station;

inline constexpr double kTransmittingSeconds = 3.0;

// The block of paths ending with "SEND".
void transmission(Controller& c);

// The entry 1 of the transmitted log for the outgoing call: entries 1..49 move on, the time
// is the own position's "HHMM", or "----" without a position time.
void log_transmission(Station& station);

// The path that follows a sent call.
std::string path_after_transmission(const EtherRecord& call);

}  // namespace brelvan
