// The one source of time: local date-times in days since 1899-12-30 (1 s = 1/86400 day).
#pragma once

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
};

// The computer's local clock.
class SystemClock final : public Clock {
  public:
    double now() const override;
};

// A clock that moves only when told to; for tests and headless runs.
class FakeClock final : public Clock {
  public:
    explicit FakeClock(double start = 0.0) : now_(start) {}
    double now() const override { return now_; }
    void set(double days) { now_ = days; }
    void advance_seconds(double seconds) { now_ += days_from_seconds(seconds); }

  private:
    double now_;
};

// Whole seconds between mark and now, rounded to the nearest integer with halves to even.
int seconds_since_mark(double mark, double now);

}  // namespace brelvan
