// The position and time of a distress alert or relay as its screens and summaries show them:
// whole minutes, "54°12'N", "  7°35'E", "09:05 UTC".
#pragma once

#include <string>

#include "station/position.h"
#include "station/records.h"

namespace brelvan {

// Degrees right-aligned in 2 characters, "°", two digits of minutes, "'", the hemisphere.
std::string distress_latitude_text(const PositionRecord& p);
// The same with the degrees in 3 characters.
std::string distress_longitude_text(const PositionRecord& p);
// "hh:mm UTC".
std::string distress_time_text(const PositionRecord& p);

}  // namespace brelvan
