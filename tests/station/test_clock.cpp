#include "station/clock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <limits>
#include <vector>

namespace brelvan {
namespace {

void expect_parts(const DateTimeParts& actual, const DateTimeParts& expected) {
    EXPECT_EQ(actual.year, expected.year);
    EXPECT_EQ(actual.month, expected.month);
    EXPECT_EQ(actual.day, expected.day);
    EXPECT_EQ(actual.hour, expected.hour);
    EXPECT_EQ(actual.minute, expected.minute);
    EXPECT_EQ(actual.second, expected.second);
    EXPECT_EQ(actual.millisecond, expected.millisecond);
}

TEST(DateTimeTest, KnownDatesRoundTrip) {
    struct Case {
        DateTimeParts parts;
        double days;
    };
    const std::vector<Case> cases = {
        {{1899, 12, 30, 0, 0, 0, 0}, 0.0},
        {{1900, 1, 1, 0, 0, 0, 0}, 2.0},
        {{1900, 3, 1, 0, 0, 0, 0}, 61.0},  // 1900 is no leap year
        {{1970, 1, 1, 0, 0, 0, 0}, 25569.0},
        {{2000, 1, 1, 12, 0, 0, 0}, 36526.5},
        {{2024, 2, 29, 18, 0, 0, 0}, 45351.75},
        {{1899, 12, 29, 6, 0, 0, 0}, -1.25},  // before day 0 the time still counts forward
        {{1800, 1, 1, 0, 0, 0, 0}, -36522.0},
        {{1, 1, 1, 0, 0, 0, 0}, -693593.0},
        {{9999, 12, 31, 0, 0, 0, 0}, 2958465.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        EXPECT_DOUBLE_EQ(encode_date_time(c.parts), c.days);
        expect_parts(decode_date_time(c.days), c.parts);
    }
}

TEST(DateTimeTest, TimeOfDayRoundTripsToTheMillisecond) {
    const std::vector<DateTimeParts> cases = {
        {2023, 7, 14, 13, 45, 30, 250}, {2023, 12, 31, 23, 59, 59, 999}, {1899, 12, 30, 0, 0, 0, 1},
        {1850, 6, 15, 23, 59, 59, 999}, {9999, 12, 31, 23, 59, 59, 999},
    };
    for (const auto& parts : cases) {
        SCOPED_TRACE(parts.year);
        expect_parts(decode_date_time(encode_date_time(parts)), parts);
    }
}

TEST(DateTimeTest, FieldsOutOfRangeCarryOver) {
    expect_parts(decode_date_time(encode_date_time({2023, 13, 1, 0, 0, 0, 0})),
                 {2024, 1, 1, 0, 0, 0, 0});
    expect_parts(decode_date_time(encode_date_time({2023, 3, 0, 24, 60, 0, 0})),
                 {2023, 3, 1, 1, 0, 0, 0});
    expect_parts(decode_date_time(encode_date_time({2023, 1, 1, 0, 0, -1, 0})),
                 {2022, 12, 31, 23, 59, 59, 0});
}

TEST(DateTimeTest, AlmostMidnightRoundsIntoTheNextDay) {
    expect_parts(decode_date_time(45000.0 - 1e-10), {2023, 3, 15, 0, 0, 0, 0});
    expect_parts(decode_date_time(45000.0 - 1e-8), {2023, 3, 14, 23, 59, 59, 999});
}

TEST(DateTimeTest, ValuesBeyondTheCalendarAreClamped) {
    const double cases[] = {1e300, -1e300, std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
    for (const double days : cases) {
        const DateTimeParts parts = decode_date_time(days);
        EXPECT_GE(parts.year, 1) << days;
        EXPECT_LE(parts.year, 9999) << days;
    }
    EXPECT_EQ(decode_date_time(std::numeric_limits<double>::quiet_NaN()).year, 1899);
    const int big = std::numeric_limits<int>::max();
    expect_parts(decode_date_time(encode_date_time({big, big, big, big, big, big, big})),
                 {9999, 12, 31, 23, 59, 59, 999});
    const int low = std::numeric_limits<int>::min();
    expect_parts(decode_date_time(encode_date_time({low, low, low, low, low, low, low})),
                 {1, 1, 1, 0, 0, 0, 0});
}

TEST(SecondsSinceMarkTest, RoundsHalvesToEven) {
    struct Case {
        double seconds;
        int expected;
    };
    const std::vector<Case> cases = {
        {0.0, 0}, {0.5, 0},  {1.49, 1},  {1.5, 2},   {2.5, 2},   {3.5, 4},
        {4.5, 4}, {2.51, 3}, {59.5, 60}, {-2.5, -2}, {-3.5, -4}, {86400.5, 86400},
    };
    // A realistic mark, where a day number of 45000 leaves days with less precision.
    for (const double start : {0.0, 45000.0 + 17.0 / 24.0}) {
        for (const auto& c : cases) {
            FakeClock clock(start);
            const double mark = clock.now();
            clock.advance_seconds(c.seconds);
            EXPECT_EQ(seconds_since_mark(mark, clock.now()), c.expected)
                << c.seconds << " s from " << start;
        }
    }
}

TEST(SecondsSinceMarkTest, ExtremeDifferencesDoNotOverflow) {
    EXPECT_EQ(seconds_since_mark(0.0, 1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(seconds_since_mark(1e300, 0.0), -std::numeric_limits<int>::max());
    EXPECT_EQ(seconds_since_mark(0.0, std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(SystemClockTest, NowIsTheLocalTime) {
    auto local_days = [](std::time_t t) {
        std::tm local{};
        localtime_r(&t, &local);
        return encode_date_time({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                 local.tm_hour, local.tm_min, local.tm_sec, 0});
    };
    const std::time_t before = std::time(nullptr);
    const double now = SystemClock{}.now();
    const std::time_t after = std::time(nullptr);
    EXPECT_GE(now, local_days(before));
    EXPECT_LT(now, local_days(after) + days_from_seconds(1.0));
}

}  // namespace
}  // namespace brelvan
