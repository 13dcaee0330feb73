/*
 * Pins down the conversion between calendar parts and a day number counted from 1899-12-30, the
 * rounding of elapsed seconds, and the real and the fake clock that deliver such day numbers. The
 * conversion tests encode parts, decode day numbers and compare the result field by field through
 * one helper. The system clock is tested in two ways: a reading must lie between two others taken
 * around it, and fixed moments must convert correctly under a known time zone. That zone is a
 * setting of the whole process, so an object sets it for one test and puts the old one back.
 */
#include "station/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace brelvan {
namespace {

// Uses EXPECT, so a wrong year does not hide a wrong hour. Failures are reported at these lines,
// which is why callers that loop add a trace naming their case.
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
    // The whole part picks the day and the size of the fraction the time. 1900-03-01 is 2 + 31 +
    // 28 = 61. For -1.25 the day is -1, 1899-12-29, and the quarter is added to it as 06:00, so
    // -1.25 is later than -1.0.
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
        // Each direction is held against the table by itself, so two errors that cancel each other
        // in a round trip still show.
        EXPECT_DOUBLE_EQ(encode_date_time(c.parts), c.days);
        expect_parts(decode_date_time(c.days), c.parts);
    }
}

TEST(DateTimeTest, TimeOfDayRoundTripsToTheMillisecond) {
    // Near the year 9999 neighbouring doubles lie about 40 microseconds apart, still fine enough
    // for a millisecond, but only if decoding rounds instead of cutting off. The 1850 case does
    // the same with a negative day number.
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
    // Month 13 of 2023 is January 2024.
    expect_parts(decode_date_time(encode_date_time({2023, 13, 1, 0, 0, 0, 0})),
                 {2024, 1, 1, 0, 0, 0, 0});
    // Day 0 of March is 28 February. The 24 hours lead to 1 March, 00:00, and the 60 minutes to
    // 01:00.
    expect_parts(decode_date_time(encode_date_time({2023, 3, 0, 24, 60, 0, 0})),
                 {2023, 3, 1, 1, 0, 0, 0});
    expect_parts(decode_date_time(encode_date_time({2023, 1, 1, 0, 0, -1, 0})),
                 {2022, 12, 31, 23, 59, 59, 0});
}

TEST(DateTimeTest, AlmostMidnightRoundsIntoTheNextDay) {
    // 1e-10 of a day is about 9 microseconds, which rounds up to midnight, and the date has to
    // move with it: never 24:00 on the 14th. 1e-8 of a day is 0.864 ms, which leaves 999.136 ms
    // and so rounds to 999.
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
    // Not a number compares false with every bound, so it needs its own result: a date in 1899,
    // the year of day 0.
    EXPECT_EQ(decode_date_time(std::numeric_limits<double>::quiet_NaN()).year, 1899);
    // With every field at its limit, carrying from one to the next in int would overflow. The sum
    // has to end at the last millisecond of 9999, or below at the first moment of year 1.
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
    // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4, and the same holds below
    // zero.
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
            // Around 45000 doubles are about 0.6 microseconds apart, so a difference of 2.5 s may
            // come back slightly above or below the half. It must still count as a half and give
            // 2.
            EXPECT_EQ(seconds_since_mark(mark, clock.now()), c.expected)
                << c.seconds << " s from " << start;
        }
    }
}

TEST(SecondsSinceMarkTest, ExtremeDifferencesDoNotOverflow) {
    EXPECT_EQ(seconds_since_mark(0.0, 1e300), std::numeric_limits<int>::max());
    // The limits are symmetric: the lower one is -max, one above the smallest int, so a result can
    // be negated without overflow.
    EXPECT_EQ(seconds_since_mark(1e300, 0.0), -std::numeric_limits<int>::max());
    EXPECT_EQ(seconds_since_mark(0.0, std::numeric_limits<double>::quiet_NaN()), 0);
}

// The bounds are readings of the very clock SystemClock reads, taken just before and just
// after it, so the reading lies between them to the millisecond.
TEST(SystemClockTest, NowIsTheLocalTime) {
    const auto before = std::chrono::system_clock::now();
    const double now = SystemClock{}.now();
    const auto after = std::chrono::system_clock::now();
    // Holds as long as the local time does not step back between the readings.
    EXPECT_GE(now, SystemClock::local_days(before));
    EXPECT_LE(now, SystemClock::local_days(after));
}

TEST(SystemClockTest, UtcNowIsTheUtcTime) {
    const auto before = std::chrono::system_clock::now();
    const double now = SystemClock{}.utc_now();
    const auto after = std::chrono::system_clock::now();
    EXPECT_GE(now, SystemClock::utc_days(before));
    EXPECT_LE(now, SystemClock::utc_days(after));
}

