// A real mosquitto broker for the tests of the broker ether: its own configuration in a
// temporary folder, on a free local port, optionally with a password file and a TLS listener
// whose certificates are made with openssl at test time. It can be killed (SIGKILL) and started
// again on the same port.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "common/temp_folder.h"

namespace brelvan::test {

// The broker program: $BRELVAN_MOSQUITTO, else mosquitto on the PATH, else /usr/sbin/mosquitto;
// empty when there is none.
std::string mosquitto_program();

// Skips the test where there is no broker program, unless CI is set (then the test fails).
#define BRELVAN_NEED_MOSQUITTO()                                                           \
    do {                                                                                   \
        if (::brelvan::test::mosquitto_program().empty()) {                                \
            if (std::getenv("CI") != nullptr) FAIL() << "mosquitto is not installed (CI)"; \
            GTEST_SKIP() << "mosquitto is not installed: the broker tests are skipped";    \
        }                                                                                  \
    } while (false)

// Every field has its default, so a test names only what it wants.
struct BrokerOptions {
    // With a user: anonymous clients are refused and this user is in the password file.
    std::string user = {}, password = {};
    bool tls = false;      // the listener speaks TLS with a certificate for the name localhost only
    std::string acl = {};  // the lines of an access list (acl_file); none when empty
};

class MosquittoBroker {
  public:
    explicit MosquittoBroker(BrokerOptions options = {});
    ~MosquittoBroker();  // kills the broker
    MosquittoBroker(const MosquittoBroker&) = delete;
    MosquittoBroker& operator=(const MosquittoBroker&) = delete;

    // Starts the broker and waits until it accepts connections. Returns the error text, or
    // nullopt when it runs. The first start picks a free port; later ones use the same.
    std::optional<std::string> start();
    void kill();  // SIGKILL, and waits for the process to end
    bool running() const { return pid_ > 0; }

    int port() const { return port_; }
    std::string url(const std::string& host = "127.0.0.1") const;
    // A new certificate for the broker (TLS only), taken at its next start: signed by the other
    // CA instead of the first, and valid for 127.0.0.1 as well as localhost. False when openssl
    // failed.
    bool reissue_certificate(bool byOtherCa, bool forLoopbackAddress);
    // The CA that signed the broker's first certificate, and one that did not (TLS only).
    std::filesystem::path ca_file() const;
    std::filesystem::path other_ca_file() const;
    const std::filesystem::path& folder() const { return folder_.path(); }
    std::string log() const;  // what the broker wrote so far

  private:
    std::optional<std::string> write_files();
    std::optional<std::string> launch();

    BrokerOptions options_;
    TempFolder folder_;
    int port_ = 0;
    int pid_ = 0;
    bool filesWritten_ = false;
};

// A port on 127.0.0.1 that nothing listened on a moment ago.
int free_local_port();

// Polls the condition until it holds or the deadline passes; true when it held. Each look is
// a short wait for other threads, never a wait for a time-out to pass.
bool wait_until(const std::function<bool()>& condition,
                std::chrono::milliseconds deadline = std::chrono::seconds(20));

}  // namespace brelvan::test
