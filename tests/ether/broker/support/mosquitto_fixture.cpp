/*
 * Runs a mosquitto process for a test, from writing its files to killing it. start() makes
 * passwords and certificates once, then launch() writes the configuration, spawns the program and
 * polls until the port answers or the process ends. A failed launch is tried again, on a new port
 * until one start has succeeded and on the same port after that. pid_ is non-zero only while a
 * child has still to be reaped, and running(), start() and kill() all rely on it.
 */
#include "ether/broker/support/mosquitto_fixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace brelvan::test {

namespace fs = std::filesystem;

namespace {

// Bounds the launches within one start(). With the 15-second deadline for each, a broker that
// never answers can hold a test for about 75 seconds.
constexpr int kStartAttempts = 5;
constexpr auto kReadyDeadline = std::chrono::seconds(15);

bool executable(const fs::path& file) {
    return ::access(file.c_str(), X_OK) == 0;
}

// Runs a command line of the test's own making through the shell; true on exit code 0.
bool run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// Closes the quotes, adds an escaped quote and opens them again: a'b becomes 'a'\''b'.
std::string shell_quoted(const fs::path& path) {
    std::string out = "'";
    for (char c : path.string())
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Makes a real TCP connection and closes it at once, without any MQTT or TLS exchange, so it shows
// only that the listener is up.
bool accepts_connections(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// Started as root, mosquitto switches to the user its configuration names. Naming the current user
// keeps it on the account that owns the test's files.
std::string user_name() {
    const passwd* entry = ::getpwuid(::geteuid());
    return entry != nullptr ? entry->pw_name : "nobody";
}

// A CA, and a certificate for localhost (not for 127.0.0.1: a test of the host-name check) it
// signed; and another CA.
// The broker's certificate (server.crt) for its key's request, signed by the CA of the name
// ("ca" or "other_ca"), for the names of subjectAltName.
bool sign_server_certificate(const fs::path& dir, const char* ca, const std::string& names) {
    // The temporary stream is destroyed at the end of this statement, which flushes the file
    // before openssl reads it.
    std::ofstream(dir / "server.ext") << "subjectAltName=" << names << "\n"
                                      << "basicConstraints=CA:FALSE\n"
                                      << "keyUsage=digitalSignature,keyEncipherment\n"
                                      << "extendedKeyUsage=serverAuth\n";
    const auto d = [&](const std::string& name) { return shell_quoted(dir / name); };
    const std::string caName(ca);
    // Only server.crt is replaced. The request stays the same, so a certificate signed later still
    // fits server.key.
    return run("openssl x509 -req -days 2 -in " + d("server.csr") + " -CA " + d(caName + ".crt") +
               " -CAkey " + d(caName + ".key") + " -CAcreateserial -extfile " + d("server.ext") +
               " -out " + d("server.crt"));
}

bool make_certificates(const fs::path& dir) {
    const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
    const auto d = [&](const char* name) { return shell_quoted(dir / name); };
    // The order matters: both CAs and the server's request must exist before signing, and the
    // first failure skips the rest. The -nodes option leaves the keys unencrypted, so nothing asks
    // for a passphrase.
    return run("openssl req -x509" + ec + " -days 2 -subj '/CN=Brelvan Test CA' -keyout " +
               d("ca.key") + " -out " + d("ca.crt")) &&
           run("openssl req -x509" + ec + " -days 2 -subj '/CN=Brelvan Other CA' -keyout " +
               d("other_ca.key") + " -out " + d("other_ca.crt")) &&
           run("openssl req" + ec + " -subj '/CN=localhost' -keyout " + d("server.key") + " -out " +
               d("server.csr")) &&
           sign_server_certificate(dir, "ca", "DNS:localhost");
}

}  // namespace

std::string mosquitto_program() {
    if (const char* own = std::getenv("BRELVAN_MOSQUITTO"); own != nullptr && *own != '\0') {
        // A variable that is set but names no executable gives an empty result; the search does
        // not fall back to PATH.
        return executable(own) ? own : "";
    }
    if (const char* path = std::getenv("PATH"); path != nullptr) {
        std::stringstream folders(path);
        std::string folder;
        while (std::getline(folders, folder, ':')) {
            // An empty PATH entry would mean the current folder, so it is passed over.
            if (!folder.empty() && executable(fs::path(folder) / "mosquitto")) {
                return (fs::path(folder) / "mosquitto").string();
            }
        }
    }
    return executable("/usr/sbin/mosquitto") ? "/usr/sbin/mosquitto" : "";
}

// Binding to port 0 lets the system choose, and getsockname reads the choice. The socket is closed
// before returning, so another process can take the port first, which is one reason start() tries
// repeatedly. Returns 0 on failure.
int free_local_port() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

// The condition is looked at before the clock, so even a zero deadline gives it one look. It runs
// on the caller's thread about every 2 ms and must be cheap and repeatable.
bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

MosquittoBroker::MosquittoBroker(BrokerOptions options) : options_(std::move(options)) {}

MosquittoBroker::~MosquittoBroker() {
    // The body runs before the members are destroyed, so the broker has ended before folder_ goes.
    kill();
}

// Before the first successful start the port is 0, so the URL is of use only after start().
std::string MosquittoBroker::url(const std::string& host) const {
    return std::string(options_.tls ? "mqtts://" : "mqtt://") + host + ":" + std::to_string(port_);
}

fs::path MosquittoBroker::ca_file() const {
    return folder() / "ca.crt";
}
fs::path MosquittoBroker::other_ca_file() const {
    return folder() / "other_ca.crt";
}

// Needs the CA keys and the request that the first start wrote. Later starts do not make
// certificates again, so the new one stays in place.
bool MosquittoBroker::reissue_certificate(bool byOtherCa, bool forLoopbackAddress) {
    if (!options_.tls || !filesWritten_) return false;
    return sign_server_certificate(
        folder(), byOtherCa ? "other_ca" : "ca",
        forLoopbackAddress ? "DNS:localhost,IP:127.0.0.1" : "DNS:localhost");
}

std::string MosquittoBroker::log() const {
    std::ifstream in(folder() / "mosquitto.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<std::string> MosquittoBroker::write_files() {
    if (!options_.user.empty()) {
        const fs::path file = folder() / "passwords";
        if (!run("mosquitto_passwd -c -b " + shell_quoted(file) + " " +
                 shell_quoted(options_.user) + " " + shell_quoted(options_.password))) {
            return "mosquitto_passwd could not make the password file";
        }
    }
    if (options_.tls && !make_certificates(folder())) {
        return "openssl could not make the test certificates";
    }
    // Set only after both steps succeeded, so a failed start makes the files afresh next time.
    filesWritten_ = true;
    return std::nullopt;
}

std::optional<std::string> MosquittoBroker::launch() {
    const fs::path conf = folder() / "mosquitto.conf";
    {
        // Written anew at each launch because the port can differ between attempts. The block
        // closes the stream, so the file is complete before the broker reads it.
        std::ofstream out(conf);
        out << "user " << user_name() << "\n"
            << "persistence false\n"
            << "log_dest file " << (folder() / "mosquitto.log").string() << "\n"
            << "log_type error\nlog_type warning\nlog_type notice\nlog_type information\n"
            // A flood must reach the link whole: the broker keeps what its client has not
            // taken yet instead of dropping it after 1000.
            << "max_queued_messages 100000\n"
            << "set_tcp_nodelay true\n"
            << "listener " << port_ << " 127.0.0.1\n";
        if (options_.user.empty()) {
            out << "allow_anonymous true\n";
        } else {
            out << "allow_anonymous false\n"
                << "password_file " << (folder() / "passwords").string() << "\n";
        }
        if (!options_.acl.empty()) {
            std::ofstream(folder() / "acl") << options_.acl;
            out << "acl_file " << (folder() / "acl").string() << "\n";
        }
        if (options_.tls) {
            out << "certfile " << (folder() / "server.crt").string() << "\n"
                << "keyfile " << (folder() / "server.key").string() << "\n";
        }
    }
    const std::string program = mosquitto_program();
    std::string c = "-c";
    std::string confText = conf.string();
    char* argv[] = {const_cast<char*>(program.c_str()), c.data(), confText.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Opened for appending, so the messages of repeated launches stay together in one file.
    posix_spawn_file_actions_addopen(&actions, 2, (folder() / "stderr.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number instead of setting errno.
    if (rc != 0) return "mosquitto could not be started: " + std::string(std::strerror(rc));
    // Must be set before the wait below, as both the exit check and kill() use it.
    pid_ = pid;
    bool exited = false;
    const bool ready = wait_until(
        [&] {
            int status = 0;
            // Without blocking, this notices a broker that has ended, so a failed start need not
            // use up the whole deadline. Both outcomes end the wait with true; exited tells them
            // apart.
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                exited = true;
                return true;
            }
            return accepts_connections(port_);
        },
        kReadyDeadline);
    if (exited) {
        // The waitpid above has already reaped the child. Keeping the number would let kill()
        // signal an unrelated process that got it later.
        pid_ = 0;
        return "mosquitto ended at its start (port " + std::to_string(port_) + " taken?)";
    }
    if (!ready) {
        // Otherwise the next attempt would overwrite pid_ and leave this process running.
        kill();
        return "mosquitto did not accept connections on port " + std::to_string(port_);
    }
    return std::nullopt;
}

std::optional<std::string> MosquittoBroker::start() {
    if (running()) return std::nullopt;
    if (!filesWritten_) {
        if (auto error = write_files()) return error;
    }
    if (port_ != 0) {
        // The same port again: a port just left may still be closing, so a few attempts.
        std::optional<std::string> error;
        for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
            error = launch();
            if (!error) return std::nullopt;
        }
        return error;
    }
    std::optional<std::string> error;
    for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
        // A fresh port each time, since the last one may have been taken between the choice and
        // the launch.
        port_ = free_local_port();
        error = launch();
        if (!error) return std::nullopt;
    }
    // Back to 0, so the next start() chooses ports again instead of insisting on one that never
    // worked.
    port_ = 0;
    return error;
}

void MosquittoBroker::kill() {
    // Besides making a second call harmless, this keeps 0 from the system call, where it would
    // signal the test's whole process group.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    // Waits until the process is gone and reaped, trying again when a signal interrupts the wait.
    // Its sockets are closed by then.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = 0;
}

}  // namespace brelvan::test
