/*
 * Checks the arithmetic on positions and the simulator that makes them up. Coordinates are
 * integers of degrees * 100 + minutes, with a separate fraction in ten-thousandths of a minute and
 * a hemisphere letter. Range and bearing are compared with fixed values and with a separately
 * computed great-circle course, then as display text. The simulator runs with a fake clock and
 * with random sources that count or script their draws, so its results, the number of its draws
 * and its UTC time stamp can all be checked. It changes the record passed to it, and a position
 * already there affects what it draws.
 */
#include "station/position.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace brelvan {
namespace {

// Builds a complete position: at(5420, 2500, 700, 0) is 54°20.25' N, 7°00' E. A coordinate of -1
// stands for a missing one.
PositionRecord at(int latitude, int latitudeFraction, int longitude, int longitudeFraction,
                  const std::string& latitudeHemisphere = "N",
                  const std::string& longitudeHemisphere = "E") {
    PositionRecord r;
    // A set time is needed as well, since a record with hour -1 counts as having no position
    // whatever its coordinates say.
    r.hour = 12;
    r.minute = 0;
    r.latitude = latitude;
    r.latitudeFraction = latitudeFraction;
    r.latitudeHemisphere = latitudeHemisphere;
    r.longitude = longitude;
    r.longitudeFraction = longitudeFraction;
    r.longitudeHemisphere = longitudeHemisphere;
    return r;
}

// The bounds alone are not enough: 5475 lies between 5400 and 5500 as a number, but 75 is no valid
// count of minutes, so the last two digits are checked separately.
bool inside_area(const PositionRecord& r) {
    return r.latitude >= kAreaLatitudeMin && r.latitude <= kAreaLatitudeMax &&
           r.longitude >= kAreaLongitudeMin && r.longitude <= kAreaLongitudeMax &&
           r.latitude % 100 <= kMinutesPartMax && r.longitude % 100 <= kMinutesPartMax;
}

// Counts the draws a simulation makes from a seeded generator.
class CountingRandom final : public RandomSource {
  public:
    explicit CountingRandom(std::uint32_t seed) : inner_(seed) {}
    // Passes the inner generator's value on unchanged, so counting does not alter the sequence a
    // seed gives.
    int random(int n) override {
        ++draws;
        return inner_.random(n);
    }
    int draws = 0;

