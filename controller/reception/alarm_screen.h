// "RECEIVE": the alarm the reception poll switches the controller to when a call for this
// station has arrived. The texts blink once a second (shown in the second half of it), the
// alarm sound starts again each time it has played to its end, and any soft key silences the
// alarm and opens what follows for the kind of call: the test call's screen, the summary of
// a call, or the result of an own call that has been acknowledged.
#pragma once

#include <string>

#include "station/records.h"

namespace brelvan {

class Controller;

// The path after the alarm is silenced: "RECEIVE_TEST" for a test call; "RECEIVE1" for an
// individual call, a distress call or any call that is no acknowledgement; otherwise (an
// acknowledgement of another kind) "RECEIVE_ACKABL" when it complies, else
// "RECEIVE_ACKUNABL".
std::string path_after_alarm(const EtherRecord& call);

// The block of the whole path "RECEIVE".
void receive_alarm_screen(Controller& c);

}  // namespace brelvan
