// One run of the real program for the crash loop: started on a data folder with the offscreen
// platform, asked to end with SIGTERM once it has its instance lock file open (seen in
// /proc, since trying the lock ourselves could take it from under the starting program and
// make it instance 2), and killed with
// SIGKILL after a chosen number of the shutdown's file events in the data folder (inotify).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace brelvan::crash_loop {

// How a run ended.
struct RunEnd {
    bool started = false;  // held its instance lock before it ended
    bool killed = false;   // ended by our SIGKILL
    int exitCode = -1;     // when it ended by itself; -1 after a signal
    int signal = 0;        // the signal that ended it
    int events = 0;        // file events of the shutdown seen before the end
    std::string problem;   // why the run failed, empty when it did not
};

class ProgramRunner {
  public:
    // appData: the folder given to the program as XDG_DATA_HOME; its data folder
    // appData/Brelvan-Sim is made now and watched. log: the program's output goes there.
    ProgramRunner(std::string program, const std::filesystem::path& appData,
                  const std::filesystem::path& log);
    ~ProgramRunner();
    ProgramRunner(const ProgramRunner&) = delete;
    ProgramRunner& operator=(const ProgramRunner&) = delete;

    const std::filesystem::path& data_folder() const { return dataFolder_; }

    // Starts the program, waits until it has Tesmor.001 open, sends SIGTERM and, when killAfter
    // is at least 0, kills it once that many events of its files have been seen (and
    // spinMicroseconds more have passed); otherwise lets it end by itself.
    RunEnd run(int killAfter, int spinMicroseconds);

    // Whether some process holds the lock of instance 1 (only while no run is starting).
    bool instance_lock_held() const;

  private:
    pid_t spawn() const;
    bool has_lock_file_open(pid_t pid) const;
    void drain_events();
    // Counts the events of the program's own files now waiting; blocks at most timeoutMs.
    int read_events(int timeoutMs);

    std::string program_;
    std::filesystem::path appData_;
    std::filesystem::path dataFolder_;
    std::filesystem::path log_;
    int watch_ = -1;
};

}  // namespace brelvan::crash_loop
