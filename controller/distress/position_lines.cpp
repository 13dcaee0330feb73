/*
 * Turns the parts of a PositionRecord into display text: latitude and longitude share one helper
 * and differ in the width of their degrees, while the time is built on its own.
 */
#include "controller/distress/position_lines.h"

#include "station/text.h"

namespace brelvan {
namespace {

constexpr char kDegreeSign = '\xB0';

// The value holds degrees times 100 plus whole minutes: 735 with width 3 splits into 7 and 35 and
// gives "  7°35'" before the hemisphere letter. An empty hemisphere adds no letter.
std::string coordinate_text(int value, int degreeWidth, const std::string& hemisphere) {
    return right_align(value / 100, degreeWidth) + kDegreeSign + zero_pad(value % 100, 2) + "'" +
           hemisphere.substr(0, 1);
}

}  // namespace

std::string distress_latitude_text(const PositionRecord& p) {
    return coordinate_text(p.latitude, 2, p.latitudeHemisphere);
}

std::string distress_longitude_text(const PositionRecord& p) {
    return coordinate_text(p.longitude, 3, p.longitudeHemisphere);
}

std::string distress_time_text(const PositionRecord& p) {
    return zero_pad(p.hour, 2) + ":" + zero_pad(p.minute, 2) + " UTC";
}

}  // namespace brelvan
