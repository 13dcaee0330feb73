#include "station/position.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "station/text.h"

namespace brelvan {

namespace {

constexpr double kDegreesToRadians = std::numbers::pi / 180.0;
constexpr double kNauticalMilesPerDegree = 60.0;
// The arc cosine of a value near 1 loses digits: half a minute of arc comes out a few 1e-8 of
// a tenth short of 0.5 nm and would be cut to 0.4. This slack (in tenths of a mile) keeps
// whole tenths whole without rounding anything else up.
constexpr double kTruncationSlack = 1e-6;

int clamp_minutes_part(int value) {
    return value % 100 >= 60 ? value - value % 100 + kMinutesPartMax : value;
}

// Degrees*100 + minutes with a fraction in ten-thousandths of a minute, as plain degrees.
double to_degrees(std::int32_t value, std::int32_t fraction) {
    const int whole = value / 100;
    const int minutes = value % 100;
    return whole + (minutes + fraction / 10000.0) / 60.0;
}

double signed_latitude(const PositionRecord& r) {
    const double degrees = to_degrees(r.latitude, r.latitudeFraction);
    return r.latitudeHemisphere == "S" ? -degrees : degrees;
}

// East counts negative; an unknown letter counts as the record's default east.
double signed_longitude(const PositionRecord& r) {
    const double degrees = to_degrees(r.longitude, r.longitudeFraction);
    return r.longitudeHemisphere == "W" ? degrees : -degrees;
}

double sin_deg(double degrees) {
    return std::sin(degrees * kDegreesToRadians);
}
double cos_deg(double degrees) {
    return std::cos(degrees * kDegreesToRadians);
}
double acos_deg(double value) {
    return std::acos(std::clamp(value, -1.0, 1.0)) / kDegreesToRadians;
}

void draw_start_point(PositionRecord& r, int latitudeBase, int longitudeBase,
                      RandomSource& random) {
    r.latitude = latitudeBase + random.random(200);
    r.latitudeFraction = random.random(600);
    r.latitudeHemisphere = "N";
    r.longitude = longitudeBase + random.random(100);
    r.longitudeFraction = random.random(600);
    r.longitudeHemisphere = "E";
}

// Random walk from the start point until the range from the own ship lies in the window.
void search_distress_position(PositionRecord& r, const PositionRecord& ownPosition,
                              RandomSource& random) {
    draw_start_point(r, 5442, 800, random);
    for (int round = 0; round < kDistressSearchRounds; ++round) {
        r.latitude += random.random(600) - 300;
        r.longitude += random.random(600) - 300;
        clamp_to_area(r);
        if (!has_coordinates(ownPosition)) return;
        const double distance = range_and_bearing(ownPosition, r).distance;
        if (distance > kDistressRangeMin && distance < kDistressRangeMax) return;
    }
}

std::string time_stamp(double days) {
    const DateTimeParts t = decode_date_time(days);
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour,
                  t.minute);
    return cut(text, 12);
}

// The UTC time of the clock: its hour and minute, and its date and time as the stamp.
void stamp_utc_time(PositionRecord& r, const Clock& clock) {
    const double utc = clock.utc_now();
    const DateTimeParts parts = decode_date_time(utc);
    r.hour = parts.hour;
    r.minute = parts.minute;
    r.timeStamp = time_stamp(utc);
}

}  // namespace

bool has_coordinates(const PositionRecord& r) {
    return r.latitude >= 0 && r.longitude >= 0;
}

bool has_position(const PositionRecord& r) {
    return r.hour >= 0 && has_coordinates(r);
}

void clamp_to_area(PositionRecord& r) {
    r.latitude = std::clamp(r.latitude, kAreaLatitudeMin, kAreaLatitudeMax);
    r.longitude = std::clamp(r.longitude, kAreaLongitudeMin, kAreaLongitudeMax);
    r.latitude = clamp_minutes_part(r.latitude);
    r.longitude = clamp_minutes_part(r.longitude);
}

RangeBearing range_and_bearing(const PositionRecord& from, const PositionRecord& to) {
    const double latA = signed_latitude(from);
    const double lonA = signed_longitude(from);
    const double latB = signed_latitude(to);
    const double lonB = signed_longitude(to);
    if (latA == latB && lonA == lonB) return {0.0, 0.0};

    const double c =
        sin_deg(latA) * sin_deg(latB) + cos_deg(latA) * cos_deg(latB) * cos_deg(lonB - lonA);
    const double d = acos_deg(c);
    const double distance =
        std::trunc(d * kNauticalMilesPerDegree * 10.0 + kTruncationSlack) / 10.0;

    double bearing = 0.0;
    const double divisor = cos_deg(latA) * sin_deg(d);
    const double x = (sin_deg(latB) - sin_deg(latA) * cos_deg(d)) / divisor;
    if (divisor != 0.0 && std::isfinite(x)) {
        const double rounded = std::round(x * 100000.0) / 100000.0;
        if (rounded == -1.0) {
            bearing = 180.0;
        } else if (rounded == 1.0) {
            bearing = 0.0;
        } else {
            bearing = acos_deg(x);
        }
    }
    if (lonA - lonB < 0.0) bearing = 360.0 - bearing;
    return {distance, bearing};
}

void simulate_position(PositionRecord& r, bool gpsMode, const PositionRecord& ownPosition,
                       const Clock& clock, RandomSource& random) {
    if (gpsMode) {
        if (!has_coordinates(r)) draw_start_point(r, 5412, 725, random);
    } else {
        search_distress_position(r, ownPosition, random);
    }
    stamp_utc_time(r, clock);
    clamp_to_area(r);
}

std::string range_text(const PositionRecord& from, const PositionRecord& to) {
    if (!has_position(from) || !has_position(to)) return "RNG: ---.-nm";
    return "RNG: " + trim(real_text(range_and_bearing(from, to).distance, 4, 1)) + "nm";
}

std::string bearing_text(const PositionRecord& from, const PositionRecord& to) {
    if (!has_position(from) || !has_position(to)) return "BRG: ---.-\xB0";
    return "BRG: " + trim(real_text(range_and_bearing(from, to).bearing, 4, 1)) + "\xB0";
}

}  // namespace brelvan
