#include "station/position.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace brelvan {
namespace {

PositionRecord at(int latitude, int latitudeFraction, int longitude, int longitudeFraction,
                  const std::string& latitudeHemisphere = "N",
                  const std::string& longitudeHemisphere = "E") {
    PositionRecord r;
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

bool inside_area(const PositionRecord& r) {
    return r.latitude >= kAreaLatitudeMin && r.latitude <= kAreaLatitudeMax &&
           r.longitude >= kAreaLongitudeMin && r.longitude <= kAreaLongitudeMax &&
           r.latitude % 100 <= kMinutesPartMax && r.longitude % 100 <= kMinutesPartMax;
}

// Counts the draws a simulation makes from a seeded generator.
class CountingRandom final : public RandomSource {
  public:
    explicit CountingRandom(std::uint32_t seed) : inner_(seed) {}
    int random(int n) override {
        ++draws;
        return inner_.random(n);
    }
    int draws = 0;

  private:
    SeededRandom inner_;
};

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
    const Case cases[] = {
        {5372, 865, 5400, 820},  // below and above the bounds
        {5467, 700, 5459, 700},  // minutes part 67
        {5599, 599, 5500, 600},  // beyond the opposite edges
        {5430, 775, 5430, 759},  // longitude minutes part 75
        {-1, -1, 5400, 600},     // no position yet
        {5460, 760, 5459, 759},  // exactly 60 minutes
    };
    for (const Case& c : cases) {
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
        EXPECT_NEAR(rb.distance, c.distance, c.distanceTolerance + 1e-9) << c.name;
        EXPECT_NEAR(rb.bearing, c.bearing, c.bearingTolerance + 1e-9) << c.name;
    }
}

TEST(RangeAndBearing, WholeTenthsOfAMileAreNotCutShort) {
    // Along a meridian a tenth of a minute (fraction 1000) is exactly a tenth of a mile.
    for (int tenths = 1; tenths <= 300; ++tenths) {
        const int minutes = tenths / 10;
        const RangeBearing rb = range_and_bearing(at(5400, 0, 700, 0),
                                                  at(5400 + minutes, (tenths % 10) * 1000, 700, 0));
        EXPECT_NEAR(rb.distance, tenths / 10.0, 1e-9) << tenths;
    }
}

TEST(RangeAndBearing, HemisphereLettersGiveTheSigns) {
    // Across the equator and the prime meridian: 1° south-west of 0°30'N 0°30'E.
    const RangeBearing rb = range_and_bearing(at(30, 0, 30, 0), at(30, 0, 30, 0, "S", "W"));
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
    EXPECT_EQ(range_text(own, at(5420, 2500, 700, 0)), "RNG: 20,2nm");
    EXPECT_EQ(bearing_text(own, at(5420, 2500, 700, 0)), "BRG: 0,0\xB0");
    EXPECT_EQ(bearing_text(at(5420, 2500, 700, 0), own), "BRG: 180,0\xB0");
    EXPECT_EQ(range_text(own, own), "RNG: 0,0nm");

    PositionRecord none = own;
    none.hour = -1;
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
    FakeClock clock_{local_time(2024, 3, 1, 10, 20, 30)};
};

TEST_F(SimulatePosition, DistressSearchStopsAfterOneStepWithoutOwnPosition) {
    PositionRecord own;  // latitude -1
    CountingRandom random(7);
    PositionRecord r;
    simulate_position(r, false, own, 0, clock_, random);
    EXPECT_EQ(random.draws, 6);  // start point (4) and one step (2)
    EXPECT_TRUE(inside_area(r));
    EXPECT_EQ(r.latitudeHemisphere, "N");
    EXPECT_EQ(r.longitudeHemisphere, "E");
}

TEST_F(SimulatePosition, DistressPositionLiesWithinRadioRange) {
    const PositionRecord owns[] = {at(5430, 0, 710, 0), at(5400, 0, 600, 0), at(5500, 0, 820, 0)};
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        for (const PositionRecord& own : owns) {
            SeededRandom random(seed);
            PositionRecord r;
            simulate_position(r, false, own, 0, clock_, random);
            const double distance = range_and_bearing(own, r).distance;
            EXPECT_GT(distance, kDistressRangeMin) << seed;
            EXPECT_LT(distance, kDistressRangeMax) << seed;
            EXPECT_TRUE(inside_area(r)) << seed;
        }
    }
}

