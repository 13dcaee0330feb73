// The position and time of a distress alert or relay as its screens and summaries show them:
// whole minutes, "54°12'N", "  7°35'E", "09:05 UTC".
#pragma once

#include <string>

#include "station/records.h"

namespace brelvan {

// A position is shown when it has a time (hour 0 or more) and both coordinates; a latitude
// or longitude below 0 is no position, whatever the time says.
bool has_distress_position(const PositionRecord& p);

// Degrees right-aligned in 2 characters, "°", two digits of minutes, "'", the hemisphere.
std::string distress_latitude_text(const PositionRecord& p);
// The same with the degrees in 3 characters.
std::string distress_longitude_text(const PositionRecord& p);
// "hh:mm UTC".
std::string distress_time_text(const PositionRecord& p);

}  // namespace brelvan
