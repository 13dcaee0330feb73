#include "instructor_window/class_list_csv.h"

namespace brelvan {
namespace {

std::string field(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

std::string class_list_csv(const ClassList& list) {
    std::string text = "mmsi,name,seat\r\n";
    for (const ClassStation& s : list.stations())
        text += field(s.mmsi) + ',' + field(s.name) + ',' + field(s.seat) + "\r\n";
    return text;
}

}  // namespace brelvan