  private:
    SeededRandom inner_;
};

// Takes local time, not UTC. The simulator's stamp also depends on the offset set in the fake
// clock.
double local_time(int year, int month, int day, int hour, int minute, int second = 0) {
    DateTimeParts parts;
    parts.year = year;
    parts.month = month;
    parts.day = day;
    parts.hour = hour;
    parts.minute = minute;
    parts.second = second;
    return encode_date_time(parts);
}

TEST(ClampToArea, PullsToEdgesAndCapsTheMinutesPart) {
    struct Case {
        int latitude, longitude, wantLatitude, wantLongitude;
    };
    // Excess minutes are capped, not carried into the degrees: 5467 becomes 5459 and not 5507. A
    // missing coordinate of -1 lies below the lower edge and becomes that edge, so after clamping
    // it can no longer be told from a real position.
    const Case cases[] = {
        {5372, 865, 5400, 820},  // below and above the bounds
        {5467, 700, 5459, 700},  // minutes part 67
        {5599, 599, 5500, 600},  // beyond the opposite edges
        {5430, 775, 5430, 759},  // longitude minutes part 75
        {-1, -1, 5400, 600},     // no position yet
        {5460, 760, 5459, 759},  // exactly 60 minutes
    };
    for (const Case& c : cases) {
        // Odd fractions and the letters S and W are given so that any change to them would show;
        // only the two whole values may move.
        PositionRecord r = at(c.latitude, 1234, c.longitude, 4321, "S", "W");
        clamp_to_area(r);
        EXPECT_EQ(r.latitude, c.wantLatitude) << c.latitude;
        EXPECT_EQ(r.longitude, c.wantLongitude) << c.longitude;
        EXPECT_EQ(r.latitudeFraction, 1234);
        EXPECT_EQ(r.longitudeFraction, 4321);
        EXPECT_EQ(r.latitudeHemisphere, "S");
        EXPECT_EQ(r.longitudeHemisphere, "W");
    }
}

TEST(RangeAndBearing, Table) {
    struct Case {
        const char* name;
        PositionRecord from, to;
        double distance, distanceTolerance, bearing, bearingTolerance;
    };
    // Distances are cut to a tenth, not rounded. One degree of longitude at 54° is about 60 *
    // cos(54°) = 35.27 nm, so 35.2 is expected. Two identical points give a bearing of 0 and not
    // an undefined value.
    const Case cases[] = {
        {"north, 20.25 nm cut to 20.2", at(5400, 0, 700, 0), at(5420, 2500, 700, 0), 20.2, 0.0, 0.0,
         0.0},
        {"east", at(5400, 0, 700, 0), at(5400, 0, 800, 0), 35.2, 0.0, 90.0, 0.5},
        {"west", at(5400, 0, 700, 0), at(5400, 0, 600, 0), 35.2, 0.0, 270.0, 0.5},
        {"south", at(5420, 2500, 700, 0), at(5400, 0, 700, 0), 20.2, 0.0, 180.0, 0.0},
        {"identical", at(5433, 1234, 712, 4321), at(5433, 1234, 712, 4321), 0.0, 0.0, 0.0, 0.0},
        // Half a minute of latitude is 0.5 nm.
        {"fraction 5000", at(5400, 0, 700, 0), at(5400, 5000, 700, 0), 0.5, 0.0, 0.0, 0.0},
        // About 30 nm east and 20.25 nm north: north-east, about 36.2 nm on the flat chart.
        {"north-east", at(5400, 0, 700, 0), at(5420, 2500, 751, 0), 36.2, 0.3, 56.0, 1.0},
    };
    for (const Case& c : cases) {
        const RangeBearing rb = range_and_bearing(c.from, c.to);
        // The small addition lets a case with zero tolerance pass although a value such as 20.2
        // has no exact binary form.
        EXPECT_NEAR(rb.distance, c.distance, c.distanceTolerance + 1e-9) << c.name;
        EXPECT_NEAR(rb.bearing, c.bearing, c.bearingTolerance + 1e-9) << c.name;
    }
}

// The reference: the initial great-circle course by the arc tangent of its sine and cosine
// parts (east positive, clockwise from north), and the distance by the haversine, both on a
// sphere where 1 degree of arc is 60 nm.
struct Reference {
    double distance, bearing;
};
// Takes signed decimal degrees, north and east positive, and does no cutting, so the caller must
// allow for the tenth that range_and_bearing drops.
Reference reference_course(double latA, double lonA, double latB, double lonB) {
    constexpr double kRad = 3.14159265358979323846 / 180.0;
    const double p1 = latA * kRad, p2 = latB * kRad, dl = (lonB - lonA) * kRad;
    const double y = std::sin(dl) * std::cos(p2);
    const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
    // The east part comes first and the north part second, so the angle is measured clockwise from
    // north instead of anticlockwise from east.
    double bearing = std::atan2(y, x) / kRad;
    // The arc tangent returns -180 to 180 degrees. Courses with a west part come out negative and
    // are moved up: -90 becomes 270.
    if (bearing < 0.0) bearing += 360.0;
    // The haversine form stays accurate for short distances, where an arc cosine of a value close
    // to 1 would lose digits.
    const double h = std::pow(std::sin((p2 - p1) / 2), 2) +
                     std::cos(p1) * std::cos(p2) * std::pow(std::sin(dl / 2), 2);
    const double arc = 2.0 * std::asin(std::sqrt(h)) / kRad;
    // The arc is in degrees here, and 60 nm to the degree turns it into miles.
    return {arc * 60.0, bearing};
}

// From 54°30'N 7°10'E to points in every quadrant and on both axes of the chart.
TEST(RangeAndBearing, EveryQuadrantAgreesWithAnIndependentReference) {
    struct Case {
        const char* name;
        int latitude, longitude;  // degrees*100 + minutes, N and E
    };
    const Case cases[] = {
        {"north", 5450, 710}, {"north-east", 5445, 740}, {"east-north-east", 5435, 800},
        {"east", 5430, 750},  {"south-east", 5410, 740}, {"south-south-east", 5400, 720},
        {"south", 5405, 710}, {"south-west", 5415, 640}, {"west-south-west", 5425, 600},
        {"west", 5430, 630},  {"north-west", 5450, 640}, {"north-north-west", 5459, 700},
    };
    const PositionRecord from = at(5430, 0, 710, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first division is between integers and leaves the degrees, while 60.0 keeps the
        // minutes' fraction: 5445 gives 54 + 45 / 60.0 = 54.75.
        const double latB = c.latitude / 100 + c.latitude % 100 / 60.0;
        const double lonB = c.longitude / 100 + c.longitude % 100 / 60.0;
        // The start is 54°30' N, 7°10' E, the same point as the record above but written in
        // decimal degrees.
        const Reference want = reference_course(54.5, 7.0 + 10.0 / 60.0, latB, lonB);
        const RangeBearing rb = range_and_bearing(from, at(c.latitude, 0, c.longitude, 0));
        EXPECT_NEAR(rb.bearing, want.bearing, 1e-6);
        // Cut off to the tenth below the reference distance.
        EXPECT_LE(rb.distance, want.distance + 1e-6);
        // Together with the check above, this puts the result less than a tenth below the
        // reference and not above it, which is what cutting to tenths allows.
        EXPECT_GT(rb.distance, want.distance - 0.1);
    }
}

TEST(RangeAndBearing, WholeTenthsOfAMileAreNotCutShort) {
    // Along a meridian a tenth of a minute (fraction 1000) is exactly a tenth of a mile.
    for (int tenths = 1; tenths <= 300; ++tenths) {
        // Splits the tenths into whole minutes and a fraction: 37 gives 3 minutes and 7 * 1000,
        // that is 54°03.7' N, and a distance of 3.7 nm. The highest value, 300, is 30 minutes.
        const int minutes = tenths / 10;
        const RangeBearing rb = range_and_bearing(at(5400, 0, 700, 0),
                                                  at(5400 + minutes, (tenths % 10) * 1000, 700, 0));
        // A computed distance can fall just below a whole tenth, such as 0.29999999 for 0.3.
        // Cutting that without an allowance would give 0.2.
        EXPECT_NEAR(rb.distance, tenths / 10.0, 1e-9) << tenths;
    }
}

TEST(RangeAndBearing, HemisphereLettersGiveTheSigns) {
    // Across the equator and the prime meridian: 1° south-west of 0°30'N 0°30'E.
    const RangeBearing rb = range_and_bearing(at(30, 0, 30, 0), at(30, 0, 30, 0, "S", "W"));
    // The points differ only in their letters, which makes them 1° apart both ways: 60 * 1.41421 =
    // 84.85, cut to 84.8. If the letters were ignored, the distance would be 0.
    EXPECT_NEAR(rb.distance, 84.8, 0.11);
    EXPECT_NEAR(rb.bearing, 225.0, 0.5);
}

TEST(RangeAndBearing, DegenerateInputGivesFiniteValues) {
    // From the pole the bearing is undefined; tiny and damaged values must not give NaN.
    const PositionRecord pairs[][2] = {
        {at(9000, 0, 700, 0), at(5400, 0, 700, 0)},
        {at(5400, 0, 700, 0), at(5400, 1, 700, 1)},
        {at(2147483647, 2147483647, -2147483647, -2147483647), at(5400, 0, 700, 0)},
    };
    // No particular result is demanded, only finite numbers and a bearing from 0 to 360. The pairs
    // are a start at the pole, two points a ten-thousandth of a minute apart, and coordinates at
    // the limits of int.
    for (const auto& pair : pairs) {
        const RangeBearing rb = range_and_bearing(pair[0], pair[1]);
        EXPECT_TRUE(std::isfinite(rb.distance));
        EXPECT_TRUE(std::isfinite(rb.bearing));
        EXPECT_GE(rb.bearing, 0.0);
        EXPECT_LE(rb.bearing, 360.0);
    }
}

TEST(RangeAndBearingText, FormatsWithCommaAndDegreeSign) {
    const PositionRecord own = at(5400, 0, 700, 0);
    // The distance is 20.25 nm, so the text shows the value already cut to a tenth, with a comma
    // as the decimal sign.
    EXPECT_EQ(range_text(own, at(5420, 2500, 700, 0)), "RNG: 20,2nm");
    // The degree sign is the single byte B0, not its two-byte UTF-8 form.
    EXPECT_EQ(bearing_text(own, at(5420, 2500, 700, 0)), "BRG: 0,0\xB0");
    EXPECT_EQ(bearing_text(at(5420, 2500, 700, 0), own), "BRG: 180,0\xB0");
    EXPECT_EQ(range_text(own, own), "RNG: 0,0nm");

    PositionRecord none = own;
    // The coordinates stay filled in, so the hour alone must be enough to make the record count as
    // no position.
    none.hour = -1;
    // The placeholder has a dot where real values have a comma, and it appears when either end is
    // missing.
    EXPECT_EQ(range_text(none, own), "RNG: ---.-nm");
    EXPECT_EQ(range_text(own, none), "RNG: ---.-nm");
    EXPECT_EQ(bearing_text(none, own), "BRG: ---.-\xB0");
    EXPECT_EQ(bearing_text(own, none), "BRG: ---.-\xB0");

    // A time without latitude or longitude is no position either.
    for (PositionRecord timeOnly : {at(-1, 0, 700, 0), at(5400, 0, -1, 0)}) {
        EXPECT_EQ(range_text(timeOnly, own), "RNG: ---.-nm");
        EXPECT_EQ(range_text(own, timeOnly), "RNG: ---.-nm");
        EXPECT_EQ(bearing_text(timeOnly, own), "BRG: ---.-\xB0");
    }
}

class SimulatePosition : public ::testing::Test {
  protected:
    // The start time is 10:20:30 on 1 March 2024. Tests that care about the time zone set both the
    // time and the offset again.
    FakeClock clock_{local_time(2024, 3, 1, 10, 20, 30)};
};

TEST_F(SimulatePosition, DistressSearchStopsAfterOneStepWithoutOwnPosition) {
    PositionRecord own;  // latitude -1
    CountingRandom random(7);
    PositionRecord r;
    simulate_position(r, false, own, clock_, random);
    // Without an own position there is no range to test a candidate against, so the search must
    // not go on to its limit.
    EXPECT_EQ(random.draws, 6);  // start point (4) and one step (2)
    EXPECT_TRUE(inside_area(r));
    EXPECT_EQ(r.latitudeHemisphere, "N");
    EXPECT_EQ(r.longitudeHemisphere, "E");
}

TEST_F(SimulatePosition, DistressPositionLiesWithinRadioRange) {
    // The first point lies inside the area and the others are two opposite corners of it. From a
    // corner much of the surrounding circle falls outside the area, which makes a suitable point
    // harder to find.
    const PositionRecord owns[] = {at(5430, 0, 710, 0), at(5400, 0, 600, 0), at(5500, 0, 820, 0)};
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        for (const PositionRecord& own : owns) {
            SeededRandom random(seed);
            PositionRecord r;
            simulate_position(r, false, own, clock_, random);
            const double distance = range_and_bearing(own, r).distance;
            // Both limits are exclusive, and they are applied to the distance after it has been
            // cut to a tenth.
            EXPECT_GT(distance, kDistressRangeMin) << seed;
            EXPECT_LT(distance, kDistressRangeMax) << seed;
            EXPECT_TRUE(inside_area(r)) << seed;
        }
    }
}

