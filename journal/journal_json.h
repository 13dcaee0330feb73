// The journal's lines: one JSON object a line for each event of a session (JSON Lines), in
// UTF-8, the event's texts converted from and to cp1252. A call carries its 136 record bytes
// as "hex" and, for whoever reads the file, the record's fields decoded; reading takes the
// bytes only.
//   {"t":1234,"ev":"key","key":13}
//   {"t":1250,"ev":"path","path":"M"}
//   {"t":1300,"ev":"power","on":false}
//   {"t":1400,"ev":"channel","channel":72,"channel_group":1}
//   {"t":1500,"ev":"call_sent","hex":"...","type":2,"from":"211234560","to":"211111110",...}
//   {"t":1600,"ev":"book","book":"individual","entries":[{"mmsi":"211111110","name":"ALPHA"}]}
//   {"t":0,"ev":"session_start","text":"Brelvan-Sim 0.1","on":true,"channel":16,"channel_group":1,
//    "version":6,"mmsi":"211234560","position":{...},"position_hex":"...","clock":46012.4,
//    "individual":[...],"group":[...]}   (the start conditions from "version" on; an older
//    journal has none of them)
//   {"t":1650,"ev":"input","input":"turn-left","knob":14}   (kInput* of journal_event.h; "knob"
//    for a knob step only)
//   {"t":1700,"ev":"exercise_start","exercise":"distress_undesignated"}
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "journal/journal_event.h"

namespace brelvan {

// The longest line a reader takes; a longer one is refused unread. The longest line the
// writer makes (a full address book) stays far below it.
inline constexpr std::size_t kMaxJournalLine = 64 * 1024;

// The event's line without the line end.
std::string encode_journal_line(const JournalEvent& event);

// The event of one line (without its line end); nothing for a line that is not one: not
// JSON, an unknown event, a field missing, of the wrong type or out of its range.
std::optional<JournalEvent> decode_journal_line(std::string_view line);

// The name of an event kind in the lines ("key", "call_sent", ...).
const char* journal_event_name(JournalEventKind kind);

}  // namespace brelvan
