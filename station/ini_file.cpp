/*
 * Holds a configuration file as a list of lines, each with its original text and, for sections and
 * keys, the parsed name and value. Loading decodes the bytes to cp1252 and splits them into lines;
 * lookups scan that list, and saving joins the texts again. Changes go through key_line and
 * parse_line, so text and parsed value of a line always agree. update_ini_file runs load, change
 * and save in that order and stops when the load was incomplete.
 */
#include "station/ini_file.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <system_error>

#include "station/cp1252.h"
#include "station/replace_file.h"

namespace brelvan {

namespace {

// What one read takes from the file.
constexpr std::size_t kReadPieceBytes = 16 * 1024;

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

// The file's text in cp1252: as it is, or decoded from the encoding its byte order mark names.
std::string as_cp1252(std::string_view bytes) {
    // The mark is cut off before decoding, otherwise it would become part of the first line and
    // hide a section header there. Without a mark the bytes count as cp1252, even if they happen
    // to be UTF-8.
    if (bytes.starts_with(kUtf8Mark)) return utf8_to_cp1252(bytes.substr(kUtf8Mark.size()));
    if (bytes.starts_with(kUtf16LittleEndianMark)) {
        return utf16_to_cp1252(bytes.substr(kUtf16LittleEndianMark.size()), false);
    }
    if (bytes.starts_with(kUtf16BigEndianMark)) {
        return utf16_to_cp1252(bytes.substr(kUtf16BigEndianMark.size()), true);
    }
    return std::string(bytes);
}

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// The result is a view into the caller's text, so it must not outlive that text.
std::string_view strip(std::string_view text) {
    while (!text.empty() && is_blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back()))
        text.remove_suffix(1);
    return text;
}

char ascii_lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    }
    return true;
}

bool wrapped_in_quotes(std::string_view text) {
    return text.size() >= 2 && text.front() == '"' && text.back() == '"';
}

// CRLF, CR and LF each become one blank.
std::string without_line_breaks(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            result.push_back(' ');
        } else {
            result.push_back(text[i]);
        }
    }
    return result;
}

}  // namespace

// The order of the tests decides doubtful lines: "[a=b]" is a section because the bracket is
// tested before '=', while "[a=b" has no closing bracket and becomes the key "[a" with value "b".
IniFile::Line IniFile::parse_line(std::string text) {
    Line line;
    const std::string_view content = strip(text);
    if (content.empty() || content.front() == ';' || content.front() == '#') {
        // Blank line or comment.
    } else if (content.front() == '[' && content.find(']') != std::string_view::npos) {
        line.kind = LineKind::kSection;
        line.name = std::string(strip(content.substr(1, content.find(']') - 1)));
    } else if (const auto equals = content.find('='); equals != std::string_view::npos) {
        const std::string_view key = strip(content.substr(0, equals));
        if (!key.empty()) {
            std::string_view value = strip(content.substr(equals + 1));
            if (wrapped_in_quotes(value)) value = value.substr(1, value.size() - 2);
            line.kind = LineKind::kKey;
            line.name = std::string(key);
            line.value = std::string(value);
        }
    }
    // The text is moved last because content, key and value are views into it.
    line.text = std::move(text);
    return line;
}

// Counterpart of parse_line, which strips blanks and then one pair of quotes. A value already in
// quotes therefore gets a second pair, so that one pair is left after reading.
std::string IniFile::key_line(const std::string& key, const std::string& value) {
    const bool quoted = !value.empty() && (is_blank(value.front()) || is_blank(value.back()) ||
                                           wrapped_in_quotes(value));
    return quoted ? key + "=\"" + value + "\"" : key + "=" + value;
}

IniFile::LoadResult IniFile::load(const std::filesystem::path& path) {
    lines_.clear();
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) return LoadResult::Missing;
    if (!std::filesystem::is_regular_file(status)) return LoadResult::NotReadWhole;
    std::ifstream file(path, std::ios::binary);
    if (!file) return LoadResult::NotReadWhole;
    // Read piece by piece, so that the buffer grows with what the file holds (a few kB)
    // rather than to the bound; one byte more than the bound tells whether it is larger.
    std::string bytes;
    std::array<char, kReadPieceBytes> piece;
    while (bytes.size() <= kMaxFileBytes) {
        // For a file above the bound, 1024 full pieces make exactly 16 MiB; the next request is
        // then for 1 byte, and getting it ends the loop with the size just over the bound.
        const std::size_t want = std::min(piece.size(), kMaxFileBytes + 1 - bytes.size());
        file.read(piece.data(), static_cast<std::streamsize>(want));
        const std::streamsize got = file.gcount();
        if (got > 0) bytes.append(piece.data(), static_cast<std::size_t>(got));
        if (!file) break;
    }
    if (file.bad()) {
        parse({});
        return LoadResult::NotReadWhole;
    }
    if (bytes.size() > kMaxFileBytes) {
        // Only the complete lines: a line cut at the bound would give a cut value.
        const std::size_t last_end = bytes.find_last_of("\r\n", kMaxFileBytes - 1);
        // Without a line end inside the bound nothing is kept, as even the first line would be
        // cut.
        bytes.resize(last_end == std::string::npos ? 0 : last_end + 1);
        parse(bytes);
        return LoadResult::NotReadWhole;
    }
    parse(bytes);
    return LoadResult::Whole;
}

