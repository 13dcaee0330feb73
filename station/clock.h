// The one source of time: date-times in days since 1899-12-30 (1 s = 1/86400 day), as the
// computer's local time and as UTC.
#pragma once

#include <chrono>

namespace brelvan {

inline constexpr double kSecondsPerDay = 86400.0;
inline constexpr double days_from_seconds(double seconds) {
    return seconds / kSecondsPerDay;
}

struct DateTimeParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

DateTimeParts decode_date_time(double days);
double encode_date_time(const DateTimeParts& parts);

class Clock {
  public:
    virtual ~Clock() = default;
    virtual double now() const = 0;  // the current local date-time in days
    // The current moment as a UTC date-time in days: the local time less the offset the
    // time zone has at this moment (summer time included).
    virtual double utc_now() const = 0;
};

// The computer's clock, in the time zone of the operating system.
class SystemClock final : public Clock {
  public:
    double now() const override;
    double utc_now() const override;

    // A moment of the system clock as a local and as a UTC date-time, to the millisecond.
    static double local_days(std::chrono::system_clock::time_point moment);
    static double utc_days(std::chrono::system_clock::time_point moment);
};

// A clock that moves only when told to; for tests and headless runs. Its local time is
// utcOffsetMinutes ahead of UTC (0 unless told otherwise).
class FakeClock final : public Clock {
  public:
    explicit FakeClock(double start = 0.0) : now_(start) {}
    double now() const override { return now_; }
    double utc_now() const override { return now_ - utcOffsetMinutes_ / (24.0 * 60.0); }
    void set(double days) { now_ = days; }
    void advance_seconds(double seconds) { now_ += days_from_seconds(seconds); }
    void set_utc_offset_minutes(int minutes) { utcOffsetMinutes_ = minutes; }

  private:
    double now_;
    int utcOffsetMinutes_ = 0;
};

// Whole seconds between mark and now, rounded to the nearest integer with halves to even.
int seconds_since_mark(double mark, double now);

}  // namespace brelvan