TEST_F(SimulatePosition, DistressSearchEndsWhenOwnShipIsFarAway) {
    const PositionRecord own = at(1000, 0, 10000, 0, "N", "W");
    CountingRandom random(3);
    PositionRecord r;
    simulate_position(r, false, own, 0, clock_, random);
    EXPECT_EQ(random.draws, 4 + 2 * kDistressSearchRounds);
    EXPECT_TRUE(inside_area(r));
    EXPECT_EQ(r.hour, 10);
}

TEST_F(SimulatePosition, GpsDrawsOnlyWithoutPosition) {
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        CountingRandom random(seed);
        PositionRecord r;
        simulate_position(r, true, PositionRecord{}, 0, clock_, random);
        EXPECT_EQ(random.draws, 4);
        EXPECT_TRUE(inside_area(r)) << seed;

        const PositionRecord first = r;
        clock_.advance_seconds(60);
        simulate_position(r, true, PositionRecord{}, 0, clock_, random);
        EXPECT_EQ(random.draws, 4) << "an existing position is kept";
        EXPECT_EQ(r.latitude, first.latitude);
        EXPECT_EQ(r.longitude, first.longitude);
        EXPECT_EQ(r.latitudeFraction, first.latitudeFraction);
        EXPECT_EQ(r.minute, (first.minute + 1) % 60) << "the time follows the clock";
    }
}

// Hands out the given values in order and notes what range each draw asked for.
class ScriptedRandom final : public RandomSource {
  public:
    explicit ScriptedRandom(std::vector<int> values) : values_(std::move(values)) {}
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
        simulate_position(r, c.gps, PositionRecord{}, 0, clock_, random);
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
    for (PositionRecord missing : {at(-1, 0, 700, 0), at(5430, 0, -1, 0)}) {
        CountingRandom gps(5);
        PositionRecord r = missing;
        simulate_position(r, true, PositionRecord{}, 0, clock_, gps);
        EXPECT_EQ(gps.draws, 4) << "a position is drawn";
        EXPECT_TRUE(inside_area(r));

        CountingRandom search(7);
        PositionRecord distress;
        simulate_position(distress, false, missing, 0, clock_, search);
        EXPECT_EQ(search.draws, 6) << "no range to search within";
    }
}

TEST_F(SimulatePosition, GpsPullsAHandEnteredPositionIntoTheArea) {
    CountingRandom random(1);
    PositionRecord r = at(5312, 77, 1005, 88);
    simulate_position(r, true, PositionRecord{}, 0, clock_, random);
    EXPECT_EQ(random.draws, 0);
    EXPECT_EQ(r.latitude, 5400);
    EXPECT_EQ(r.longitude, 820);
    EXPECT_EQ(r.latitudeFraction, 77);
    EXPECT_EQ(r.longitudeFraction, 88);
}

TEST_F(SimulatePosition, UtcHourWrapsAndStampsTheDate) {
    struct Case {
        int utcDifference, hour, minute;
        int wantHour;
        const char* wantStamp;
    };
    // 2024-03-01 follows a leap day.
    const Case cases[] = {
        {-1, 0, 30, 23, "202402290030"},  // raised by 24: the previous day
        {5, 22, 10, 3, "202403012210"},   // lowered by 24: the date stays
        {0, 9, 5, 9, "202403010905"},    {-23, 23, 59, 0, "202403012359"},
        {23, 0, 0, 23, "202403010000"},
    };
    for (const Case& c : cases) {
        clock_.set(local_time(2024, 3, 1, c.hour, c.minute));
        SeededRandom random(1);
        PositionRecord r;
        simulate_position(r, true, PositionRecord{}, c.utcDifference, clock_, random);
        EXPECT_EQ(r.hour, c.wantHour) << c.utcDifference;
        EXPECT_EQ(r.minute, c.minute) << c.utcDifference;
        EXPECT_EQ(r.timeStamp, c.wantStamp) << c.utcDifference;
    }
}

TEST_F(SimulatePosition, DamagedUtcDifferenceStillGivesAnHourOfTheDay) {
    for (const int utcDifference : {-100, -48, 30, 1000}) {
        SeededRandom random(1);
        PositionRecord r;
        simulate_position(r, false, at(5430, 0, 710, 0), utcDifference, clock_, random);
        EXPECT_GE(r.hour, 0) << utcDifference;
        EXPECT_LE(r.hour, 23) << utcDifference;
    }
}

}  // namespace
}  // namespace brelvan
