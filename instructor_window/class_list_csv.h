// The class list as the CSV file it is read from: the header "mmsi,name,seat", a line a
// station, CRLF line ends, a field with a comma, a quote or a line break in quotes (quotes
// doubled), UTF-8 without a byte-order mark.
#pragma once

#include <string>

#include "instructor/class_list.h"

namespace brelvan {

std::string class_list_csv(const ClassList& list);

}  // namespace brelvan