// The time zone of the process for the length of a test: a POSIX rule, so that no zone
// database is needed.
class TimeZone {
  public:
    explicit TimeZone(const char* rule) {
        // The old value is copied into a string before setenv runs, since setenv may invalidate
        // the pointer from getenv.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", rule, 1);
        // Makes the C library take over the changed TZ. Without it, conversions could go on using
        // the former zone.
        tzset();
    }
    ~TimeZone() {
        // A TZ that was not set is removed again, because an empty TZ is not the same as none.
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    // A copy would put the old zone back when it is destroyed, while the first object is still in
    // use.
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

  private:
    // Empty if TZ was not set before.
    std::optional<std::string> old_;
};

// A moment given as seconds and milliseconds since 1970-01-01 00:00 UTC, broken down
// independently: whole days from 1899-12-30 plus the milliseconds of the day.
DateTimeParts utc_parts_of(std::int64_t unixSeconds, int ms) {
    const std::int64_t day = unixSeconds / 86'400;  // the moments below are after 1970
    const std::int64_t secondOfDay = unixSeconds % 86'400;
    // 1'705'361'400 s are 19737 days and 84600 s: day 25569 + 19737 = 45306, which is 2024-01-15,
    // at 23:30.
    return decode_date_time(25'569.0 + static_cast<double>(day) +
                            static_cast<double>(secondOfDay * 1000 + ms) / 86'400'000.0);
}

// Central European time: one hour ahead of UTC in winter, two in summer (from the last
// Sunday of March, 01:00 UTC, to the last Sunday of October, 01:00 UTC).
TEST(SystemClockTest, LocalAndUtcTimesFollowTheTimeZoneAndItsSummerTime) {
    // POSIX gives the offset to be added to local time to reach UTC, so one hour ahead is -1. The
    // changes are given in local time: 02:00 by default in March and 03:00 summer time in October,
    // both 01:00 UTC. The object has to live until the last conversion.
    const TimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    struct Case {
        const char* moment;
        std::int64_t unixSeconds;
        int ms;
        int offsetMinutes;
    };
    // The first two moments fall on the next day in local time. The two in March are one second
    // apart, yet local time jumps from 01:59:59 to 03:00:00.
    const Case cases[] = {
        {"2024-01-15 23:30:00.250 UTC, winter", 1'705'361'400, 250, 60},
        {"2024-07-01 22:59:59.999 UTC, summer", 1'719'874'799, 999, 120},
        {"2024-03-31 00:59:59.000 UTC, the last second of winter time", 1'711'846'799, 0, 60},
        {"2024-03-31 01:00:00.000 UTC, the first of summer time", 1'711'846'800, 0, 120},
        {"2024-10-27 01:00:00.000 UTC, winter time again", 1'729'990'800, 0, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        const std::chrono::system_clock::time_point moment{std::chrono::seconds(c.unixSeconds) +
                                                           std::chrono::milliseconds(c.ms)};
        const DateTimeParts utc = utc_parts_of(c.unixSeconds, c.ms);
        expect_parts(decode_date_time(SystemClock::utc_days(moment)), utc);
        // The expected local time is the UTC moment moved by the offset, 60 * 60 = 3600 s in
        // winter, so it does not depend on the library's zone conversion.
        expect_parts(decode_date_time(SystemClock::local_days(moment)),
                     utc_parts_of(c.unixSeconds + c.offsetMinutes * 60, c.ms));
    }
}

TEST(FakeClockTest, UtcIsTheLocalTimeLessTheOffset) {
    FakeClock clock(encode_date_time({2024, 3, 1, 0, 30, 0, 0}));
    EXPECT_EQ(clock.utc_now(), clock.now()) << "UTC unless told otherwise";
    clock.set_utc_offset_minutes(120);
    // 00:30 less two hours falls on the day before, 29 February in the leap year 2024.
    expect_parts(decode_date_time(clock.utc_now()), {2024, 2, 29, 22, 30, 0, 0});
    // Subtracting a negative offset adds: 00:30 and 5 h 30 min make 06:00.
    clock.set_utc_offset_minutes(-330);
    expect_parts(decode_date_time(clock.utc_now()), {2024, 3, 1, 6, 0, 0, 0});
    // Advancing moves both times and leaves the offset as it is.
    clock.advance_seconds(90);
    expect_parts(decode_date_time(clock.utc_now()), {2024, 3, 1, 6, 1, 30, 0});
}

}  // namespace
}  // namespace brelvan