TEST_F(SimulatePosition, DistressSearchEndsWhenOwnShipIsFarAway) {
    // The own ship is at 10° N, 100° W, so no point inside the area can be in range and only the
    // limit on rounds can end the search.
    const PositionRecord own = at(1000, 0, 10000, 0, "N", "W");
    CountingRandom random(3);
    PositionRecord r;
    simulate_position(r, false, own, clock_, random);
    // Four draws make the start point and each round adds two. The exact count shows that the
    // search used all its rounds and then stopped.
    EXPECT_EQ(random.draws, 4 + 2 * kDistressSearchRounds);
    // A search that fails still leaves a usable record: a point inside the area, with the time
    // set.
    EXPECT_TRUE(inside_area(r));
    EXPECT_EQ(r.hour, 10);
}

TEST_F(SimulatePosition, GpsDrawsOnlyWithoutPosition) {
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        CountingRandom random(seed);
        PositionRecord r;
        simulate_position(r, true, PositionRecord{}, clock_, random);
        EXPECT_EQ(random.draws, 4);
        EXPECT_TRUE(inside_area(r)) << seed;

        const PositionRecord first = r;
        // The clock is shared by all rounds and moves on a minute in each, so it also passes a
        // full hour during the test.
        clock_.advance_seconds(60);
        simulate_position(r, true, PositionRecord{}, clock_, random);
        // The counter runs on from the first call, so a total that is still four means the second
        // call drew nothing.
        EXPECT_EQ(random.draws, 4) << "an existing position is kept";
        EXPECT_EQ(r.latitude, first.latitude);
        EXPECT_EQ(r.longitude, first.longitude);
        EXPECT_EQ(r.latitudeFraction, first.latitudeFraction);
        // The remainder is needed: the first round starts at minute 20, the fortieth at minute 59,
        // and its next value is 0.
        EXPECT_EQ(r.minute, (first.minute + 1) % 60) << "the time follows the clock";
    }
}

