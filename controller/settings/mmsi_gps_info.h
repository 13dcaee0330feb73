// MMSI/GPS INFO ("M4", whole path, then the path ending with "M4SHOW"): the own MMSI, the
// ATIS number, the position and its time, fixed SOG and COG and the software version on an
// info page of eight lines, four at a time. UP and DOWN scroll, BACK or CLEAR return to the
// root menu, EXIT to the channel screen.
#pragma once

namespace brelvan {

class Controller;

inline constexpr int kInfoLines = 8;

// "M4": the page from its first line; the whole path becomes "M|M4SHOW".
void mmsi_gps_info_open(Controller& c);
// Paths ending with "M4SHOW".
void mmsi_gps_info(Controller& c);

}  // namespace brelvan
