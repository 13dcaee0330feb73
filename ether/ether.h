// The ether: one exchange file, AETER.DAT, in the exchange directory that every copy of the
// program shares. A transmitted call is appended to it as one 136-byte record; every copy
// keeps its own reader on it and polls it for what others appended (reception_poll.h). The
// file is emptied only when a copy opens it while no other copy holds it. AETER.IDX is made
// beside it and stays empty.
#pragma once

#include <string>
#include <string_view>

#include "ether/ether_reader.h"
#include "ether/plain_text.h"
#include "station/clock.h"
#include "station/records.h"
#include "station/station.h"

namespace brelvan {

inline constexpr std::string_view kEtherFileName = "AETER.DAT";
inline constexpr std::string_view kEtherIndexFileName = "AETER.IDX";

// The exchange directory as the ether uses it: without surrounding blanks, with a final
// separator; empty when the folder does not exist (an empty text counts as missing), and
// the files are then the bare names in the working directory.
std::string exchange_directory_rule(const std::string& directory);

// The directory's AETER.DAT and AETER.IDX.
std::string ether_file_path(const std::string& exchangeDirectory);
std::string ether_index_path(const std::string& exchangeDirectory);

// The controller's start-up: the ether open flag goes off, the exchange directory rule is
// applied to the station's directory, the file is emptied if no copy holds it, the reader is
// opened afresh at the file's end (the flag on when that works), and AETER.IDX is emptied.
// The old reader is closed once the new one holds the file. 0, or the error number of the
// reader's open.
int open_ether(Station& station, EtherReader& reader);

// Appends a record to the exchange file without reporting and without moving the reader, so
// this copy reads it on its next poll. 0, or the error number of the first step that failed:
// the folder missing, the open, the write or the close.
int append_record(const Station& station, const EtherRecord& record);

// Sends the station's outgoing call: its channel byte reduced modulo 100 (intership channels
// are sent as their last two digits), the plain-text output emptied, the record appended,
// the reader told to pass over that record (so this copy does not read its own call back,
// while a call another copy appended just before or after it is read as any other), and the
// call printed. Errors become the output's "** IO-Error" lines above the call; without the
// exchange folder nothing is sent, and the call is printed under "** IO-Error Reset: " with
// the number of a missing folder (ENOENT).
// 0 when the record reached the file, else the error number of the step that failed.
int transmit_call(Station& station, EtherReader& reader, PlainTextOutput& out, const Clock& clock);

}  // namespace brelvan
