// The configuration file: "[name]" section lines and key=value lines, values as cp1252 byte
// strings. Section and key names are matched without regard to ASCII case; everything the
// program does not know (other sections, keys, comments, odd lines) is kept as it was.
//
// Reading: LF, CRLF or CR line ends. A file that begins with a byte order mark (UTF-8, or
// UTF-16 as Windows editors save "Unicode") is read as that encoding and taken into cp1252.
// Names are taken without surrounding blanks and tabs, so are values; a value wrapped in
// double quotes loses one pair of quotes. Lines beginning with ';' or '#' are comments. Where
// a section or a key appears twice, the first one counts.
//
// Writing: cp1252 with CRLF line ends and no byte order mark, whatever the file was read as. A
// value that would not read back as it is (blanks at either end, or wrapped in quotes) is written
// in quotes; line breaks inside a value become blanks, so a value can never break the file. Files
// written by the program therefore read back unchanged.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brelvan {

class IniFile {
  public:
    // The largest file that is read whole. A full configuration is some 30 kB; the bound is
    // far beyond any address book with comments and only keeps out absurd inputs.
    static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

    enum class LoadResult {
        Missing,      // no file: an empty configuration
        Whole,        // the whole file was read
        NotReadWhole  // there is something that could not be read whole: unreadable, not a
                      // regular file, or larger than kMaxFileBytes (its complete lines up to
                      // the bound are read); it must not be replaced by what was read
    };

    // Replaces the contents with the file's. Any bytes are accepted.
    LoadResult load(const std::filesystem::path& path);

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

// Changes some keys of a configuration file on disk and keeps everything else: the file is
// read whole, `change` is applied and the file is saved. A file that is there but could not
// be read whole is left as it is (false), since saving what was read would lose the rest.
bool update_ini_file(const std::filesystem::path& path,
                     const std::function<void(IniFile&)>& change);

}  // namespace brelvan
