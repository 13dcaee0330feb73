// The ether of the running program: this copy's reader on the exchange file, the reception
// poll RX_Timer (every 1000 ms on the user-interface thread, between controller ticks), the
// transmission of the outgoing call into the plain-text window, and what a received call is
// handed to: the controller, the alarm sound and the main window's "&Rufe" menu. The main
// window's status bar tells how the channel stands.
#pragma once

#include <QString>
#include <QTimer>
#include <memory>
#include <string>

#include "controller/controller.h"
#include "controller/sound.h"
#include "ether/ether.h"
#include "ether/ether_channel.h"
#include "ether/folder_ether.h"
#include "ether/plain_text.h"
#include "ether/reception_poll.h"
#include "station/clock.h"
#include "station/config_file.h"
#include "station/random.h"
#include "station/station.h"

namespace brelvan {

class Tfrm_main;
class BrokerEther;

// The status bar's text: "Funkkanal: " and the folder in use, or "Funkkanal nicht
// erreichbar: " and the reason.
QString channel_state_text(const ChannelState& state);

class ShellEther final : private ReceptionSink {
  public:
    static constexpr int kPollInterval = 1000;  // ms

    ShellEther(Station& station, const Clock& clock, Controller& controller, Sounds& sounds,
               Tfrm_main& mainWindow, PlainTextOutput& plainText);
    ~ShellEther() override;
    ShellEther(const ShellEther&) = delete;
    ShellEther& operator=(const ShellEther&) = delete;

    // The controller start-up: the ether opened afresh, then the poll (re)started.
    void open_ether_and_start_poll();
    // The controller's SEND step: the outgoing call into the ether and the plain-text window.
    void transmit_call();
    // One run of the reception poll (what RX_Timer runs), on the configured exchange folder
    // once it is there (see EtherChannel).
    void poll_ether();
    // A return to the controller window: the reader moves over to a changed exchange folder,
    // else it keeps its place.
    void follow_exchange_directory();

    const QTimer& rx_timer() const { return RX_Timer; }
    EtherReader& reader() { return reader_; }

    // What carries the calls: the exchange folder, or the broker the configuration's [Ether]
    // names (taken up at each opening of the ether; a broker refused with its reason, in the
    // plain-text window, leaves the folder in use). The simulated stations and the exercises
    // send through it.
    EtherCarrier& carrier();
    bool on_broker() const { return broker_ != nullptr; }
    // The random source the broker's client id is drawn from (the program's); without one the
    // id is drawn from the clock.
    void set_random(RandomSource* random) { random_ = random; }

    // The exchange folder's state in the main window's status bar, in the language shown.
    void show_channel_state();

  private:
    void present_call(const std::string& callerName) override;
    void start_alarm() override;
    void enable_calls_menu(bool enabled) override;
    // Reads [Ether] and, when it changed, moves to the carrier it names. True when the carrier
    // is new (the ether must be opened on it).
    bool take_up_ether_keys();
    void report_broker_lines();

    Station& station_;
    const Clock& clock_;
    Controller& controller_;
    Sounds& sounds_;
    Tfrm_main& main_;
    PlainTextOutput& plainText_;
    EtherReader reader_;
    EtherChannel channel_;
    FolderEther folder_{reader_};
    std::unique_ptr<BrokerEther> broker_;
    EtherKeys keys_;  // the [Ether] keys last taken up
    bool keysRead_ = false;
    int brokerSendError_ = 0;
    RandomSource* random_ = nullptr;
    QTimer RX_Timer;
};

}  // namespace brelvan
