/*
 * Forks the copies of a soak run and lets the runner wait in one place for both their events and
 * their endings. Events come through one pipe; the signal handler writes to a second, which wakes
 * the poll in next_event. Collected children move from running_ to ended_ with their wait status.
 * The shared state is mapped before the first fork so that all copies see the same memory.
 */
#include "tools/soak/copy_processes.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <new>

namespace brelvan::soak {
namespace {

// The runner's own pipe for its signal handler (a handler can reach nothing else); it never
// blocks: one byte waiting says enough.
int childEndedPipe = -1;

void on_child_ended(int) {
    // The write may change errno under code that was interrupted just before testing it.
    const int saved = errno;
    const char byte = 'c';
    if (::write(childEndedPipe, &byte, 1) < 0) {
    }
    errno = saved;
}

}  // namespace

CopyProcesses::CopyProcesses() {
    if (::pipe2(events_, O_CLOEXEC) != 0 || ::pipe2(endings_, O_CLOEXEC | O_NONBLOCK) != 0) {
        events_[0] = events_[1] = -1;
        return;
    }
    void* memory = ::mmap(nullptr, sizeof(SharedState), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return;
    shared_ = new (memory) SharedState();
    // Set before the handler is installed, which writes to this descriptor.
    childEndedPipe = endings_[1];
    struct sigaction action {};
    action.sa_handler = on_child_ended;
    action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(SIGCHLD, &action, nullptr);
}

CopyProcesses::~CopyProcesses() {
    for (const auto& [pid, unused] : running_)
        ::kill(pid, SIGKILL);
    // The copies are collected and the handler removed before the pipes close, so no late signal
    // writes to a closed descriptor.
    wait_all();
    ::signal(SIGCHLD, SIG_DFL);
    childEndedPipe = -1;
    if (shared_ != nullptr) ::munmap(shared_, sizeof(SharedState));
    for (int fd : {events_[0], events_[1], endings_[0], endings_[1]}) {
        if (fd >= 0) ::close(fd);
    }
}

pid_t CopyProcesses::start(const std::function<int()>& body) {
    const pid_t runner = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // A copy never outlives the runner (killed by a time limit, say).
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the runner died before the death signal was requested, that signal never comes; the
        // changed parent shows it.
        if (::getppid() != runner) ::_exit(1);
        ::signal(SIGCHLD, SIG_DFL);
        ::close(events_[0]);
        ::close(endings_[0]);
        ::close(endings_[1]);
        ::_exit(body());
    }
    // The handler leaves this map alone, so a copy that ends before this line is still entered
    // first and collected later.
    if (pid > 0) running_[pid] = true;
    return pid;
}

std::optional<Event> CopyProcesses::next_event() {
    while (true) {
        pollfd fds[2] = {{events_[0], POLLIN, 0}, {endings_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if ((fds[1].revents & POLLIN) != 0) {
            char bytes[64];
            // Emptied before reaping: a child that ends after this leaves a new byte and wakes the
            // next poll. The other order could swallow that byte with the child uncollected.
            while (::read(endings_[0], bytes, sizeof bytes) > 0) {
            }
            const std::size_t before = ended_.size();
            reap();
            // One event may stand for several endings. A child already collected by kill_now adds
            // nothing here, so its leftover byte raises no event.
            if (ended_.size() != before) {
                Event event;
                event.kind = Event::ChildEnded;
                return event;
            }
        }
        if ((fds[0].revents & (POLLIN | POLLHUP)) != 0) {
            Event event;
            const ssize_t got = ::read(events_[0], &event, sizeof event);
            if (got == static_cast<ssize_t>(sizeof event)) return event;
            if (got < 0 && errno == EINTR) continue;
            return std::nullopt;
        }
    }
}

void CopyProcesses::reap() {
    int status = 0;
    // Signals of children ending close together can merge into one, hence the loop until none is
    // left to collect.
    for (pid_t pid; (pid = ::waitpid(-1, &status, WNOHANG)) > 0;) {
        running_.erase(pid);
        ended_[pid] = status;
    }
}

void CopyProcesses::kill_now(pid_t pid) {
    if (running_.count(pid) == 0) return;
    ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    running_.erase(pid);
    ended_[pid] = status;
}

void CopyProcesses::wait_all() {
    while (!running_.empty()) {
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        if (pid < 0) {
            if (errno == EINTR) continue;
            break;
        }
        running_.erase(pid);
        ended_[pid] = status;
    }
}

bool ended_well(int status) {
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string status_text(int status) {
    // On Linux a raw status of 256 reads as "exit code 1" and 9 as "killed by signal 9".
    if (WIFEXITED(status)) return "exit code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

}  // namespace brelvan::soak
