/*
 * Keeps the log's rows in file order while they grow at either end, and beside them the latest
 * call of each station heard. Both ways of adding go through note_heard, which overwrites a
 * station's entry.
 */
#include "instructor/log_rows.h"

#include "instructor/class_list.h"

namespace brelvan {

void LogRows::clear() {
    rows_.clear();
    heard_.clear();
}

void LogRows::add_back(std::vector<LogRow> rows) {
    for (LogRow& row : rows) {
        note_heard(row);
        rows_.push_back(std::move(row));
    }
}

void LogRows::add_front(std::vector<LogRow> rows) {
    // Walking backwards keeps the order: 5, 6, 7 put before 8 go in as 7, 6, 5. It also meets a
    // new station's latest call first.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (!it->damaged && !heard_.contains(it->from)) note_heard(*it);
        rows_.push_front(std::move(*it));
    }
}

void LogRows::note_heard(const LogRow& row) {
    if (row.damaged) return;
    HeardStation& s = heard_[row.from];
    s.mmsi = row.from;
    if (classList_ != nullptr) s.name = classList_->name_of(row.from);
    s.lastIndex = row.index;
    s.lastCall = row.callType;
    s.lastDays = row.arrivalDays;
}

std::vector<const LogRow*> LogRows::filtered(const LogFilter& filter) const {
    // The pointers lead into rows_ and end with clear().
    std::vector<const LogRow*> out;
    for (const LogRow& row : rows_) {
        if (!filter.station.empty() && row.from != filter.station &&
            row.call.destination != filter.station) {
            continue;
        }
        if (filter.kind && row.kind != filter.kind) continue;
        out.push_back(&row);
    }
    return out;
}

}  // namespace brelvan
