/*
 * Turns numbers into padded texts and texts back into numbers, and puts folder paths together.
 * Whole numbers are read by one strict parser into 64 bits, after which the calling function
 * applies its own range. Unusable number texts give 0 or no value instead of an exception.
 * Decimals are written with a comma and read with either a comma or a point.
 */
#include "station/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>

namespace brelvan {
namespace {

// A negative count becomes 0 here; cast directly to size_t it would turn into an enormous length.
int clamp_length(int n) {
    return std::clamp(n, 0, kMaxTextLength);
}

// Keeps the last width characters of digits, or puts zeros in front up to width.
std::string fit_digits(std::string digits, int width) {
    const auto w = static_cast<std::size_t>(clamp_length(width));
    // The leading digits are lost when the number is too long: 123 in width 2 gives "23".
    if (digits.size() > w) return digits.substr(digits.size() - w);
    return std::string(w - digits.size(), '0') + digits;
}

// An optional sign followed by at least one decimal digit, and nothing else.
bool parse_whole_number(const std::string& text, std::int64_t& value) {
    const std::string t = trim(text);
    std::size_t pos = 0;
    bool negative = false;
    if (pos < t.size() && (t[pos] == '+' || t[pos] == '-')) {
        negative = t[pos] == '-';
        ++pos;
    }
    if (pos == t.size()) return false;
    std::int64_t result = 0;
    for (; pos < t.size(); ++pos) {
        const char c = t[pos];
        if (c < '0' || c > '9') return false;
        result = result * 10 + (c - '0');
        // Checked after each digit, so the next multiplication by ten starts from at most 2^40 and
        // cannot overflow 64 bits, however long the text is.
        if (result > std::int64_t{1} << 40) return false;  // far beyond any int32
    }
    value = negative ? -result : result;
    return true;
}

}  // namespace

std::string trim(const std::string& text) {
    // Only the space character counts, so tabs and line ends stay. A text of blanks alone gives an
    // empty one.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string blanks(int n) {
    return std::string(static_cast<std::size_t>(clamp_length(n)), ' ');
}

std::string repeat_char(char c, int n) {
    return std::string(static_cast<std::size_t>(clamp_length(n)), c);
}

std::string zero_pad_unsigned(int value, int width) {
    // The value is taken modulo 65536, so -1 in width 5 gives "65535".
    return fit_digits(std::to_string(static_cast<std::uint16_t>(value)), width);
}

std::string zero_pad(int value, int width) {
    // Widened first because the lowest int has no positive counterpart in 32 bits. The minus sign
    // comes on top of the width: -5 in width 2 gives "-05".
    const std::int64_t v = value;
    const std::string digits = fit_digits(std::to_string(v < 0 ? -v : v), width);
    return v < 0 ? "-" + digits : digits;
}

std::string right_align(int value, int width) {
    std::string text = std::to_string(value);
    const auto w = static_cast<std::size_t>(clamp_length(width));
    // A longer text is kept whole, so the width is a minimum, unlike in the zero-padded forms.
    if (text.size() < w) text.insert(0, w - text.size(), ' ');
    return text;
}

std::string real_text(double value, int width, int decimals) {
    if (!std::isfinite(value)) value = 0.0;
    // The largest double in fixed notation has 309 digits; 20 decimals are plenty.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::fixed, std::clamp(decimals, 0, 20));
    std::string text = result.ec == std::errc{} ? std::string(buffer, result.ptr) : "0";
    // to_chars writes a point whatever the locale, so this replacement is enough to get the
    // decimal comma.
    std::replace(text.begin(), text.end(), '.', ',');
    const auto w = static_cast<std::size_t>(clamp_length(width));
    if (text.size() < w) text.insert(0, w - text.size(), ' ');
    // A small negative value can round to zero: -0.004 with two decimals gives "-0,00". The sign
    // is replaced by a blank rather than removed, which keeps the length and alignment. Texts with
    // another number of decimals do not match this ending.
    const std::string negative_zero = "-0,00";
    if (text.size() >= negative_zero.size() &&
        text.compare(text.size() - negative_zero.size(), negative_zero.size(), negative_zero) ==
            0) {
        text[text.size() - negative_zero.size()] = ' ';
    }
    return text;
}

int parse_int(const std::string& text) {
    // A result of 0 may mean the number 0 or an unusable text; whole_number tells the two apart.
    return whole_number(text).value_or(0);
}

std::optional<int> whole_number(const std::string& text) {
    std::int64_t value = 0;
    if (!parse_whole_number(text, value)) return std::nullopt;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

int parse_small_int(const std::string& text) {
    std::int64_t value = 0;
    if (!parse_whole_number(text, value)) return 0;
    // The range is symmetric, so -32768 gives 0 too.
    if (value < -32767 || value > 32767) return 0;
    return static_cast<int>(value);
}

double parse_real(const std::string& text) {
    std::string t;
    t.reserve(text.size());
    for (const char c : text) {
        // Blanks are dropped inside the number as well, so "1 234,5" reads as 1234.5.
        if (c != ' ') t.push_back(c);
    }
    // Only the first comma is changed. A text such as "1.234,5" then holds two points and ends up
    // as 0.
    if (const auto comma = t.find(','); comma != std::string::npos) t[comma] = '.';
    const char* first = t.data();
    const char* last = t.data() + t.size();
    bool negative = false;
    // The sign is taken off by hand because from_chars does not accept a leading plus.
    if (first != last && (*first == '+' || *first == '-')) {
        negative = *first == '-';
        ++first;
    }
    // No second sign, and no "inf" or "nan": only digits and a point may follow.
    if (first == last || !((*first >= '0' && *first <= '9') || *first == '.')) return 0.0;
    double value = 0.0;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    // Parsing must reach the end of the text, so "12x" gives 0 rather than 12. An exponent is
    // accepted: "1e3" gives 1000.
    if (result.ec != std::errc{} || result.ptr != last || !std::isfinite(value)) return 0.0;
    return negative ? -value : value;
}

bool folder_exists(const std::string& path) {
    if (path.empty()) return false;
    std::error_code error;
    // With the error_code form, a folder that is missing or cannot be queried gives false instead
    // of an exception.
    return std::filesystem::is_directory(std::filesystem::path(path), error);
}

std::string app_data_folder() {
    auto variable = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        return value ? std::string(value) : std::string();
    };
#ifdef _WIN32
    std::string folder = variable("APPDATA");
#else
    // The XDG data folder; a relative XDG_DATA_HOME is invalid and ignored.
    std::string folder = variable("XDG_DATA_HOME");
    if (folder.empty() || folder.front() != '/') {
        const std::string home = variable("HOME");
        folder = home.empty() ? std::string() : join_path(home, ".local/share");
    }
#endif
    // Stops at one character so that the root folder "/" does not become an empty text, which
    // would mean not found.
    while (folder.size() > 1 && (folder.back() == kPathSeparator || folder.back() == '/')) {
        folder.pop_back();
    }
    return folder;
}

std::string join_path(const std::string& folder, const std::string& name) {
    // Without a folder the bare name is returned, which is relative to the working directory.
    if (folder.empty()) return name;
    if (folder.back() == kPathSeparator || folder.back() == '/') return folder + name;
    return folder + kPathSeparator + name;
}

std::string cut(const std::string& text, std::size_t n) {
    return text.size() > n ? text.substr(0, n) : text;
}

int round_half_even(double value) {
    if (std::isnan(value)) return 0;
    value = std::clamp(value, -1.0e9, 1.0e9);
    // floor goes downwards for negative values too, so the fraction is always from 0 up to but not
    // including 1. For -2.5, below is -3 and the fraction 0.5; -3 is odd, so the result is -2.
    const double below = std::floor(value);
    const double fraction = value - below;
    double result = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) result = below + 1.0;
    return static_cast<int>(result);
}

}  // namespace brelvan
