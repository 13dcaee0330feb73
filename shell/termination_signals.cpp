#include "shell/termination_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#ifndef _WIN32
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#endif

namespace brelvan {

#ifndef _WIN32
namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// A signal handler may only do what is safe at any moment: it writes one byte into a socket
// whose other end the event loop watches. The two ends must be where the handler finds
// them, so they are the one piece of state of this file.
int signalSocket[2] = {-1, -1};

extern "C" void on_termination_signal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalSocket[0], &byte, 1);
}

}  // namespace

TerminationSignals::TerminationSignals() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSocket) != 0) return;
    notifier_ = new QSocketNotifier(signalSocket[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::arrived);
    struct sigaction action = {};
    action.sa_handler = on_termination_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
    if (notifier_ == nullptr) return;
    for (int signal : kSignals)
        std::signal(signal, SIG_DFL);
    delete notifier_;
    ::close(signalSocket[0]);
    ::close(signalSocket[1]);
    signalSocket[0] = signalSocket[1] = -1;
}

void TerminationSignals::arrived() {
    char bytes[16];
    [[maybe_unused]] const ssize_t got = ::read(signalSocket[1], bytes, sizeof bytes);
    received_ = true;
    if (action_) {
        action_();
    } else {
        QCoreApplication::exit(0);
    }
}
#else
TerminationSignals::TerminationSignals() {}
TerminationSignals::~TerminationSignals() {}
void TerminationSignals::arrived() {}
#endif

void TerminationSignals::on_signal(std::function<void()> action) {
    action_ = std::move(action);
    if (received_) QTimer::singleShot(0, this, [this] { action_(); });
}

}  // namespace brelvan
