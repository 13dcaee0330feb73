// The class list: the stations of a course, trainees and the course's coast stations alike,
// read from a CSV file with the header "mmsi,name,seat" (RFC 4180 quoting, UTF-8 with or
// without a byte-order mark, CRLF or LF line ends). The file is the instructor's, but it is
// read as untrusted input: a bad line is reported with its number and skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brelvan {

struct ClassStation {
    std::string mmsi;  // nine digits; "00…" is a coast station
    std::string name;
    std::string seat;
};

struct ClassListProblem {
    int line = 0;  // 1 is the header
    std::string message;
};

class ClassList {
  public:
    // Replaces the list with the stations of the text; the problems are kept in problems().
    // False when the file could not be read at all (no header); then the list is empty.
    bool read(std::string_view text);
    // Adds one station as the program's own form would; false (and nothing added) when the
    // MMSI is no nine digits or already in the list.
    bool add(ClassStation station);

    const std::vector<ClassStation>& stations() const { return stations_; }
    const std::vector<ClassListProblem>& problems() const { return problems_; }
    // The name the list gives the MMSI; empty when it names none.
    std::string name_of(const std::string& mmsi) const;
    // The trainees: every station that is no coast station, in the list's order.
    std::vector<std::string> trainee_mmsis() const;

  private:
    std::vector<ClassStation> stations_;
    std::vector<ClassListProblem> problems_;
};

// Nine digits and nothing else: the MMSI of any station, group or coast station.
bool is_nine_digits(std::string_view text);
bool is_coast_station(const std::string& mmsi);

}  // namespace brelvan
