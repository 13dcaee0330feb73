/*
 * Reads a class list for the commands: read_text_file fetches the bytes, load_class_file parses
 * them and tells each problem with its line, and course_coast_station picks from the result.
 */
#include "class_file.h"

#include <fstream>
#include <sstream>

namespace brelvan {

std::optional<std::string> read_text_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

std::optional<ClassList> load_class_file(const std::string& path, std::ostream& err) {
    const std::optional<std::string> text = read_text_file(path);
    if (!text) {
        err << path << ": the class list cannot be read\n";
        return std::nullopt;
    }
    ClassList list;
    const bool read = list.read(*text);
    for (const ClassListProblem& p : list.problems()) {
        // The problems are told even when the list as a whole is refused; only a list that is kept
        // has skipped lines.
        err << path << ":" << p.line << ": " << p.message << (read ? " (line skipped)" : "")
            << "\n";
    }
    if (!read) return std::nullopt;
    return list;
}

std::string course_coast_station(const ClassList& list) {
    for (const ClassStation& s : list.stations()) {
        if (is_coast_station(s.mmsi)) return s.mmsi;
    }
    return {};
}

}  // namespace brelvan
