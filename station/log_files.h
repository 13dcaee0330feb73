// The three call log files of an instance in the data folder: DISTR<n>.RX, OTHER<n>.RX and
// OTHER<n>.TX, each 50 CallLogEntry records of 144 bytes in log order (entry 1 first).
#pragma once

#include <filesystem>
#include <string>

#include "station/station.h"

namespace brelvan {

std::filesystem::path distress_rx_log_path(const Station& station);
std::filesystem::path other_rx_log_path(const Station& station);
std::filesystem::path tx_log_path(const Station& station);

// Reads up to 50 whole records into entries 1, 2, ...; a final piece shorter than a record
// is not read and entries not filled stay as they are. Returns false, leaving the log
// untouched, when the file is missing or is not a regular file; false also when reading
// broke off (the entries read so far are kept).
bool load_log(const std::filesystem::path& path, CallLog& log);

// The bytes of a log's file: its 50 records in log order.
std::string log_file_bytes(const CallLog& log);

// Writes exactly 50 records (7200 bytes) through replace_file, so that the previous file
// stays whole if anything fails. Returns false on failure.
bool save_log(const std::filesystem::path& path, const CallLog& log);

// At program start: the three logs from their files (a missing file keeps the log's
// initial state). Nothing is read while the data folder is unknown (empty).
void load_logs(Station& station);

// At shutdown: the three logs to their files. Returns false when any of them failed; the
// others are still written. Nothing is written while the data folder is unknown (empty).
bool save_logs(const Station& station);

}  // namespace brelvan