// Hands out the given values in order and notes what range each draw asked for.
class ScriptedRandom final : public RandomSource {
  public:
    explicit ScriptedRandom(std::vector<int> values) : values_(std::move(values)) {}
    // Once the script is used up it returns 0 and goes on noting ranges, so an unexpected extra
    // draw shows up as a longer list and does not read past the end.
    int random(int n) override {
        ranges.push_back(n);
        return next_ < values_.size() ? values_[next_++] : 0;
    }
    std::vector<int> ranges;

  private:
    std::vector<int> values_;
    std::size_t next_ = 0;
};

// The draws of both modes: the GPS's first position from 54°12'N 7°25'E on, the distress
// start point from 54°42'N 8°00'E on, and each step of the distress search.
TEST_F(SimulatePosition, DrawsFollowTheirRanges) {
    struct Case {
        bool gps;
        std::vector<int> draws;
        int latitude, latitudeFraction, longitude, longitudeFraction;
        std::vector<int> ranges;
    };
    // GPS values are added to the start point: 5412 + 30 = 5442 and 725 + 20 = 745. With 199 and
    // 99 the sums 5611 and 824 are pulled to 5500 and 820; with 50 and 40 the sums 5462 and 765
    // become 5459 and 759. In a distress search the last two draws move the point by the draw less
    // 300, so 300 leaves it in place, while 299 and 301 turn 5452 and 810 into 5451 and 811.
    const Case cases[] = {
        {true, {0, 0, 0, 0}, 5412, 0, 725, 0, {200, 600, 100, 600}},
        {true, {30, 599, 20, 7}, 5442, 599, 745, 7, {200, 600, 100, 600}},
        {true, {199, 1, 99, 2}, 5500, 1, 820, 2, {200, 600, 100, 600}},  // pulled into the area
        {true, {50, 3, 40, 4}, 5459, 3, 759, 4, {200, 600, 100, 600}},   // minutes 59 at most
        // Without an own position the search stops after its first step.
        {false, {10, 5, 10, 6, 300, 300}, 5452, 5, 810, 6, {200, 600, 100, 600, 600, 600}},
        {false, {10, 5, 10, 6, 299, 301}, 5451, 5, 811, 6, {200, 600, 100, 600, 600, 600}},
        {false, {0, 0, 0, 0, 0, 0}, 5400, 0, 600, 0, {200, 600, 100, 600, 600, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gps ? "GPS" : "distress") + " " + std::to_string(c.draws[0]));
        ScriptedRandom random(c.draws);
        PositionRecord r;
        simulate_position(r, c.gps, PositionRecord{}, clock_, random);
        // The whole list is compared, so the order and number of the draws are fixed along with
        // their ranges. Another order would give the same seed a different position.
        EXPECT_EQ(random.ranges, c.ranges);
        EXPECT_EQ(r.latitude, c.latitude);
        EXPECT_EQ(r.latitudeFraction, c.latitudeFraction);
        EXPECT_EQ(r.latitudeHemisphere, "N");
        EXPECT_EQ(r.longitude, c.longitude);
        EXPECT_EQ(r.longitudeFraction, c.longitudeFraction);
        EXPECT_EQ(r.longitudeHemisphere, "E");
    }
}

