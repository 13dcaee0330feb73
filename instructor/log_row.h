// One record of the exchange file as a row of the instructor's channel log: every field of the
// call in words, decoded defensively. A record that is no call, or whose fields lie outside the
// code tables, is a damaged row that keeps the record's bytes in hex.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "exercise/call_kind.h"
#include "station/records.h"

namespace brelvan {

class ClassList;

struct LogRow {
    std::uint64_t index = 0;            // the record's number in the file, from 0
    std::optional<double> arrivalDays;  // local time it was read; none: already in the file
    bool damaged = false;
    std::string damage;            // what is wrong, when damaged
    std::string hex;               // the record's 136 bytes, when damaged
    EtherRecord call;              // as decoded (also when damaged)
    std::optional<CallKind> kind;  // none: a call of no kind the set sends
    std::string from;              // the sender's MMSI
    std::string fromName;          // the class list's name of the sender, or empty
    std::string to;                // the destination, "All Ships" when it has none
    std::string toName;
    std::string callType;         // "Individual", "Distress relay", ...
    std::string category;         // "Routine" .. "Distress"
    std::string nature;           // distress calls only
    std::string channel;          // "72", "No information"
    std::string position;         // "54 10.5000 N 010 50.2000 E 10:15", or empty
    std::string acknowledgement;  // "", "able", "unable: Busy", "ack"
    bool distress = false;        // a distress alert, its relay or its acknowledgement
};

// The row of the record; `classList` may be null.
LogRow decode_row(const EtherBytes& bytes, std::uint64_t index, const ClassList* classList);

std::string hex_of(const EtherBytes& bytes);

}  // namespace brelvan
