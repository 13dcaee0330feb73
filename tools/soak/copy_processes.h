// The runner's side of a soak: the copies as processes of their own (forked, so that they share
// the plan and a block of memory with the runner), the pipe they report through, and a copy
// that ends unasked for (a crash) reported on that pipe too, so the runner never waits for
// a copy that is gone.
#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "tools/soak/soak_events.h"

namespace brelvan::soak {

class CopyProcesses {
  public:
    CopyProcesses();
    ~CopyProcesses();  // kills what still runs
    CopyProcesses(const CopyProcesses&) = delete;
    CopyProcesses& operator=(const CopyProcesses&) = delete;

    bool ready() const { return shared_ != nullptr && events_[0] >= 0; }
    SharedState& shared() { return *shared_; }
    int event_writer() const { return events_[1]; }

    // Runs the body in a new process (its result the exit code); its process id, or -1.
    pid_t start(const std::function<int()>& body);
    // The next event; a ChildEnded event when copies have ended (their status then in
    // ended()). Empty when the pipe is gone.
    std::optional<Event> next_event();
    // Kills the process and waits for its end.
    void kill_now(pid_t pid);
    // The status of the processes that ended (waitpid's), by process id.
    const std::map<pid_t, int>& ended() const { return ended_; }
    // Waits for every running process to end.
    void wait_all();
    std::size_t running() const { return running_.size(); }

  private:
    void reap();

    int events_[2] = {-1, -1};
    int endings_[2] = {-1, -1};
    SharedState* shared_ = nullptr;
    std::map<pid_t, bool> running_;
    std::map<pid_t, int> ended_;
};

// Whether a process status is a normal end with exit code 0.
bool ended_well(int status);
// "exit code 3", "killed by signal 9".
std::string status_text(int status);

}  // namespace brelvan::soak