TEST_F(SimulatePosition, WithoutLatitudeOrLongitudeGpsDrawsAndTheSearchStops) {
    // Each record has a valid time and one missing coordinate, which must be treated like a record
    // without any position.
    for (PositionRecord missing : {at(-1, 0, 700, 0), at(5430, 0, -1, 0)}) {
        CountingRandom gps(5);
        PositionRecord r = missing;
        simulate_position(r, true, PositionRecord{}, clock_, gps);
        EXPECT_EQ(gps.draws, 4) << "a position is drawn";
        EXPECT_TRUE(inside_area(r));

        // The incomplete record is now the own ship's. Six draws are the start point and a single
        // step, the same as with an empty record.
        CountingRandom search(7);
        PositionRecord distress;
        simulate_position(distress, false, missing, clock_, search);
        EXPECT_EQ(search.draws, 6) << "no range to search within";
    }
}

TEST_F(SimulatePosition, GpsPullsAHandEnteredPositionIntoTheArea) {
    CountingRandom random(1);
    // Latitude is below the area and longitude beyond it. The record still counts as a position,
    // so it is moved to the nearest edges without any draw, and its fractions stay as entered.
    PositionRecord r = at(5312, 77, 1005, 88);
    simulate_position(r, true, PositionRecord{}, clock_, random);
    EXPECT_EQ(random.draws, 0);
    EXPECT_EQ(r.latitude, 5400);
    EXPECT_EQ(r.longitude, 820);
    EXPECT_EQ(r.latitudeFraction, 77);
    EXPECT_EQ(r.longitudeFraction, 88);
}

