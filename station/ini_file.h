// The configuration file: "[name]" section lines and key=value lines, values as cp1252 byte
// strings. Section and key names are matched without regard to ASCII case; everything the
// program does not know (other sections, keys, comments, odd lines) is kept as it was.
//
// Reading: LF or CRLF line ends, a UTF-8 byte order mark at the start is skipped. Names are
// taken without surrounding blanks and tabs, so are values; a value wrapped in double quotes
// loses one pair of quotes. Lines beginning with ';' or '#' are comments. Where a section or
// a key appears twice, the first one counts.
//
// Writing: CRLF line ends. A value that would not read back as it is (blanks at either end,
// or wrapped in quotes) is written in quotes; line breaks inside a value become blanks, so a
// value can never break the file. Files written by the program therefore read back unchanged.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brelvan {

class IniFile {
  public:
    // The most of a file that is read (a full configuration is some 30 kB); the rest of a
    // larger file is not read.
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

    // Replaces the contents with the file's. A missing or unreadable file gives an empty
    // configuration; any bytes are accepted.
    void load(const std::filesystem::path& path);

    // Writes the whole file through a temporary file in the same folder and a rename, so the
    // old file stays whole when anything fails. Returns false on failure.
    bool save(const std::filesystem::path& path) const;

    // The same on the file's text, without touching the disk.
    void parse(std::string_view bytes);
    std::string text() const;

    // The value of the first key of that name in the first section of that name that has it.
    std::optional<std::string> get(std::string_view section, std::string_view key) const;

    // Updates the key where get finds it; otherwise adds it after the last key of the first
    // section of that name, or in a new section at the end. All other lines stay in place.
    // Line breaks in the names or the value become blanks.
    void set(std::string_view section, std::string_view key, std::string_view value);

    bool empty() const { return lines_.empty(); }

  private:
    enum class LineKind { kOther, kSection, kKey };
    struct Line {
        LineKind kind = LineKind::kOther;
        std::string text;   // the line as it is written
        std::string name;   // section or key name
        std::string value;  // key lines: the value as read
    };

    static Line parse_line(std::string text);
    static std::string key_line(const std::string& key, const std::string& value);

    // The index of the key line get would use, or npos.
    std::size_t find_key(std::string_view section, std::string_view key) const;

    std::vector<Line> lines_;
};

}  // namespace brelvan
