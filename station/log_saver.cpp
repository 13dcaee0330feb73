#include "station/log_saver.h"

#include "station/log_files.h"

namespace brelvan {
namespace {

std::array<const CallLog*, 3> logs_of(const Station& station) {
    return {&station.distressRxLog, &station.otherRxLog, &station.txLog};
}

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
        std::string bytes = log_file_bytes(*logs[i]);
        if (bytes == written_[i]) continue;
        written_[i] = bytes;
        images.push_back(LogFileImage{paths_[i], std::move(bytes)});
    }
    return images;
}

void LogSaver::note_failed(const std::filesystem::path& path) {
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        if (paths_[i] == path) written_[i].clear();
    }
}

void LogSaver::note_all_written(const Station& station) {
    const auto logs = logs_of(station);
    for (std::size_t i = 0; i < logs.size(); ++i)
        written_[i] = log_file_bytes(*logs[i]);
    if (!station.dataFolder.empty()) paths_ = paths_of(station);
}

}  // namespace brelvan
