// Reading the --class file for the command forms.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "instructor/class_list.h"

namespace brelvan {

// The class list of the file, its bad lines told on `err` (and skipped); none when the file
// cannot be read or has no header.
std::optional<ClassList> load_class_file(const std::string& path, std::ostream& err);
// The course's coast station: the first coast station of the list, or empty.
std::string course_coast_station(const ClassList& list);
// The whole file as bytes; none when it cannot be read.
std::optional<std::string> read_text_file(const std::string& path);

}  // namespace brelvan
