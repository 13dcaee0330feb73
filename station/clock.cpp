#include "station/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>

namespace brelvan {
namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;
// Day 0 is 1899-12-30; 1970-01-01 is day 25569.
constexpr std::int64_t kUnixEpochDay = 25'569;
// The range a date-time can hold: 0001-01-01 00:00 to 9999-12-31 23:59:59.999.
constexpr double kMinDays = -693'593.0;
constexpr double kMaxDays = 2'958'465.0 + 86'399'999.0 / 86'400'000.0;

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Days since 1970-01-01 of a proleptic Gregorian date; the day may run past its month.
std::int64_t days_from_civil(std::int64_t y, std::int64_t m, std::int64_t d) {
    y -= m <= 2;
    const std::int64_t era = floor_div(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146'097 + doe - 719'468;
}

void civil_from_days(std::int64_t z, int& year, int& month, int& day) {
    z += 719'468;
    const std::int64_t era = floor_div(z, 146'097);
    const std::int64_t doe = z - era * 146'097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(yoe + era * 400 + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

}  // namespace

// The whole part counts days from 1899-12-30, the fraction is the time of day; before
// that date the fraction still counts forward (-1.25 is 1899-12-29 06:00).
DateTimeParts decode_date_time(double days) {
    if (std::isnan(days)) days = 0.0;
    days = std::clamp(days, kMinDays, kMaxDays);
    const double whole = std::trunc(days);
    std::int64_t day_number = static_cast<std::int64_t>(whole);
    auto ms = static_cast<std::int64_t>(std::llround(std::fabs(days - whole) * kMsPerDay));
    if (ms >= kMsPerDay) {  // rounded up to midnight: the next calendar day
        ms -= kMsPerDay;
        ++day_number;
    }
    DateTimeParts parts;
    civil_from_days(day_number - kUnixEpochDay, parts.year, parts.month, parts.day);
    parts.hour = static_cast<int>(ms / 3'600'000);
    parts.minute = static_cast<int>(ms / 60'000 % 60);
    parts.second = static_cast<int>(ms / 1000 % 60);
    parts.millisecond = static_cast<int>(ms % 1000);
    return parts;
}

// Fields beyond their range carry over (month 13 is January of the next year, minute 60
// the next hour), so every input gives a date-time.
double encode_date_time(const DateTimeParts& parts) {
    const std::int64_t month_index = std::int64_t{parts.month} - 1;
    const std::int64_t year = std::int64_t{parts.year} + floor_div(month_index, 12);
    const std::int64_t month = month_index - floor_div(month_index, 12) * 12 + 1;
    const std::int64_t day_number =
        days_from_civil(year, month, 1) + kUnixEpochDay + std::int64_t{parts.day} - 1;
    const std::int64_t time_ms = std::int64_t{parts.hour} * 3'600'000 +
                                 std::int64_t{parts.minute} * 60'000 +
                                 std::int64_t{parts.second} * 1000 + parts.millisecond;
    std::int64_t day = day_number + floor_div(time_ms, kMsPerDay);
    std::int64_t ms = time_ms - floor_div(time_ms, kMsPerDay) * kMsPerDay;
    // Beyond the calendar a date-time stays at its first or last millisecond.
    if (day < static_cast<std::int64_t>(kMinDays)) {
        day = static_cast<std::int64_t>(kMinDays);
        ms = 0;
    } else if (day > static_cast<std::int64_t>(kMaxDays)) {
        day = static_cast<std::int64_t>(kMaxDays);
        ms = kMsPerDay - 1;
    }
    const double fraction = static_cast<double>(ms) / kMsPerDay;
    const double whole = static_cast<double>(day);
    return day >= 0 ? whole + fraction : whole - fraction;
}

namespace {

// A moment of the system clock broken down by the calendar of `to_tm` (local or UTC time).
template <class ToTm>
double days_of(std::chrono::system_clock::time_point moment, ToTm to_tm) {
    const auto since_epoch =
        std::chrono::floor<std::chrono::milliseconds>(moment).time_since_epoch().count();
    const auto whole_seconds = static_cast<std::time_t>(floor_div(since_epoch, 1000));
    const auto ms = static_cast<int>(since_epoch - std::int64_t{whole_seconds} * 1000);
    std::tm calendar{};
    to_tm(whole_seconds, calendar);
    DateTimeParts parts;
    parts.year = calendar.tm_year + 1900;
    parts.month = calendar.tm_mon + 1;
    parts.day = calendar.tm_mday;
    parts.hour = calendar.tm_hour;
    parts.minute = calendar.tm_min;
    parts.second = std::min(calendar.tm_sec, 59);  // a leap second shows as :59
    parts.millisecond = ms;
    return encode_date_time(parts);
}

void local_tm(std::time_t seconds, std::tm& out) {
#ifdef _WIN32
    localtime_s(&out, &seconds);
#else
    localtime_r(&seconds, &out);
#endif
}

void utc_tm(std::time_t seconds, std::tm& out) {
#ifdef _WIN32
    gmtime_s(&out, &seconds);
#else
    gmtime_r(&seconds, &out);
#endif
}

}  // namespace

double SystemClock::local_days(std::chrono::system_clock::time_point moment) {
    return days_of(moment, local_tm);
}

double SystemClock::utc_days(std::chrono::system_clock::time_point moment) {
    return days_of(moment, utc_tm);
}

double SystemClock::now() const {
    return local_days(std::chrono::system_clock::now());
}

double SystemClock::utc_now() const {
    return utc_days(std::chrono::system_clock::now());
}

int seconds_since_mark(double mark, double now) {
    // Date-times carry milliseconds; rounding to them first keeps an exact half second a half
    // even when the days hold a large date and the difference is not exactly representable.
    const double ms = std::round((now - mark) * kMsPerDay);
    if (std::isnan(ms)) return 0;
    const double seconds = ms / 1000.0;
    double rounded = std::round(seconds);  // halves away from zero ...
    if (std::fabs(seconds - std::trunc(seconds)) == 0.5) {
        rounded = 2.0 * std::round(seconds / 2.0);  // ... except that halves go to even
    }
    constexpr double kLimit = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(rounded, -kLimit, kLimit));
}

}  // namespace brelvan
