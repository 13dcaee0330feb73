// The start of a call of this station in the outgoing call: nothing of the call before it
// stays. A distress alert leaves its distress MMSI, nature and position there, and an
// acknowledgement its comply flag and reason; a call of another kind must not carry them
// into the exchange file or the transmitted log.
#pragma once

#include <cstdint>

#include "station/records.h"

namespace brelvan {

struct Station;

// The outgoing call made afresh: this station as sender, the call type given, every other
// field empty or 0 (the position without a time, hour -1). The caller fills in what its kind
// of call uses.
EtherRecord& start_own_call(Station& station, std::uint8_t callType);

}  // namespace brelvan
