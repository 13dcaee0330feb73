// The texts an exercise file writes its values in: latitudes and longitudes as the set shows
// them ("54 10.5 N", "010 50.2 E"), times of day ("10:15") and MMSIs.
#pragma once

#include <optional>
#include <string_view>

#include "station/records.h"

namespace brelvan {

// Degrees, minutes with up to four decimals, hemisphere: "54 10.5 N" gives latitude 5410,
// fraction 5000, "N". Latitudes go to 90 degrees, longitudes to 180.
struct Coordinate {
    int value = 0;  // degrees * 100 + whole minutes
    int fraction = 0;
    char hemisphere = 'N';
};
std::optional<Coordinate> parse_latitude(std::string_view text);
std::optional<Coordinate> parse_longitude(std::string_view text);

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
};
// "hh:mm", 00:00 to 23:59.
std::optional<TimeOfDay> parse_time_of_day(std::string_view text);

// Exactly nine digits.
bool is_nine_digit_mmsi(std::string_view text);

}  // namespace brelvan
