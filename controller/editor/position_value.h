// The three values of the position input as the editor shows them, and the checks that
// store them. Latitude "DD°MM.mmmmH" (11 characters), longitude "DDD°MM.mmmmH" (12), time
// "HH:MM" (5); the degree sign is the cp1252 byte 0xB0. A character that is not a digit
// ("-") counts as 0 when a number is read.
#pragma once

#include <string>

#include "station/records.h"

namespace brelvan {

enum class PositionStep { Latitude, Longitude, Time };

// The step a mode of the editor stands for (1 latitude, 2 longitude, 3 time).
PositionStep position_step_of_mode(int mode);

// "--°--.----N", "---°--.----W", "--:--".
std::string blank_pattern(PositionStep step);
// The stored value of a step as the editor opens it: the blank pattern while the latitude or
// longitude is 0 or less, or while the hour is below 0.
std::string position_step_value(PositionStep step, const PositionRecord& position);

// Cursor positions (1-based) of the value.
int value_length(PositionStep step);
bool is_digit_position(PositionStep step, int position);
// The hemisphere letter: latitude 11, longitude 12; the time has none (0).
int letter_position(PositionStep step);
// The next and the previous position that is not a fixed character ("°", ".", ":"); the
// position itself at either end.
int next_editable(PositionStep step, int position);
int previous_editable(PositionStep step, int position);

// FINISH: checks the value and, when it is accepted, stores it in the position. Refused
// values change nothing. Latitude: degrees below 90 (or exactly "90°00.0000"), minutes below
// 60. Longitude: degrees below 180 (or exactly "180°00.0000"), minutes below 60. Time: hours
// below 24, minutes below 60.
bool store_position_step(PositionStep step, const std::string& value, PositionRecord& position);

}  // namespace brelvan
