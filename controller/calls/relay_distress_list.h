// The ship in distress of a relay: the distress list ("DISTRESSLIST" builds it for one pass,
// "DISTRESSLISTA" is the list) offers "Manual Input" and the alerts of the received distress
// log; "Manual Input" opens the ID entry "DRDTRSID" (with NO ID). A logged alert brings its
// nature and position along. Then "DRREASON" opens the nature list of the distress alert
// ("DRREASONA"), which goes on to the position step ("DRPOSITION") and the relay's summary.
#pragma once

#include "controller/editor/editor.h"

namespace brelvan {

class Controller;

inline constexpr char kDistressListMask[] = "DISTRESSLIST";
inline constexpr char kRelayNatureMask[] = "DRREASON";

// The ID entry of the ship in distress: nine dashes, NO ID puts them back.
IdInputRequest distress_id_request();

// The block of the last mask "DISTRESSLIST".
void relay_distress_list_start(Controller& c);
// The block of the last mask "DISTRESSLISTA".
void relay_distress_list(Controller& c);
// The block of the last mask "DRDTRSID": opens the ID entry.
void relay_distress_id(Controller& c);
// The block of the last mask "DRREASON": opens the nature list.
void relay_nature_start(Controller& c);

}  // namespace brelvan
