// What the controller asks of the program's windows: the controller window shows and lays
// out the display, the main window carries the caption and the window places, and the
// controller's start-up loads its values from the configuration file.
#pragma once

#include <string>

#include "controller/controller_host.h"
#include "station/random.h"

namespace brelvan {

class ShellEther;
class Tfrm_controller;
class Tfrm_main;

class ShellControllerHost final : public ControllerHost {
  public:
    ShellControllerHost(RandomSource& random, Tfrm_main& mainWindow);

    // The controller window, once it exists; until then the window requests are dropped.
    void attach(Tfrm_controller& window) { window_ = &window; }
    // The ether, once it exists (it needs the controller); until then there is no reception
    // and nothing is sent.
    void attach(ShellEther& ether) { ether_ = &ether; }

    void show_display_picture(bool visible) override;
    void fill_display_picture() override;
    void set_main_caption(const std::string& caption) override;
    // The activation keys of the configuration file and the controller window's place;
    // without a stored own MMSI the station keeps its own (or draws one at the first start)
    // and writes it at once.
    void load_activation_values(Station& station) override;
    // Opens the exchange file afresh and (re)starts the one-second reception poll.
    void open_ether_and_start_poll() override;
    // The outgoing call into the exchange file, printed in the plain-text window.
    void transmit_call() override;
    void lay_out_window() override;
    void start_session_timer() override;
    void restore_pointer() override;
    bool font_test_on() const override;
    void store_key_beep(const Station& station) override;
    void debug_message(const std::string& text) override;

  private:
    RandomSource& random_;
    Tfrm_main& main_;
    Tfrm_controller* window_ = nullptr;
    ShellEther* ether_ = nullptr;
};

}  // namespace brelvan
