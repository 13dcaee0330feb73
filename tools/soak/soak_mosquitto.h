// The soak's own broker: a mosquitto process on a free local port with a configuration in the
// soak's work folder, that can be killed (SIGKILL) and started again on the same port.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace brelvan::soak {

// The broker program: $BRELVAN_MOSQUITTO, else mosquitto on the PATH, else /usr/sbin/mosquitto;
// empty when there is none.
std::string mosquitto_program();

class SoakMosquitto {
  public:
    explicit SoakMosquitto(std::filesystem::path folder) : folder_(std::move(folder)) {}
    ~SoakMosquitto() { kill(); }
    SoakMosquitto(const SoakMosquitto&) = delete;
    SoakMosquitto& operator=(const SoakMosquitto&) = delete;

    // Starts it (on the port of the first start when it ran before) and waits until it takes
    // connections, at most 20 s. The error in words, or empty.
    std::string start();
    void kill();
    int port() const { return port_; }
    std::string url() const { return "mqtt://127.0.0.1:" + std::to_string(port_); }

  private:
    std::filesystem::path folder_;
    int port_ = 0;
    pid_t pid_ = -1;
};

}  // namespace brelvan::soak