// The position's time is the clock's UTC time: its local time less the offset of the time
// zone at that moment, with the date of that UTC time in the stamp.
TEST_F(SimulatePosition, StampsTheUtcTimeOfTheClock) {
    // The offset is positive east of UTC and is subtracted: 00:30 at +60 gives 23:30 on the day
    // before, and 22:10 at -300 gives 03:10 on the next day.
    struct Case {
        const char* zone;
        int offsetMinutes;
        int month, day, hour, minute;  // the local time in 2024
        int wantHour, wantMinute;
        const char* wantStamp;
    };
    // 2024-03-01 follows a leap day.
    const Case cases[] = {
        {"UTC", 0, 3, 1, 9, 5, 9, 5, "202403010905"},
        {"winter time, past midnight", 60, 3, 1, 0, 30, 23, 30, "202402292330"},
        {"summer time", 120, 7, 1, 14, 10, 12, 10, "202407011210"},
        {"summer time, past midnight", 120, 3, 1, 1, 59, 23, 59, "202402292359"},
        {"west of UTC, into the next day", -300, 3, 1, 22, 10, 3, 10, "202403020310"},
        {"half an hour", 330, 3, 1, 5, 0, 23, 30, "202402292330"},
        {"into the old year", 60, 1, 1, 0, 15, 23, 15, "202312312315"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        clock_.set(local_time(2024, c.month, c.day, c.hour, c.minute));
        clock_.set_utc_offset_minutes(c.offsetMinutes);
        // Both modes must stamp the same time. The valid own position lets the distress search go
        // beyond its first step, and this must not affect the stamp.
        for (const bool gps : {true, false}) {
            SeededRandom random(1);
            PositionRecord r;
            simulate_position(r, gps, at(5430, 0, 710, 0), clock_, random);
            EXPECT_EQ(r.hour, c.wantHour) << gps;
            EXPECT_EQ(r.minute, c.wantMinute) << gps;
            // The stamp is year, month, day, hour and minute in twelve digits. Its date has to
            // come from the UTC time: 00:15 on 1 January 2024 at +60 gives 202312312315.
            EXPECT_EQ(r.timeStamp, c.wantStamp) << gps;
        }
    }
}

}  // namespace
}  // namespace brelvan
