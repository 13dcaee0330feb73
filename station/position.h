// Positions inside the simulated sea area (54°00'N..55°00'N, 6°00'E..8°20'E): the own ship's
// position under a simulated GPS, a simulated ship's distress position, and the great-circle
// range and bearing between two positions.
#pragma once

#include <string>

#include "station/clock.h"
#include "station/random.h"
#include "station/records.h"

namespace brelvan {

// Sea-area bounds in degrees*100 + minutes.
inline constexpr int kAreaLatitudeMin = 5400;
inline constexpr int kAreaLatitudeMax = 5500;
inline constexpr int kAreaLongitudeMin = 600;
inline constexpr int kAreaLongitudeMax = 820;
inline constexpr int kMinutesPartMax = 59;

// A distress position is searched within this window of range from the own ship (nm, both
// ends excluded), for at most kDistressSearchRounds steps of the random walk.
inline constexpr double kDistressRangeMin = 0.2;
inline constexpr double kDistressRangeMax = 40.0;
inline constexpr int kDistressSearchRounds = 1000;

// Pulls latitude and longitude to the nearest area edge, then replaces a minutes part of 60
// or more by 59. Fractions and hemispheres stay as they are.
void clamp_to_area(PositionRecord& r);

// A record holds a position when neither its latitude nor its longitude is below 0 (the
// value that stands for "none"), and a time when its hour is 0 or more. A record without a
// time has no position either.
bool has_coordinates(const PositionRecord& r);
bool has_position(const PositionRecord& r);

struct RangeBearing {
    double distance;  // nautical miles, cut off to 0.1
    double bearing;   // degrees 0..360 from `from` to `to`
};

// Spherical law of cosines with 1° of arc = 60 nm. Identical positions give 0 and 0.
RangeBearing range_and_bearing(const PositionRecord& from, const PositionRecord& to);

// GPS mode: draws the own position when it has no coordinates yet, otherwise keeps it.
// Without GPS mode: draws a distress position 0.2..40 nm from ownPosition (anywhere in the
// area when the own ship has no coordinates, or after kDistressSearchRounds steps without a
// hit). Both modes
// then stamp the record with the clock's UTC time (hour, minute and the stamp's date and
// time, in the computer's time zone) and clamp it.
void simulate_position(PositionRecord& r, bool gpsMode, const PositionRecord& ownPosition,
                       const Clock& clock, RandomSource& random);

// The reception screen's texts: "RNG: 12,3nm" and "BRG: 270,0°" (degree sign cp1252 0xB0),
// or "RNG: ---.-nm" and "BRG: ---.-°" when either record has no position (has_position).
std::string range_text(const PositionRecord& from, const PositionRecord& to);
std::string bearing_text(const PositionRecord& from, const PositionRecord& to);

}  // namespace brelvan
