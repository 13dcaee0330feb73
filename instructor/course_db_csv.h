// The course tables as CSV for a spreadsheet: RFC 4180 (a header line, CRLF line ends, a field
// with a comma, a quote or a line break in quotes, quotes doubled), UTF-8 without a byte order
// mark. A field that begins with = + - @ (or a tab or carriage return) is prefixed with ' so
// that a spreadsheet shows it as text instead of running it as a formula.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "instructor/course_db.h"

namespace brelvan {

// One field as it goes into a line.
std::string csv_field(std::string_view text);
// The text as one RFC 4180 field, quoted only where it must be, nothing else changed (for files
// read back by the program itself, such as the class list).
std::string csv_quoted(std::string_view text);

// Columns: MMSI, name, exercise, title, then the figures.
std::string trainee_table_csv(const std::vector<ResultSummary>& rows);
// Columns: exercise, title, MMSI, name, then the figures.
std::string exercise_table_csv(const std::vector<ResultSummary>& rows);

// Writes the text with the safe replace (no half-written file; a write-protected file stays).
bool export_csv(const std::filesystem::path& file, std::string_view csv);

}  // namespace brelvan
