// Writes the call log files on a thread of its own, so that the disk (its flushes, a slow or
// full medium) never holds up the controller's tick. Each file goes through replace_file, so
// a crash at any moment leaves the old file or the new one. A file handed over again before
// its earlier bytes were written is written once, with the newest bytes.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "station/log_saver.h"

namespace brelvan {

class LogWriter {
  public:
    LogWriter();
    // Writes what is still pending, then ends the thread.
    ~LogWriter();
    LogWriter(const LogWriter&) = delete;
    LogWriter& operator=(const LogWriter&) = delete;

    // Hands a file over; returns at once.
    void write(LogFileImage image);

    // Returns when everything handed over has been written or has failed (before the close
    // writes the files itself).
    void wait_until_done();

    // The files whose write failed since the last call, each once.
    std::vector<std::filesystem::path> take_failures();

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<LogFileImage> pending_;
    std::vector<std::filesystem::path> failures_;
    bool busy_ = false;
    bool ending_ = false;
    std::thread thread_;  // last: started once everything it uses is there
};

}  // namespace brelvan
