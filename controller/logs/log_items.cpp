/*
 * Turns the entries of a call log into the '|'-separated string a menu draws, and maps a menu row
 * back to its entry. Building the string and finding the row both walk the log from index 0 and
 * skip unused entries; the two walks must stay alike, or a row would open a different call from
 * the one it shows. Nothing here changes an entry or caches a text, so a changed read flag shows
 * only once the items are built again.
 */
#include "controller/logs/log_items.h"

#include <algorithm>

#include "station/code_tables.h"

namespace brelvan {
namespace {

constexpr std::size_t kTimeFieldLength = 4;

// A place of the time field as shown: its digit, or '-' for no time. Anything else would be
// read as part of the list's item grammar ('|' between items, '^' before a value).
char time_place(const std::string& time, std::size_t i) {
    if (i >= time.size()) return '-';
    const char c = time[i];
    return c >= '0' && c <= '9' ? c : '-';
}

// A pointer to member lets the const and the non-const call_log share this one choice of log. A
// value outside the enum falls to the transmitted log.
CallLog Station::*log_member(LogKind kind) {
    switch (kind) {
        case LogKind::Distress:
            return &Station::distressRxLog;
        case LogKind::Other:
            return &Station::otherRxLog;
        case LogKind::Transmitted:
        default:
            return &Station::txLog;
    }
}

}  // namespace

CallLog& call_log(Station& station, LogKind kind) {
    return station.*log_member(kind);
}

const CallLog& call_log(const Station& station, LogKind kind) {
    return station.*log_member(kind);
}

std::string log_icon_code(const CallLogEntry& entry) {
    return entry.read == 0 ? "U" : "R";
}

std::string log_folder_icon_code(const CallLog& log) {
    const bool unread = std::any_of(log.begin(), log.end(), [](const CallLogEntry& entry) {
        return entry.is_used() && entry.read == 0;
    });
    return unread ? "U" : "R";
}

std::string log_time_text(const std::string& time) {
    // Starts as five colons, of which only the one at index 2 survives: digits 0 and 1 keep their
    // place, 2 and 3 move one to the right. "0915" gives "09:15", a short "09" gives "09:--".
    std::string text(5, ':');
    for (std::size_t i = 0; i < kTimeFieldLength; ++i)
        text[i < 2 ? i : i + 1] = time_place(time, i);
    return text;
}

std::string log_time_text(const CallLogEntry& entry) {
    return log_time_text(entry.time);
}

std::string log_cancel_mark(const CallLogEntry& entry) {
    const EtherRecord& call = entry.call;
    return call.acknowledgement != 0 && call.distressMmsi == call.sender ? " Cancel" : "";
}

std::string log_item(const CallLogEntry& entry, LogKind kind) {
    const EtherRecord& call = entry.call;
    switch (kind) {
        case LogKind::Distress:
            return log_icon_code(entry) + log_time_text(entry) + "Distress" +
                   log_cancel_mark(entry);
        case LogKind::Other: {
            std::string item =
                log_icon_code(entry) + log_time_text(entry) + call_type_plain_name(call.callType);
            if (call.callType == CALL_TEST) item += call.acknowledgement != 0 ? " ACK" : " Call";
            return item + log_cancel_mark(entry);
        }
        case LogKind::Transmitted:
        default:
            return log_time_text(entry) + call_type_plain_name(call.callType);
    }
}

std::string log_items(const CallLog& log, LogKind kind) {
    std::string items;
    for (const CallLogEntry& entry : log) {
        if (!entry.is_used()) continue;
        if (!items.empty()) items += '|';
        items += log_item(entry, kind);
    }
    // Empty when no entry is used; build_log_list relies on that to put in its "No Message" row.
    return items;
}

std::string log_folder_items(const Station& station) {
    return log_folder_icon_code(station.distressRxLog) + "Distress>|" +
           log_folder_icon_code(station.otherRxLog) + "Others>";
}

int log_entry_of_row(const CallLog& log, int row) {
    if (row < 0) return -1;
    for (int i = 0; i < static_cast<int>(log.size()); ++i) {
        if (!log[static_cast<std::size_t>(i)].is_used()) continue;
        // The row counts down on used entries only. With entries 0 and 2 used, row 1 drops to 0 at
        // entry 0, passes over entry 1 and returns 2.
        if (row-- == 0) return i;
    }
    return -1;
}

}  // namespace brelvan
