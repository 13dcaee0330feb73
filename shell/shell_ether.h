// The ether of the running program: this copy's reader on the exchange file, the reception
// poll RX_Timer (every 1000 ms on the user-interface thread, between controller ticks), the
// transmission of the outgoing call into the plain-text window, and what a received call is
// handed to: the controller, the alarm sound and the main window's "&Rufe" menu.
#pragma once

#include <QTimer>
#include <string>

#include "controller/controller.h"
#include "controller/sound.h"
#include "ether/ether.h"
#include "ether/plain_text.h"
#include "ether/reception_poll.h"
#include "station/clock.h"
#include "station/station.h"

namespace brelvan {

class Tfrm_main;

class ShellEther final : private ReceptionSink {
  public:
    static constexpr int kPollInterval = 1000;  // ms

    ShellEther(Station& station, const Clock& clock, Controller& controller, Sounds& sounds,
               Tfrm_main& mainWindow, PlainTextOutput& plainText);
    ShellEther(const ShellEther&) = delete;
    ShellEther& operator=(const ShellEther&) = delete;

    // The controller start-up: the ether opened afresh, then the poll (re)started.
    void open_ether_and_start_poll();
    // The controller's SEND step: the outgoing call into the ether and the plain-text window.
    void transmit_call();
    // One run of the reception poll (what RX_Timer runs).
    void poll_ether();

    const QTimer& rx_timer() const { return RX_Timer; }
    EtherReader& reader() { return reader_; }

  private:
    void present_call(const std::string& callerName) override;
    void start_alarm() override;
    void enable_calls_menu(bool enabled) override;

    Station& station_;
    const Clock& clock_;
    Controller& controller_;
    Sounds& sounds_;
    Tfrm_main& main_;
    PlainTextOutput& plainText_;
    EtherReader reader_;
    QTimer RX_Timer;
};

}  // namespace brelvan
