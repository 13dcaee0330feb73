// The texts the call log lists are made of. A row of a received list is an icon code ("U"
// unread, "R" read: the closed or open envelope), the time of day "HH:MM" and the kind of
// call; a row of the transmitted list has no icon code.
#pragma once

#include <string>

#include "controller/logs/logs_state.h"
#include "station/station.h"

namespace brelvan {

CallLog& call_log(Station& station, LogKind kind);
const CallLog& call_log(const Station& station, LogKind kind);

// "U" while the entry has not been opened, "R" afterwards.
std::string log_icon_code(const CallLogEntry& entry);
// "U" when any used entry of the log is unread, else "R".
std::string log_folder_icon_code(const CallLog& log);
// The time field as "HH:MM"; "----" (no time when the call was logged) gives "--:--". A
// place that holds no digit (a damaged file) shows as '-'.
std::string log_time_text(const CallLogEntry& entry);
// The same for a time field on its own (the call time text of a call on display).
std::string log_time_text(const std::string& time);
// " Cancel" for a distress cancel: acknowledged, and the distress MMSI is the sender's.
std::string log_cancel_mark(const CallLogEntry& entry);

// The item of one entry in the list of its log.
std::string log_item(const CallLogEntry& entry, LogKind kind);
// The items of the used entries in log order, separated by '|'; empty when none is used.
std::string log_items(const CallLog& log, LogKind kind);
// The items of the RCVD CALL LOG folder list, e.g. "UDistress>|ROthers>".
std::string log_folder_items(const Station& station);

// Index in the log of the entry shown in the given row (the row-th used entry); -1 when
// there is no such row.
int log_entry_of_row(const CallLog& log, int row);

}  // namespace brelvan
