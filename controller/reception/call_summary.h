// "RECEIVE1": the call after its alarm was silenced: what it is, who sent it, its channel (the
// nature of a distress alert) and the time since the reception. IGN (soft key 1) ignores it,
// soft key 2 opens its details, soft key 4 answers it: accepting a distress, all-ships or
// relay call, showing the result of an own call that was acknowledged, or opening the
// acknowledgement menu for any other call.
#pragma once

#include <string>

#include "station/records.h"

namespace brelvan {

class Controller;

// Soft key 4 on the summary, or ACPT/ACK on the details opened from it: accepts or
// acknowledges the incoming call. An individual acknowledgement shows its result; a
// distress, all-ships or relay call is accepted ("ACPT" pushed onto "RECEIVE1", a distress
// cancel replaces the path); any other call gets its acknowledgement prepared in the
// outgoing call and the acknowledgement menu pushed onto menuPath.
void answer_received_call(Controller& c, const std::string& menuPath);

// Prepares the acknowledgement of the incoming call in the outgoing call (its channel, the
// sender as addressee, its category, the acknowledgement flag, the caller name) and pushes
// the acknowledgement menu onto menuPath.
void open_acknowledgement_menu(Controller& c, const std::string& menuPath);

// The title of the acceptance screen for a call.
const char* acceptance_title(const EtherRecord& call);

// The block of the whole path "RECEIVE1".
void received_call_summary(Controller& c);

}  // namespace brelvan
