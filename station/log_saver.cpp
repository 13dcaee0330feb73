/*
 * Finds changed logs in two steps: the log against its stored copy, then its encoded bytes against
 * the last image handed out. One index stands for the same log in every array. The constructor
 * sets the baseline, changed() advances it on handing out an image, and note_failed() withdraws it
 * so that the next changed() offers the file again.
 */
#include "station/log_saver.h"

#include "station/log_files.h"

namespace brelvan {
namespace {

std::array<const CallLog*, 3> logs_of(const Station& station) {
    return {&station.distressRxLog, &station.otherRxLog, &station.txLog};
}

// The order must match logs_of, or a log would be written under another log's name.
std::array<std::filesystem::path, 3> paths_of(const Station& station) {
    return {distress_rx_log_path(station), other_rx_log_path(station), tx_log_path(station)};
}

}  // namespace

LogSaver::LogSaver(const Station& station) {
    note_all_written(station);
}

std::vector<LogFileImage> LogSaver::changed(const Station& station) {
    std::vector<LogFileImage> images;
    if (station.dataFolder.empty()) return images;
    const auto logs = logs_of(station);
    paths_ = paths_of(station);
    for (std::size_t i = 0; i < logs.size(); ++i) {
        if (seen_[i] && seenLogs_[i] == *logs[i]) continue;
        std::string bytes = log_file_bytes(*logs[i]);
        // Compared before note_written replaces the old image. Unequal logs can still give equal
        // bytes, as when texts differ only beyond their field's size; then just the copy is
        // renewed.
        const bool same = bytes == written_[i];
        note_written(i, *logs[i], bytes);
        if (!same) images.push_back(LogFileImage{paths_[i], std::move(bytes)});
    }
    return images;
}

void LogSaver::note_failed(const std::filesystem::path& path) {
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        if (paths_[i] != path) continue;
        written_[i].clear();
        // Without this, an unchanged log would be skipped at its copy and the failed write never
        // repeated.
        seen_[i] = false;
    }
}

void LogSaver::note_all_written(const Station& station) {
    const auto logs = logs_of(station);
    for (std::size_t i = 0; i < logs.size(); ++i)
        note_written(i, *logs[i], log_file_bytes(*logs[i]));
    if (!station.dataFolder.empty()) paths_ = paths_of(station);
}

void LogSaver::note_written(std::size_t i, const CallLog& log, std::string bytes) {
    written_[i] = std::move(bytes);
    seenLogs_[i] = log;
    seen_[i] = true;
}

}  // namespace brelvan
