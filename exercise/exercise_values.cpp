/*
 * Reads the texts of an exercise file as values and gives nothing when a text breaks its form; no
 * blank is trimmed and no part is guessed. Coordinates and durations are read left to right with a
 * cursor that `digits` moves past what it took, so each step starts where the last one stopped.
 * The fixed-width forms, time of day and MMSI, are checked by position instead. Nothing is kept
 * between calls.
 */
#include "exercise/exercise_values.h"

#include <cstdint>
#include <string>

#include "exercise/exercise_file.h"
#include "station/channel_table.h"

namespace brelvan {
namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Digits from `pos`, at least one and at most `most`; the number, or nothing.
std::optional<int> digits(std::string_view text, std::size_t& pos, std::size_t most) {
    const std::size_t start = pos;
    int value = 0;
    // A run longer than `most` is not refused here: "1234" with three allowed gives 123 and leaves
    // `pos` on the 4, where the caller then misses its blank. The cap also keeps `value` within an
    // int.
    while (pos < text.size() && is_digit(text[pos]) && pos - start < most) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    if (pos == start) return std::nullopt;
    return value;
}

std::optional<Coordinate> parse_coordinate(std::string_view text, int maxDegrees, char positive,
                                           char negative) {
    std::size_t pos = 0;
    const std::optional<int> degrees = digits(text, pos, 3);
    if (!degrees || pos >= text.size() || text[pos] != ' ') return std::nullopt;
    ++pos;
    const std::optional<int> minutes = digits(text, pos, 2);
    if (!minutes || *minutes > 59) return std::nullopt;
    int fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        const std::size_t start = pos;
        const std::optional<int> decimals = digits(text, pos, 4);
        if (!decimals) return std::nullopt;
        fraction = *decimals;
        // The decimals are brought to four places by the digits read: ".5" becomes 5000, ".05"
        // becomes 500.
        for (std::size_t n = pos - start; n < 4; ++n)
            fraction *= 10;
    }
    // Exactly a blank and one letter must be left, which also refuses a fifth decimal and keeps
    // both reads inside the text.
    if (pos + 2 != text.size() || text[pos] != ' ') return std::nullopt;
    const char hemisphere = text[pos + 1];
    if (hemisphere != positive && hemisphere != negative) return std::nullopt;
    // The limit itself is allowed only with nothing after it: 90 00.0 passes, 90 00.0001 does not.
    if (*degrees > maxDegrees || (*degrees == maxDegrees && (*minutes > 0 || fraction > 0))) {
        return std::nullopt;
    }
    return Coordinate{*degrees * 100 + *minutes, fraction, hemisphere};
}

}  // namespace

std::optional<Coordinate> parse_latitude(std::string_view text) {
    return parse_coordinate(text, 90, 'N', 'S');
}

std::optional<Coordinate> parse_longitude(std::string_view text) {
    return parse_coordinate(text, 180, 'E', 'W');
}

std::optional<TimeOfDay> parse_time_of_day(std::string_view text) {
    if (text.size() != 5 || text[2] != ':') return std::nullopt;
    for (std::size_t i : {0u, 1u, 3u, 4u}) {
        if (!is_digit(text[i])) return std::nullopt;
    }
    const int hour = (text[0] - '0') * 10 + (text[1] - '0');
    const int minute = (text[3] - '0') * 10 + (text[4] - '0');
    if (hour > 23 || minute > 59) return std::nullopt;
    return TimeOfDay{hour, minute};
}

bool is_nine_digit_mmsi(std::string_view text) {
    if (text.size() != 9) return false;
    for (char c : text) {
        if (!is_digit(c)) return false;
    }
    return true;
}

// "1h30m" gives 3600000 + 1800000 = 5400000. A number without a unit is refused, and so is an
// empty text, which would otherwise come out as 0.
std::optional<std::int64_t> parse_duration_ms(std::string_view text) {
    constexpr std::int64_t kMostMs = 24LL * 3600 * 1000;  // a day is more than any exercise
    constexpr std::string_view kUnits = "hms";
    constexpr std::int64_t kUnitMs[] = {3600 * 1000, 60 * 1000, 1000};
    std::size_t pos = 0;
    std::size_t nextUnit = 0;  // units come in the order h, m, s, each once
    std::int64_t total = 0;
    if (text.empty()) return std::nullopt;
    while (pos < text.size()) {
        const std::optional<int> number = digits(text, pos, 5);
        if (!number || pos >= text.size()) return std::nullopt;
        const std::size_t unit = kUnits.find(text[pos]);
        // A unit before `nextUnit` is out of order or repeated, so "30m1h" and "5m5m" both fail.
        if (unit == std::string_view::npos || unit < nextUnit) return std::nullopt;
        ++pos;
        nextUnit = unit + 1;
        total += *number * kUnitMs[unit];
        if (total > kMostMs) return std::nullopt;
    }
    return total;
}

// The channel is looked up and its slot's number compared with it, so a lookup that ends on
// another channel's slot counts as not in the table.
bool is_table_channel(int channel) {
    if (channel <= 0) return false;
    return channel_slot(slot_of_channel(channel)).number == channel;
}

}  // namespace brelvan
