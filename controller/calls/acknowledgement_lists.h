// The two lists of DSC CALLS that answer a call of the received log: INDIVIDUAL ACK ("M0A2",
// the individual calls addressed to this station) and TEST ACK ("M0A9", its test calls).
// Each start lasts one pass and builds the list in log order ("M0A2A", "M0A9A"). ENT on an
// individual call hands it to the acknowledgement menu ("M0A2|RECEIVEACK"), ENT on a test
// call composes the test acknowledgement and shows its summary ("M0A9|VBSC"). A list without
// a call to answer shows "No Message", which cannot be chosen.
#pragma once

#include <string>

namespace brelvan {

class Controller;

// The block of the whole paths "M0A2" and "M0A9".
void acknowledgement_list_start(Controller& c);
// The block of the last masks "M0A2A" and "M0A9A".
void acknowledgement_list(Controller& c);

}  // namespace brelvan
