/*
 * Reads a class list from CSV text in two steps: csv_records splits the text into records and
 * notes quoting errors, then ClassList::read checks the header and turns each later record into a
 * station. A bad record costs only itself and is kept as a problem, while an empty text or a wrong
 * header ends the read. Stations enter the list through add, which keeps out malformed and
 * repeated MMSIs, so the lookups can rely on both.
 */
#include "instructor/class_list.h"

#include <algorithm>
#include <optional>

namespace brelvan {
namespace {

struct CsvRecord {
    // The line the record starts on; a quoted field may carry the record over several lines.
    int line = 0;
    std::vector<std::string> fields;
    std::string error;  // empty when the record was read whole
};

// Splits the text into records (RFC 4180): a quoted field may hold commas, doubled quotes
// and line breaks; CRLF and LF both end a record.
std::vector<CsvRecord> csv_records(std::string_view text) {
    std::vector<CsvRecord> records;
    std::size_t i = 0;
    int line = 1;
    // Each turn reads one record. A line break at the very end of the text starts no further
    // record, and an empty text gives none.
    while (i < text.size()) {
        CsvRecord record;
        record.line = line;
        std::string field;
        bool quoted = false;
        bool inQuotes = false;
        bool afterQuotes = false;
        bool ended = false;
        while (i < text.size() && !ended) {
            const char c = text[i];
            if (inQuotes) {
                // Must come before the test for a single quote, which would close the field: "a
                // ""b""" is read as a "b".
                if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    i += 2;
                    continue;
                }
                if (c == '"') {
                    inQuotes = false;
                    afterQuotes = true;
                } else {
                    // A line break inside quotes is content, but it still counts, so that later
                    // records report the right line.
                    if (c == '\n') ++line;
                    field += c;
                }
                ++i;
                continue;
            }
            if (c == ',') {
                record.fields.push_back(std::move(field));
                field.clear();
                quoted = afterQuotes = false;
            } else if (c == '\n' || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
                // Skips the CR; the increment below then steps over the LF. A CR without an LF is
                // no line end.
                if (c == '\r') ++i;
                ++line;
                ended = true;
            } else if (c == '"' && field.empty() && !quoted) {
                // A quote opens a quoted field only as its first character; in a"b it is kept as
                // plain text.
                quoted = inQuotes = true;
            } else if (afterQuotes) {
                if (record.error.empty()) record.error = "text after the closing quote of a field";
            } else {
                field += c;
            }
            ++i;
        }
        // An unclosed quote has taken in the rest of the text, so this is the last record, and the
        // message replaces any earlier one.
        if (inQuotes) record.error = "a quoted field is not closed";
        // The last field has no comma after it and is added here; a blank line thus becomes one
        // empty field, which blank_record looks for.
        record.fields.push_back(std::move(field));
        records.push_back(std::move(record));
    }
    return records;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// A line of commas alone is not blank: ",," has three empty fields and is reported for its MMSI.
bool blank_record(const CsvRecord& r) {
    return r.fields.size() == 1 && trimmed(r.fields[0]).empty();
}

}  // namespace

bool is_nine_digits(std::string_view text) {
    // Compares with '0' to '9' directly, so the result depends on no locale and bytes of UTF-8
    // text simply fail.
    return text.size() == 9 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool is_coast_station(const std::string& mmsi) {
    return mmsi.size() == 9 && mmsi.starts_with("00");
}

bool ClassList::read(std::string_view text) {
    stations_.clear();
    problems_.clear();
    // Left in place, the byte-order mark would become part of the first header name and the header
    // would be refused.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const std::vector<CsvRecord> records = csv_records(text);
    if (records.empty()) {
        problems_.push_back({1, "the file is empty: the header \"mmsi,name,seat\" is missing"});
        return false;
    }
    const CsvRecord& header = records.front();
    std::vector<std::string> names;
    for (const std::string& f : header.fields)
        names.push_back(trimmed(f));
    if (names != std::vector<std::string>{"mmsi", "name", "seat"}) {
        problems_.push_back({header.line, "the header must be \"mmsi,name,seat\""});
        return false;
    }
    for (std::size_t k = 1; k < records.size(); ++k) {
        const CsvRecord& r = records[k];
        if (blank_record(r)) continue;
        if (!r.error.empty()) {
            problems_.push_back({r.line, r.error});
            continue;
        }
        if (r.fields.size() != 3) {
            problems_.push_back({r.line, "the line has " + std::to_string(r.fields.size()) +
                                             " fields, not 3 (mmsi,name,seat)"});
            continue;
        }
        ClassStation station{trimmed(r.fields[0]), trimmed(r.fields[1]), trimmed(r.fields[2])};
        if (!is_nine_digits(station.mmsi)) {
            problems_.push_back({r.line, "the MMSI \"" + station.mmsi + "\" is not nine digits"});
            continue;
        }
        // Copied because the station is moved into add and the message below still needs the MMSI.
        const std::string mmsi = station.mmsi;
        // The digits were checked above, so a false here can only mean a duplicate; the first
        // listing stays.
        if (!add(std::move(station))) {
            problems_.push_back({r.line, "the MMSI " + mmsi + " is listed twice"});
        }
    }
    return true;
}

bool ClassList::add(ClassStation station) {
    if (!is_nine_digits(station.mmsi)) return false;
    const bool listed = std::any_of(stations_.begin(), stations_.end(),
                                    [&](const ClassStation& s) { return s.mmsi == station.mmsi; });
    if (listed) return false;
    stations_.push_back(std::move(station));
    return true;
}

std::string ClassList::name_of(const std::string& mmsi) const {
    // An empty result can also mean that the station is listed with an empty name.
    for (const ClassStation& s : stations_) {
        if (s.mmsi == mmsi) return s.name;
    }
    return {};
}

std::vector<std::string> ClassList::trainee_mmsis() const {
    std::vector<std::string> mmsis;
    for (const ClassStation& s : stations_) {
        if (!is_coast_station(s.mmsi)) mmsis.push_back(s.mmsi);
    }
    return mmsis;
}

}  // namespace brelvan
