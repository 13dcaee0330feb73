// A test broker for scripts and other programs: starts mosquitto as the broker tests do, prints
// "port=<port>" (and "ca=<file>" with --tls) on a line each, then follows commands on standard
// input, one a line: "kill" (SIGKILL), "start" (again on the same port), "quit". The end of
// input, SIGTERM and SIGINT end it too; the broker is killed with it.
//
//   brelvan-test-broker [--user NAME --password WORD] [--tls]
#include <signal.h>

#include <cstring>
#include <iostream>
#include <string>

#include "ether/broker/support/mosquitto_fixture.h"

namespace {

volatile sig_atomic_t stopRequested = 0;

void on_signal(int) {
    stopRequested = 1;
}

}  // namespace

int main(int argc, char** argv) {
    brelvan::test::BrokerOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--tls") {
            options.tls = true;
        } else if ((arg == "--user" || arg == "--password") && i + 1 < argc) {
            (arg == "--user" ? options.user : options.password) = argv[++i];
        } else {
            std::cerr << "usage: brelvan-test-broker [--user NAME --password WORD] [--tls]\n";
            return 2;
        }
    }
    if (brelvan::test::mosquitto_program().empty()) {
        std::cerr << "mosquitto is not installed\n";
        return 77;
    }
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);

    brelvan::test::MosquittoBroker broker(options);
    if (const auto error = broker.start()) {
        std::cerr << *error << "\n";
        return 1;
    }
    std::cout << "port=" << broker.port() << "\n";
    if (options.tls) std::cout << "ca=" << broker.ca_file().string() << "\n";
    std::cout << std::flush;
    std::string command;
    while (!stopRequested && std::getline(std::cin, command)) {
        if (command == "kill") {
            broker.kill();
            std::cout << "killed" << std::endl;
        } else if (command == "start") {
            const auto error = broker.start();
            std::cout << (error ? "error " + *error : std::string("started")) << std::endl;
        } else if (command == "quit") {
            break;
        } else if (!command.empty()) {
            std::cout << "error unknown command" << std::endl;
        }
    }
    return 0;
}
