// Keeping the call log files up to date while the program runs: the three logs are compared
// with what their files were last given, and a log that changed (a call logged, sent, marked
// read or deleted, a log emptied) is handed out as the whole file it makes. The comparison
// catches every change wherever it was made; a log equal to the one last handed out is not
// encoded again.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "station/station.h"

namespace brelvan {

// One log file as it is to be written.
struct LogFileImage {
    std::filesystem::path path;
    std::string bytes;  // 50 records of 144 bytes
};

class LogSaver {
  public:
    // The logs as they are now (just read from their files) count as written: nothing is
    // written before something changes, so files the program did not make stay as they are.
    explicit LogSaver(const Station& station);

    // The logs that differ from what was last handed out, in the order DISTR, OTHER .RX,
    // OTHER .TX. Each counts as written from now on; a write that fails is given back with
    // note_failed.
    std::vector<LogFileImage> changed(const Station& station);

    // The file could not be written: its log counts as changed again.
    void note_failed(const std::filesystem::path& path);

    // The three files were written as the logs are now (the close).
    void note_all_written(const Station& station);

  private:
    // Notes that the file of log i was given the bytes of the log as it is now.
    void note_written(std::size_t i, const CallLog& log, std::string bytes);

    std::array<std::string, 3> written_;
    // The logs whose bytes written_ holds, while seen_ says so: a log equal to its copy makes
    // the same bytes, so most comparisons need no file image.
    std::array<CallLog, 3> seenLogs_;
    std::array<bool, 3> seen_{};
    std::array<std::filesystem::path, 3> paths_;
};

}  // namespace brelvan
