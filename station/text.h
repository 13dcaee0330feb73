// Text and number helpers used by the display, the plain-text output and the configuration
// file. Texts are cp1252 byte strings; a blank is the space character only.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace brelvan {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// The longest text the program keeps anywhere (mask path, key buffer, configuration values).
inline constexpr int kMaxTextLength = 255;

std::string trim(const std::string& text);
std::string blanks(int n);               // n clamped to 0..255
std::string repeat_char(char c, int n);  // n clamped to 0..255
std::string zero_pad_unsigned(int value, int width);
std::string zero_pad(int value, int width);
std::string right_align(int value, int width);
std::string real_text(double value, int width, int decimals);
int parse_int(const std::string& text);  // 0 on text that is not a whole int32 number
// The whole int32 number of a text (blanks around it removed); nothing for any other text.
std::optional<int> whole_number(const std::string& text);
int parse_small_int(const std::string& text);  // within -32767..32767, else 0
double parse_real(const std::string& text);    // 0 on bad text
bool folder_exists(const std::string& path);
std::string app_data_folder();  // without final separator; empty when it cannot be found

// folder + separator + name; a folder that already ends with a separator gets none added.
std::string join_path(const std::string& folder, const std::string& name);

// The nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4), as every
// rounding of the display, the panel geometry and the knob uses. Values beyond +-1e9 are
// clamped first so that the result always fits an int; NaN gives 0.
int round_half_even(double value);

// Cuts a text to at most n bytes.
std::string cut(const std::string& text, std::size_t n);

}  // namespace brelvan