bool IniFile::save(const std::filesystem::path& path) const {
    return replace_file(path, text());
}

void IniFile::parse(std::string_view bytes) {
    lines_.clear();
    const std::string text = as_cp1252(bytes);
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto end = rest.find_first_of("\r\n");
        const std::string_view line = rest.substr(0, end);
        std::size_t taken = end == std::string_view::npos ? rest.size() : end + 1;
        // CR followed by LF is one line end; counted as two, it would add an empty line after
        // every line of a CRLF file.
        if (end != std::string_view::npos && rest[end] == '\r' && end + 1 < rest.size() &&
            rest[end + 1] == '\n') {
            ++taken;
        }
        rest.remove_prefix(taken);
        lines_.push_back(parse_line(std::string(line)));
    }
}

// Unchanged lines come out with their own spacing and comments, since the stored text is used and
// not name and value. The last line gets a line end even if the file had none.
std::string IniFile::text() const {
    std::string result;
    for (const Line& line : lines_) {
        result += line.text;
        result += "\r\n";
    }
    return result;
}

// The flag is set anew at each section line, so a later section of the same name is searched too
// when the first lacks the key. Keys above the first section line are never found.
std::size_t IniFile::find_key(std::string_view section, std::string_view key) const {
    bool inside = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.kind == LineKind::kSection) {
            inside = same_name(line.name, section);
        } else if (inside && line.kind == LineKind::kKey && same_name(line.name, key)) {
            return i;
        }
    }
    return std::string::npos;
}

std::optional<std::string> IniFile::get(std::string_view section, std::string_view key) const {
    const std::size_t i = find_key(strip(section), strip(key));
    if (i == std::string::npos) return std::nullopt;
    return lines_[i].value;
}

void IniFile::set(std::string_view section, std::string_view key, std::string_view value) {
    const std::string section_name(strip(without_line_breaks(section)));
    const std::string key_name(strip(without_line_breaks(key)));
    const std::string clean_value = without_line_breaks(value);

    if (const std::size_t i = find_key(section_name, key_name); i != std::string::npos) {
        // The key keeps the spelling it has in the file, but blanks around '=' are lost because
        // the line is built anew.
        lines_[i] = parse_line(key_line(lines_[i].name, clean_value));
        return;
    }

    // A name that would not read back as itself (an empty key, a key with '=', a section
    // with ']', a key that reads as a comment or a section) cannot be stored.
    Line new_key = parse_line(key_line(key_name, clean_value));
    // A key "a=b" would parse as key "a", so it is refused here, before any line is changed.
    if (new_key.kind != LineKind::kKey || new_key.name != key_name) return;

    for (std::size_t s = 0; s < lines_.size(); ++s) {
        if (lines_[s].kind != LineKind::kSection || !same_name(lines_[s].name, section_name)) {
            continue;
        }
        // Comments and blank lines after the last key stay below the new one: with the header at
        // 4, keys at 5 and 7 and a blank line at 8, the key goes in at 8. A section without keys
        // gets it right under its header.
        std::size_t insert_at = s + 1;
        for (std::size_t j = s + 1; j < lines_.size() && lines_[j].kind != LineKind::kSection;
             ++j) {
            if (lines_[j].kind == LineKind::kKey) insert_at = j + 1;
        }
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert_at), std::move(new_key));
        return;
    }

    Line header = parse_line("[" + section_name + "]");
    // Checked before the separating blank line is added, so a refused section name leaves the list
    // untouched.
    if (header.kind != LineKind::kSection || header.name != section_name) return;
    if (!lines_.empty() && !strip(lines_.back().text).empty()) lines_.push_back(Line{});
    lines_.push_back(std::move(header));
    lines_.push_back(std::move(new_key));
}

// A missing file counts as empty, so the change is applied to no lines and the save then creates
// the file. False can mean an incomplete load, where change was never called, or a failed save.
bool update_ini_file(const std::filesystem::path& path,
                     const std::function<void(IniFile&)>& change) {
    IniFile file;
    if (file.load(path) == IniFile::LoadResult::NotReadWhole) return false;
    change(file);
    return file.save(path);
}

}  // namespace brelvan
