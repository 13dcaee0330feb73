// What the controller asks of the window it lives in. The shell implements it with the real
// controller window and main window; tests and tools use the quiet NullControllerHost.
#pragma once

#include <string>

namespace brelvan {

struct Station;

class ControllerHost {
  public:
    virtual ~ControllerHost() = default;

    // The visible display picture: shown while the controller is powered, hidden when off.
    virtual void show_display_picture(bool visible) = 0;
    // Fills the visible display picture with the current brush (start-up).
    virtual void fill_display_picture() = 0;
    virtual void set_main_caption(const std::string& caption) = 0;
    // Reads the values the controller keeps from the configuration file into the station:
    // power levels, call channel, own position, own MMSI, INT DSC, watch, window place.
    virtual void load_activation_values(Station& station) = 0;
    // Opens the exchange file and starts the one-second reception poll.
    virtual void open_ether_and_start_poll() = 0;
    // Sends the station's outgoing call into the ether and prints it in the plain-text window.
    // Called by the SEND step after the call has been inserted into the transmitted log.
    virtual void transmit_call() = 0;
    virtual void lay_out_window() = 0;
    // Starts the 10-ms controller tick.
    virtual void start_session_timer() = 0;
    // Back to the standard mouse pointer (a state may have shown the busy pointer).
    virtual void restore_pointer() = 0;

    // The main window's "Font-Test" is ticked: CONFIGURATION offers the display test. Without
    // a main window it never is.
    virtual bool font_test_on() const { return false; }
    // The key beep was switched on the controller: KEYBEEP goes into the configuration file
    // at once. Without a configuration file there is nothing to write.
    virtual void store_key_beep(const Station&) {}
    // A note for whoever develops or tests the program (never shown to the trainee).
    virtual void debug_message(const std::string& text) { (void)text; }
};

class NullControllerHost final : public ControllerHost {
  public:
    void show_display_picture(bool) override {}
    void fill_display_picture() override {}
    void set_main_caption(const std::string&) override {}
    void load_activation_values(Station&) override {}
    void open_ether_and_start_poll() override {}
    void transmit_call() override {}
    void lay_out_window() override {}
    void start_session_timer() override {}
    void restore_pointer() override {}
};

}  // namespace brelvan
