#include "shell/shell_ether.h"

#include "shell/tfrm_main.h"

namespace brelvan {

ShellEther::ShellEther(Station& station, const Clock& clock, Controller& controller, Sounds& sounds,
                       Tfrm_main& mainWindow, PlainTextOutput& plainText)
    : station_(station),
      clock_(clock),
      controller_(controller),
      sounds_(sounds),
      main_(mainWindow),
      plainText_(plainText) {
    RX_Timer.setObjectName(QStringLiteral("RX_Timer"));
    RX_Timer.setInterval(kPollInterval);
    QObject::connect(&RX_Timer, &QTimer::timeout, [this] { poll_ether(); });
}

void ShellEther::open_ether_and_start_poll() {
    open_ether(station_, reader_);
    RX_Timer.start();
}

void ShellEther::transmit_call() {
    brelvan::transmit_call(station_, reader_, plainText_, clock_);
}

void ShellEther::poll_ether() {
    brelvan::poll_ether(station_, reader_, *this, clock_);
}

void ShellEther::present_call(const std::string& callerName) {
    controller_.present_received_call(callerName);
}

// A switched-off set is silent: the call is logged, but the alarm does not sound.
void ShellEther::start_alarm() {
    if (controller_.state().powered) sounds_.alarm().play();
}

void ShellEther::enable_calls_menu(bool enabled) {
    main_.enable_calls_menu(enabled);
}

}  // namespace brelvan
