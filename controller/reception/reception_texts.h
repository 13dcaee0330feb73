// Texts the reception screens share: the working channel of a call, the time since the
// reception, and the distress cancel.
#pragma once

#include <string>

#include "station/records.h"

namespace brelvan {

class Controller;

// A distress alert cancelled by the ship that sent it: acknowledged, and its distress ID is
// its sender's MMSI.
bool is_self_cancel(const EtherRecord& call);

// "CH " and the channel as two digits, or "Channel not supported" for a channel that carries
// no DSC working traffic.
std::string reception_channel_text(int channel);

// The time since the reception as "hh:nn:ss"; after 24 hours it starts again at 00:00:00.
std::string since_reception_text(const Controller& c);

}  // namespace brelvan
