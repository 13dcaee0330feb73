/*
 * Finds a mosquitto program, writes a small configuration for it and runs it as a child process on
 * a loopback port. start() settles the port, the configuration and the program before it forks,
 * then probes until a connection succeeds; the first failure comes back as words. The port stays
 * in the object, so a start after kill() listens where the clients already look. pid_ alone tells
 * whether there is a child: positive while one must still be reaped, -1 otherwise.
 */
#include "tools/soak/soak_mosquitto.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace brelvan::soak {
namespace {

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A port nobody listens on now: the system's choice for a socket bound to port 0.
int free_port() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    // A failure on the way leaves 0, which start() reports as no free port.
    return port;
}

bool takes_connections(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const sockaddr_in address = loopback(port);
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

std::string mosquitto_program() {
    // A variable that is set decides alone: if its program cannot be executed the result is empty,
    // with no search of the PATH. An empty variable counts as unset.
    if (const char* given = std::getenv("BRELVAN_MOSQUITTO"); given != nullptr && *given != 0)
        return ::access(given, X_OK) == 0 ? given : "";
    if (const char* path = std::getenv("PATH")) {
        std::string folders = path;
        for (std::size_t start = 0; start <= folders.size();) {
            // The last folder has no colon after it, so min turns npos into the length.
            // "/usr/bin:/bin" gives 0 to 8, then 9 to 13, and start = 14 ends the loop.
            const std::size_t end = std::min(folders.find(':', start), folders.size());
            const std::string candidate = folders.substr(start, end - start) + "/mosquitto";
            if (end > start && ::access(candidate.c_str(), X_OK) == 0) return candidate;
            start = end + 1;
        }
    }
    return ::access("/usr/sbin/mosquitto", X_OK) == 0 ? "/usr/sbin/mosquitto" : "";
}

std::string SoakMosquitto::start() {
    if (pid_ > 0) return {};
    if (port_ == 0) port_ = free_port();
    if (port_ == 0) return "no free port";
    const std::filesystem::path config = folder_ / "mosquitto.conf";
    {
        std::ofstream out(config);
        // No persistence: a broker killed forgets every session, as a crashed one would.
        // Nothing queued for a subscriber is dropped by the broker itself, so what is lost is
        // the ether's own doing.
        out << "listener " << port_ << " 127.0.0.1\nallow_anonymous true\npersistence false\n"
            << "max_queued_messages 0\nmax_inflight_messages 0\nlog_dest none\n";
        if (!out) return "cannot write " + config.string();
    }
    const std::string program = mosquitto_program();
    if (program.empty()) return "mosquitto is not installed";
    const pid_t pid = ::fork();
    if (pid < 0) return "cannot start mosquitto";
    if (pid == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        ::execl(program.c_str(), "mosquitto", "-c", config.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    pid_ = pid;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!takes_connections(port_)) {
        int status = 0;
        // Tells a broker that ended from one that is merely slow; a failed execl, which exits with
        // 127, shows up here too. The child is reaped by this call, so pid_ must be cleared or
        // kill() would signal a number the system may have given away.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return "mosquitto ended at its start (is it installed? port " + std::to_string(port_) +
                   " taken?)";
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill();
            return "mosquitto took no connections within 20 s";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return {};
}

void SoakMosquitto::kill() {
    // More than a shortcut: ::kill with -1 would signal every process the user may signal.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    // A signal may interrupt the wait, so it is repeated; otherwise the dead child would stay
    // unreaped.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
}

}  // namespace brelvan::soak
