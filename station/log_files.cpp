// Reading and writing the call log files. Files are untrusted: only whole records are read,
// each decoded defensively; writing goes through a temporary file and a rename.
#include "station/log_files.h"

#include <fstream>
#include <string>
#include <system_error>

#include "station/replace_file.h"

namespace brelvan {

namespace {

// With instance number 1, the stem "DISTR" and the suffix ".RX" give DISTR1.RX inside the data
// folder.
std::filesystem::path log_path(const Station& station, const char* stem, const char* suffix) {
    return std::filesystem::path(station.dataFolder) /
           (std::string(stem) + station.instanceNumber + suffix);
}

}  // namespace

std::filesystem::path distress_rx_log_path(const Station& station) {
    return log_path(station, "DISTR", ".RX");
}

// Shares its stem with the transmit log, so only the suffix keeps the two files apart.
std::filesystem::path other_rx_log_path(const Station& station) {
    return log_path(station, "OTHER", ".RX");
}

std::filesystem::path tx_log_path(const Station& station) {
    return log_path(station, "OTHER", ".TX");
}

bool load_log(const std::filesystem::path& path, CallLog& log) {
    std::error_code error;
    // The overload with an error code reports a failed lookup as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    for (CallLogEntry& entry : log) {
        CallLogBytes bytes{};
        file.read(reinterpret_cast<char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // A file that ends on a record boundary also lands here, with a count of 0. With 300
        // bytes, two records (288 bytes) fill entries 1 and 2, the last 12 bytes are dropped and
        // the result is true.
        if (file.gcount() != static_cast<std::streamsize>(bytes.size())) {
            // End of file: a short final piece is not a record. Anything else broke off.
            return file.eof() && !file.bad();
        }
        // Decoding waits for a complete record, so an entry is replaced as a whole or not at all.
        entry = decode_call_log(bytes);
    }
    return true;
}

std::string log_file_bytes(const CallLog& log) {
    std::string bytes;
    bytes.reserve(log.size() * kCallLogEntrySize);
    for (const CallLogEntry& entry : log) {
        // Unused entries are encoded too, which keeps an entry's place in the file equal to its
        // place in the log.
        const CallLogBytes record = encode_call_log(entry);
        bytes.append(record.begin(), record.end());
    }
    return bytes;
}

bool save_log(const std::filesystem::path& path, const CallLog& log) {
    return replace_file(path, log_file_bytes(log));
}

void load_logs(Station& station) {
    if (station.dataFolder.empty()) return;
    // The results are ignored on purpose: one unreadable file must not stop the other logs from
    // loading.
    load_log(distress_rx_log_path(station), station.distressRxLog);
    load_log(other_rx_log_path(station), station.otherRxLog);
    load_log(tx_log_path(station), station.txLog);
}

bool save_logs(const Station& station) {
    if (station.dataFolder.empty()) return false;
    // Each result gets its own variable first; calls joined directly by && would skip the later
    // files after a failure.
    const bool distress = save_log(distress_rx_log_path(station), station.distressRxLog);
    const bool other = save_log(other_rx_log_path(station), station.otherRxLog);
    const bool transmitted = save_log(tx_log_path(station), station.txLog);
    return distress && other && transmitted;
}

}  // namespace brelvan
