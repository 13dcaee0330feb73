// The rows of the instructor's channel log and the stations heard in them, kept apart from the
// reading so that the rows can be read in one place (the reader, on a thread of its own) and
// kept in another (the window's table).
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "instructor/log_row.h"

namespace brelvan {

struct HeardStation {
    std::string mmsi;
    std::string name;             // the class list's name, or empty
    std::uint64_t lastIndex = 0;  // the row of its last call
    std::string lastCall;         // the call type of its last call
    std::optional<double> lastDays;
};

struct LogFilter {
    std::string station;           // empty: every station; else sender or destination
    std::optional<CallKind> kind;  // none: every kind
};

class LogRows {
  public:
    // `classList` (may be null) names the stations heard; it must outlive the rows.
    explicit LogRows(const ClassList* classList = nullptr) : classList_(classList) {}

    void clear();
    // Newer rows, oldest first: each sender's last call.
    void add_back(std::vector<LogRow> rows);
    // Older rows, oldest first: they tell a station's last call only when it has none yet.
    void add_front(std::vector<LogRow> rows);

    // The rows, oldest first.
    const std::deque<LogRow>& rows() const { return rows_; }
    // The rows the filter lets through, oldest first.
    std::vector<const LogRow*> filtered(const LogFilter& filter) const;
    // The stations heard, by MMSI.
    const std::map<std::string, HeardStation>& heard() const { return heard_; }

  private:
    void note_heard(const LogRow& row);

    const ClassList* classList_;
    std::deque<LogRow> rows_;
    std::map<std::string, HeardStation> heard_;
};

}  // namespace brelvan
