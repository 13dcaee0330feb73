/*
 * Runs the program as a child process and times its kill by counting inotify events. run() spawns
 * the child, polls /proc until the lock file is open, sends SIGTERM, then alternates between
 * counting events and asking waitpid whether the child has ended. One inotify watch serves all
 * runs of a runner, so old events have to be drained before a new count. Each path that has a
 * child also reaps it before run() returns.
 */
#include "tools/crash_loop/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace brelvan::crash_loop {
namespace {

using Clock = std::chrono::steady_clock;

// The program starts within this on a loaded machine, or has failed to start.
constexpr auto kStartLimit = std::chrono::seconds(60);
// Counted from SIGTERM. The messages in run() spell out 60 s for both limits and have to change
// with them.
constexpr auto kEndLimit = std::chrono::seconds(60);

// The files the shutdown writes, and their temporary files.
bool is_saved_file(std::string_view name) {
    // Only the start of the name is compared, so "DISTR1.RX.tmp" counts as well, while the lock
    // file Tesmor.001 in the same folder does not.
    for (std::string_view stem : {"Kolvra_1.ini", "DISTR1.RX", "OTHER1.RX", "OTHER1.TX"}) {
        if (name.substr(0, stem.size()) == stem) return true;
    }
    return false;
}

// Waits busily, because a sleep may overrun a delay of some microseconds by far.
void spin(int microseconds) {
    const auto until = Clock::now() + std::chrono::microseconds(microseconds);
    while (Clock::now() < until) {
    }
}

}  // namespace

ProgramRunner::ProgramRunner(std::string program, const std::filesystem::path& appData,
                             const std::filesystem::path& log)
    : program_(std::move(program)),
      appData_(appData),
      dataFolder_(appData / "Brelvan-Sim"),
      log_(log) {
    // The folder must exist before the watch is added, as inotify cannot watch a missing path.
    std::filesystem::create_directories(dataFolder_);
    watch_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch_ >= 0) {
        ::inotify_add_watch(watch_, dataFolder_.c_str(),
                            IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO);
    }
}

ProgramRunner::~ProgramRunner() {
    if (watch_ >= 0) ::close(watch_);
}

bool ProgramRunner::instance_lock_held() const {
    const int fd = ::open((dataFolder_ / "Tesmor.001").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // LOCK_NB makes flock fail at once when another process has the lock. If it succeeds, closing
    // fd gives the lock back.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

// /proc shows resolved paths, so dataFolder_ must be absolute and free of symbolic links to match.
bool ProgramRunner::has_lock_file_open(pid_t pid) const {
    const std::filesystem::path lockFile = dataFolder_ / "Tesmor.001";
    std::error_code error;
    const std::filesystem::path fds = "/proc/" + std::to_string(pid) + "/fd";
    // If the folder cannot be opened, the range is empty and the answer is false; run() then
    // learns from waitpid whether the child has gone.
    for (const auto& fd : std::filesystem::directory_iterator(fds, error)) {
        if (std::filesystem::read_symlink(fd.path(), error) == lockFile) return true;
    }
    return false;
}

pid_t ProgramRunner::spawn() const {
    const pid_t pid = ::fork();
    // Only the parent, or a failed fork with -1, returns here. The child goes on to execl, and if
    // that fails it leaves with code 127, which run() reports as an end before the lock.
    if (pid != 0) return pid;
    ::setenv("XDG_DATA_HOME", appData_.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // A sanitizer build's leak report at the end is not what this loop looks at.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Put last so that it wins over a detect_leaks already in the variable.
    const std::string options = std::string(asan != nullptr ? asan : "") + ":detect_leaks=0";
    ::setenv("ASAN_OPTIONS", options.c_str(), 1);
    // Appending keeps the output of earlier runs. The copies made by dup2 do not inherit
    // O_CLOEXEC, so they stay open in the program.
    const int out = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (out >= 0) {
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
    }
    ::execl(program_.c_str(), program_.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
}

void ProgramRunner::drain_events() {
    while (read_events(0) > 0) {
    }
}

int ProgramRunner::read_events(int timeoutMs) {
    if (watch_ < 0) return 0;
    pollfd wait{watch_, POLLIN, 0};
    if (::poll(&wait, 1, timeoutMs) <= 0) return 0;
    // Aligned because the bytes are read in place as inotify_event.
    alignas(inotify_event) std::array<char, 8192> buffer;
    const ssize_t got = ::read(watch_, buffer.data(), buffer.size());
    int count = 0;
    for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
        if (event->len > 0 && is_saved_file(event->name)) ++count;
        // Events vary in size, since len includes the padding of the name: for DISTR1.RX it is 16,
        // so the step is 16 + 16 = 32 bytes.
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
    return count;
}

RunEnd ProgramRunner::run(int killAfter, int spinMicroseconds) {
    RunEnd end;
    if (watch_ < 0) {
        end.problem = "the data folder cannot be watched (inotify)";
        return end;
    }
    drain_events();
    const pid_t pid = spawn();
    if (pid < 0) {
        end.problem = "the program cannot be started";
        return end;
    }
    int status = 0;
    bool ended = false;
    const auto startLimit = Clock::now() + kStartLimit;
    while (!has_lock_file_open(pid)) {
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            ended = true;
            break;
        }
        if (Clock::now() > startLimit) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            end.problem = "the program did not open its instance lock file within 60 s";
            return end;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!ended) {
        end.started = true;
        // Events from the start would otherwise count towards killAfter.
        drain_events();
        ::kill(pid, SIGTERM);
        const auto endLimit = Clock::now() + kEndLimit;
        while (!ended) {
            // Tested before reading, so a killAfter of 0 needs no event. One read can bring
            // several events: with killAfter 3, a count of 2 may jump to 4 before the kill.
            if (killAfter >= 0 && end.events >= killAfter) {
                spin(spinMicroseconds);
                // kill also succeeds on a child that has ended but is not yet reaped, so the
                // signal in status decides below.
                end.killed = ::kill(pid, SIGKILL) == 0;
                ::waitpid(pid, &status, 0);
                ended = true;
                break;
            }
            end.events += read_events(1);
            if (::waitpid(pid, &status, WNOHANG) == pid) ended = true;
            if (!ended && Clock::now() > endLimit) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                end.problem = "the program did not end within 60 s of SIGTERM";
                return end;
            }
        }
        // Adds events queued between the last read and the end.
        end.events += read_events(0);
    }
    if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    // A kill that came after the program had ended by itself is no kill.
    end.killed = end.killed && end.signal == SIGKILL;
    if (!end.started) {
        end.problem = "the program ended before it took its instance lock (exit code " +
                      std::to_string(end.exitCode) + ", signal " + std::to_string(end.signal) + ")";
    } else if (!end.killed && end.exitCode != 0) {
        // A signal other than our kill leaves exitCode at -1 and so counts as a failure too.
        end.problem = "the program ended with exit code " + std::to_string(end.exitCode) +
                      ", signal " + std::to_string(end.signal);
    }
    return end;
}

}  // namespace brelvan::crash_loop
