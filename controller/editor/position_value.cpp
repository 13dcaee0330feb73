/*
 * Converts between a position record and the fixed-width text that the editor shows, and tells
 * which places of that text the cursor may stand on. Degrees and minutes share one number, degrees
 * * 100 + minutes, and the four decimals of the minutes have a number of their own. Lengths, fixed
 * characters, patterns, formatting and parsing rest on the same 1-based layout, so a change to one
 * of them has to be made in the others too.
 */
#include "controller/editor/position_value.h"

#include <string_view>

namespace brelvan {
namespace {

// A single byte, so the sign takes one position. It is joined on as a separate char because in a
// literal such as "90\xB000" the hex escape would take in the zeros that follow.
constexpr char kDegreeSign = '\xB0';
constexpr int kLatitudeLength = 11;
constexpr int kLongitudeLength = 12;
constexpr int kTimeLength = 5;
constexpr int kMaxLatitudeDegrees = 90;
constexpr int kMaxLongitudeDegrees = 180;
constexpr int kMinutesPerDegree = 60;
constexpr int kHoursPerDay = 24;
constexpr int kMinutesPerHour = 60;
constexpr int kFractionDigits = 4;

// The number in characters first..last (1-based) of the value; a character that is not a
// digit, or one beyond the value, counts as 0.
int number_at(const std::string& value, int first, int last) {
    // A gap keeps its decimal place: "5-" gives 5 * 10 + 0 = 50, not 5.
    int number = 0;
    for (int i = first; i <= last; ++i) {
        const auto index = static_cast<std::size_t>(i - 1);
        const char ch = index < value.size() ? value[index] : '0';
        number = number * 10 + (ch >= '0' && ch <= '9' ? ch - '0' : 0);
    }
    return number;
}

// The last `width` digits of a number, zero-padded; a negative number shows as 0.
std::string digits(int value, int width) {
    std::string text(static_cast<std::size_t>(width), '0');
    long long v = value < 0 ? 0 : value;
    // Fills from the right, so surplus digits on the left are lost: 123 gives "23" with width 2
    // and "0123" with width 4.
    for (int i = width - 1; i >= 0 && v > 0; --i) {
        text[static_cast<std::size_t>(i)] = static_cast<char>('0' + v % 10);
        v /= 10;
    }
    return text;
}

// One letter of a hemisphere text; the blank pattern's letter when there is none.
char hemisphere_letter(const std::string& text, std::size_t index, char fallback) {
    return index >= text.size() || text[index] == ' ' ? fallback : text[index];
}

std::string coordinate_text(int value, int fraction, int degreeDigits, char letter) {
    // For example 5432, 123, 2 and 'N' give 54 degrees, 32 minutes and the fraction "0123":
    // "54°32.0123N".
    return digits(value / 100, degreeDigits) + kDegreeSign + digits(value % 100, 2) + "." +
           digits(fraction, kFractionDigits) + letter;
}

bool starts_with(const std::string& value, std::string_view prefix) {
    // compare cuts the range at the end of the value, so a value shorter than the prefix gives
    // false and does not throw.
    return value.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

PositionStep position_step_of_mode(int mode) {
    if (mode == 2) return PositionStep::Longitude;
    if (mode == 3) return PositionStep::Time;
    return PositionStep::Latitude;
}

std::string blank_pattern(PositionStep step) {
    switch (step) {
        case PositionStep::Latitude:
            return std::string("--") + kDegreeSign + "--.----N";
        case PositionStep::Longitude:
            return std::string("---") + kDegreeSign + "--.----W";
        default:
            return "--:--";
    }
}

std::string position_step_value(PositionStep step, const PositionRecord& p) {
    switch (step) {
        case PositionStep::Latitude:
            if (p.latitude <= 0) return blank_pattern(step);
            return coordinate_text(p.latitude, p.latitudeFraction, 2,
                                   hemisphere_letter(p.latitudeHemisphere, 0, 'N'));
        case PositionStep::Longitude:
            if (p.longitude <= 0) return blank_pattern(step);
            return coordinate_text(p.longitude, p.longitudeFraction, 3,
                                   hemisphere_letter(p.longitudeHemisphere, 0, 'W'));
        default:
            // Hour 0 is midnight and has to be shown, so the test is below 0 here and not 0 or
            // less as for the coordinates.
            if (p.hour < 0) return blank_pattern(step);
            return digits(p.hour, 2) + ":" + digits(p.minute, 2);
    }
}

int value_length(PositionStep step) {
    switch (step) {
        case PositionStep::Latitude:
            return kLatitudeLength;
        case PositionStep::Longitude:
            return kLongitudeLength;
        default:
            return kTimeLength;
    }
}

int letter_position(PositionStep step) {
    return step == PositionStep::Time ? 0 : value_length(step);
}

bool is_digit_position(PositionStep step, int position) {
    // The last place of a coordinate is its letter, so its digits end at 10 or 11; the time ends
    // on a digit, at 5.
    const int lastDigit = step == PositionStep::Time ? kTimeLength : value_length(step) - 1;
    if (position < 1 || position > lastDigit) return false;
    // The fixed characters: "°" and "." in the coordinates, ":" in the time.
    switch (step) {
        case PositionStep::Latitude:
            return position != 3 && position != 6;
        case PositionStep::Longitude:
            return position != 4 && position != 7;
        default:
            return position != 3;
    }
}

int next_editable(PositionStep step, int position) {
    for (int p = position + 1; p <= value_length(step); ++p) {
        // The time's letter position is 0, which p never reaches, so the second test matches only
        // in the coordinates.
        if (is_digit_position(step, p) || p == letter_position(step)) return p;
    }
    return position;
}

int previous_editable(PositionStep step, int position) {
    for (int p = position - 1; p >= 1; --p) {
        if (is_digit_position(step, p) || p == letter_position(step)) return p;
    }
    return position;
}

bool store_position_step(PositionStep step, const std::string& value, PositionRecord& p) {
    switch (step) {
        case PositionStep::Latitude: {
            const int degrees = number_at(value, 1, 2);
            const int minutes = number_at(value, 4, 5);
            // The text is compared up to the last decimal, so the hemisphere letter does not
            // matter. "90°--.----N" is refused: its dashes would read as 0, but the text does not
            // match.
            const bool pole = starts_with(value, std::string("90") + kDegreeSign + "00.0000");
            if (!(degrees < kMaxLatitudeDegrees || pole) || minutes >= kMinutesPerDegree) {
                return false;
            }
            p.latitude = degrees * 100 + minutes;
            p.latitudeFraction = number_at(value, 7, 10);
            p.latitudeHemisphere = std::string(1, hemisphere_letter(value, 10, 'N'));
            return true;
        }
        case PositionStep::Longitude: {
            const int degrees = number_at(value, 1, 3);
            // The third degree digit moves everything after it by one place: "012°34.5678E" gives
            // 12 and 34, stored as 1234, with 5678 and "E".
            const int minutes = number_at(value, 5, 6);
            const bool dateLine = starts_with(value, std::string("180") + kDegreeSign + "00.0000");
            if (!(degrees < kMaxLongitudeDegrees || dateLine) || minutes >= kMinutesPerDegree) {
                return false;
            }
            p.longitude = degrees * 100 + minutes;
            p.longitudeFraction = number_at(value, 8, 11);
            p.longitudeHemisphere = std::string(1, hemisphere_letter(value, 11, 'W'));
            return true;
        }
        default: {
            const int hours = number_at(value, 1, 2);
            const int minutes = number_at(value, 4, 5);
            // "23:59" passes and "24:00" does not; a half-filled "2-:--" reads as 20:00 and
            // passes.
            if (hours >= kHoursPerDay || minutes >= kMinutesPerHour) return false;
            p.hour = hours;
            p.minute = minutes;
            return true;
        }
    }
}

}  // namespace brelvan
